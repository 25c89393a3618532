/*
 * Handles the PC card-reader commands. OnScanCard rereads the drive setting, clears both flags,
 * then checks the drive, the card and its analysis in turn, setting a flag as each check passes.
 * OnDownloadCardData does nothing unless the last scan set both flags.
 */
#include "commwindow/CardCommands.h"

#include "card/CFlashCardManager.h"
#include "commwindow/CLaunchDoc.h"
#include "commwindow/CommWindowCommandHost.h"
#include "commwindow/CommWindowServices.h"
#include "commwindow/CommandBoxes.h"
#include "download/CDownloadFromCardDialog.h"

namespace corvane {

void CardCommands::OnScanCard()
{
    CLaunchDoc* doc = host_.GetLaunchDoc();
    if (doc == nullptr)
        return;
    CFlashCardManager& cards = doc->CardManager();
    cards.ReadDriveSetting();
    // Cleared first, so a failed scan disables download even after an earlier successful one.
    cardPresent_ = false;
    cardAnalysed_ = false;
    if (!cards.CheckDrive()) {
        // Without a mount point the card manager has said so already.
        if (!cards.GetDrive().empty()) {
            host_.Boxes().Show("Drive " + cards.GetDrive()
                    + " is not a removable drive.\n\nUse the \"File | Corvane Settings\" menu\nitem to select the SD "
                      "card drive letter.",
                "", true);
        }
        return;
    }
    if (!cards.IsCardPresent()) {
        host_.Boxes().Show("A card is not installed in " + cards.GetDrive(), "", true);
        return;
    }
    cardPresent_ = true;
    if (cards.AnalyzeCard()) {
        cardAnalysed_ = true;
        // The picture is rebuilt only when the analysis succeeds; cardPresent_ stays true either
        // way.
        host_.RebuildHardwarePicture();
    }
}

void CardCommands::OnDownloadCardData()
{
    CLaunchDoc* doc = host_.GetLaunchDoc();
    if (doc == nullptr || !cardPresent_ || !cardAnalysed_)
        return;
    CFlashCardManager& cards = doc->CardManager();
    cards.ReadDriveSetting();
    CDownloadFromCardDialog dialog(host_.CommandServices().Downloads(), cards, &host_.CommandWindow());
    (void)dialog.DoModal();
}

}  // namespace corvane
