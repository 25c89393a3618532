/*
 * Keeps the Destination page's own copy of the FTP directory, the passive mode and the
 * subdirectory choice. Bind fills it from the icon's text and option word, and the data exchange
 * moves it to and from the controls. Directory and ApplyToOptions hand it back to the host on OK.
 */
#include "icons/reporting/CFTPDestPage.h"

#include "platform/DataExchange.h"
#include "res/FtpDialog.h"
#include "res/ResourceIds.h"
#include "shell/CodePageCheck.h"

#include <utility>
#include <vector>

namespace corvane {

CFTPDestPage::CFTPDestPage() : PropertyPage(res::kFtpDestPage) {}

void CFTPDestPage::Bind(std::string directory, std::uint16_t optionWord)
{
    directory_ = std::move(directory);
    // The text as bound stays unchanged here. It goes beside the edited text into the typed-text
    // check.
    boundDirectory_ = directory_;
    mode_ = (optionWord & kPassiveBit) != 0 ? 1 : 0;
    subdirectory_ = (optionWord & kSubdirectoryBit) != 0 ? 1 : 0;
}

std::string CFTPDestPage::Directory() const { return directory_.empty() ? std::string("/") : directory_; }

std::uint16_t CFTPDestPage::ApplyToOptions(std::uint16_t optionWord) const
{
    // Only bits 12 and 13 are cleared and set again, and every other bit passes through. For
    // example, 0x3005 with passive chosen and no subdirectory gives 0x0005 | 0x2000 = 0x2005.
    std::uint16_t word = optionWord & static_cast<std::uint16_t>(~(kPassiveBit | kSubdirectoryBit));
    if (mode_ == 1)
        word |= kPassiveBit;
    if (subdirectory_ != 0)
        word |= kSubdirectoryBit;
    return word;
}

bool CFTPDestPage::AcceptsTypedDirectory()
{
    const std::vector<PageText> typed{{{res::kIdcFtpDirectory, "Directory"}, directory_, boundDirectory_}};
    return AcceptsTypedTexts(*this, "Destination", typed);
}

bool CFTPDestPage::OnKillActive()
{
    if (!PropertyPage::OnKillActive())
        return false;
    // A directory left empty becomes "/" as the page is left. UpdateData(false) shows that "/" in
    // the box.
    if (directory_.empty()) {
        directory_ = std::string(1, '/');
        (void)UpdateData(false);
    }
    return true;
}

void CFTPDestPage::DoDataExchange(DataExchange& exchange)
{
    DdxRadio(exchange, res::kIdcFtpActive, mode_);
    DdxText(exchange, res::kIdcFtpDirectory, directory_, kDirectoryLimit);
    DdxCheck(exchange, res::kIdcFtpSubdirectory, subdirectory_);
}

}  // namespace corvane
