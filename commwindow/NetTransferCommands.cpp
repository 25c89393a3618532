/*
 * Runs the net download and upload dialogs modally for a connected logger, once the command boxes
 * allow the request; while one runs, transferDialog_ points at it.
 */
#include "commwindow/NetTransferCommands.h"

#include "commwindow/CommWindowCommandHost.h"
#include "commwindow/CommWindowServices.h"
#include "commwindow/CommandBoxes.h"
#include "netdoc/CNetDownloadDialog.h"
#include "netdoc/CNetUploadDialog.h"

#include <cstdint>

namespace corvane {

void NetTransferCommands::OnDownloadNet()
{
    constexpr std::uint16_t kNetDownloadRequest = 32;
    CNetDoc* net = host_.CommandServices().NetDocument();
    // Unlike upload, an unconnected download returns without a message.
    if (!host_.IsConnected() || net == nullptr || !host_.Boxes().MayRequest(kNetDownloadRequest, "Download Net"))
        return;
    {
        // The inner block destroys the dialog before the hardware picture is rebuilt.
        CNetDownloadDialog dialog(*net, &host_.CommandWindow());
        transferDialog_ = &dialog;
        (void)dialog.DoModal();
        transferDialog_ = nullptr;
    }
    host_.RebuildHardwarePicture();
}

void NetTransferCommands::OnUploadNet()
{
    constexpr std::uint16_t kNetUploadRequest = 33;
    if (!host_.IsConnected()) {
        host_.Boxes().Show("Please connect to the logger before\nuploading the net", "Upload Net");
        return;
    }
    CNetDoc* net = host_.CommandServices().NetDocument();
    if (net == nullptr || !host_.Boxes().MayRequest(kNetUploadRequest, "Upload Net"))
        return;
    CNetUploadDialog dialog(*net, &host_.CommandWindow());
    // transferDialog_ points at a local dialog only while DoModal runs and is cleared before that
    // dialog goes away.
    transferDialog_ = &dialog;
    (void)dialog.DoModal();
    transferDialog_ = nullptr;
}

}  // namespace corvane
