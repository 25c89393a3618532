// Feeds arbitrary text to the page file reader: the whole-file check, the
// checksum trailer checked and cut, the page read, and the controls and
// settings read built into a page again. That page must pass its own checksum and read
// back into the very same page, so nothing read is lost or escaped twice.
#include "markup/CMarkup.h"
#include "pages/PageXml.h"

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace corvane;

int Number(const std::string& text)
{
    const long value = std::strtol(text.c_str(), nullptr, 10);
    if (value < INT_MIN)
        return INT_MIN;
    return value > INT_MAX ? INT_MAX : static_cast<int>(value);
}

std::string ChildData(CMarkup& markup, std::string_view name)
{
    markup.ResetPosition();
    if (!markup.FindSiblingElement("Control") || !markup.FindChildElement(name))
        return {};
    return markup.GetChildData();
}

// What the display-controls library takes from a control's text.
PageControlRecord RecordOf(const PageControlText& control)
{
    CMarkup markup(control.text);
    if (!markup.FindSiblingElement("Control"))
        std::abort();
    return {ChildData(markup, "Style"), control.kind, Number(ChildData(markup, "X")), Number(ChildData(markup, "Y")),
        Number(ChildData(markup, "Width")), Number(ChildData(markup, "Height")), ChildData(markup, "Settings")};
}

// The page built from what a text reads as.
std::string Rebuild(std::string_view text)
{
    const PageXmlContent content = ReadPageXml(text);
    if (!content.hasRoot && (!content.controls.empty() || content.pageSetup.width))
        std::abort();
    std::vector<PageControlRecord> records;
    for (const PageControlText& control : content.controls)
        records.push_back(RecordOf(control));
    ControlWindowSettings settings;
    std::string libVersion;
    ApplyPageSetup(content.pageSetup, settings, libVersion, "");
    return BuildPageXml(records, settings, libVersion);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string input(reinterpret_cast<const char*>(data), size);
    std::string text = input;
    const int checked = VerifyChecksum(text);
    if (checked == kPageChecksumMissing) {
        if (text != input)
            std::abort();
    } else if ((checked != kPageChecksumOk && checked != kPageChecksumMismatch)
        || text.size() + kChecksumTrailerLength != input.size()) {
        std::abort();
    }

    // The whole-file check passes exactly the texts with a right trailer
    // and a page inside, and says why it refuses the others.
    const CheckedPageText whole = CheckPageText(input);
    if (whole.good != (checked == kPageChecksumOk && ReadPageXml(text).hasRoot)
        || whole.good == !whole.problem.empty() || (whole.good && whole.text != text))
        std::abort();

    const std::string first = Rebuild(text);
    std::string again = first;
    if (VerifyChecksum(again) != kPageChecksumOk || Rebuild(again) != first)
        std::abort();
    return 0;
}
