/*
 * Writes and reads page files: XML with a kPageRootName root holding Control elements and a
 * PageSetup element, followed by a one-line checksum trailer. BuildPageXml writes the markup and
 * appends ChecksumTrailer. CheckPageText goes the other way: VerifyChecksum strips and checks the
 * trailer, then ReadPageXml collects the controls and setup fields, which ApplyPageSetup copies
 * into the window settings. The checksum is the sum of the text's bytes kept to its low 8 bits,
 * written as three decimal digits. Tag names are compared ignoring ASCII letter case.
 */
#include "pages/PageXml.h"

#include "markup/CMarkup.h"
#include "pages/FindFileIgnoringCase.h"

#include <algorithm>
#include <cstdio>
#include <limits>

namespace corvane {

namespace {

constexpr std::string_view kDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n";
constexpr std::string_view kTrailerOpen = "<Checksum>";
constexpr std::string_view kControl = "Control";
constexpr std::string_view kControlType = "ControlType";
constexpr std::string_view kPageSetup = "PageSetup";

// Only ASCII letters are folded, so the result does not depend on the locale.
char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (LowerAscii(a[i]) != LowerAscii(b[i]))
            return false;
    return true;
}

std::string LowerCase(std::string_view text)
{
    std::string lower(text);
    for (char& c : lower)
        c = LowerAscii(c);
    return lower;
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// A decimal as C reads one: leading blanks, an optional sign, the digits
// that follow; 0 when there are none. Kept within 32 bits.
std::int32_t ReadDecimal(std::string_view text)
{
    std::size_t at = 0;
    while (at < text.size() && IsBlank(text[at]))
        ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        negative = text[at] == '-';
        ++at;
    }
    // The value stops growing at 2^31, so a long run of digits cannot overflow. Example:
    // "9999999999" gives the largest int32, and "-9999999999" gives the smallest.
    constexpr std::int64_t kLimit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
    std::int64_t value = 0;
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at)
        value = std::min(value * 10 + (text[at] - '0'), kLimit);
    if (negative)
        return static_cast<std::int32_t>(-value);
    // A positive value one past the largest is brought back to the largest.
    return static_cast<std::int32_t>(std::min(value, kLimit - 1));
}

unsigned ByteSum(std::string_view text)
{
    unsigned sum = 0;
    for (const char c : text)
        sum += static_cast<unsigned char>(c);
    // Example: 'A' (65) and 'B' (66) sum to 131, while a sum of 300 keeps 44.
    return sum & 0xFFu;
}

// Copies the current element of source (a `Control`) into a document of
// its own, one child per child of the source.
std::optional<PageControlText> CopyControl(CMarkup& source)
{
    CMarkup copy;
    copy.AddElement(kControl);
    // Each child is copied by its tag name and its data.
    while (source.FindChildElement())
        copy.AddChildElement(source.GetChildTagName(), source.GetChildData());
    copy.ResetPosition();
    // The copy is searched from its start. A Control without a ControlType child is dropped, and
    // the type is read as a decimal, so a type with no digits becomes 0.
    if (!copy.FindSiblingElement(kControl) || !copy.FindChildElement(kControlType))
        return std::nullopt;
    return PageControlText{ReadDecimal(copy.GetChildData()), copy.GetDocument()};
}

// Reads the children of the current element (a `PageSetup`) into fields.
void ReadPageSetup(CMarkup& source, PageSetupFields& fields)
{
    // A known tag that comes again overwrites the earlier value, except an empty BackgroundImage;
    // other tags are skipped.
    while (source.FindChildElement()) {
        const std::string name = source.GetChildTagName();
        const std::string data = source.GetChildData();
        if (EqualIgnoringCase(name, "Width"))
            fields.width = ReadDecimal(data);
        else if (EqualIgnoringCase(name, "Height"))
            fields.height = ReadDecimal(data);
        else if (EqualIgnoringCase(name, "BackgroundImage")) {
            // An empty name changes nothing, so it never hides one read before.
            if (!data.empty() || !fields.backgroundImage)
                fields.backgroundImage = data;
        } else if (EqualIgnoringCase(name, "BackgroundMode"))
            fields.backgroundMode = ReadDecimal(data);
        else if (EqualIgnoringCase(name, "ControlLibVersion"))
            fields.controlLibVersion = data;
        else if (EqualIgnoringCase(name, "SecurityLevel"))
            fields.securityLevel = ReadDecimal(data);
        else if (EqualIgnoringCase(name, "PageName"))
            fields.pageName = data;
    }
}

void AddNumber(CMarkup& markup, std::string_view name, std::int64_t value)
{
    markup.AddChildElement(name, std::to_string(value));
}

}  // namespace

std::string PageBackgroundName(std::string_view name) { return LowerCase(name); }

std::string BuildPageXml(std::span<const PageControlRecord> controls, const ControlWindowSettings& settings,
    std::string_view controlLibVersion)
{
    // The declaration alone holds no element, so the root is appended after it.
    CMarkup markup(kDeclaration);
    // Each Control's children are added inside it between EnterElement and LeaveElement, and
    // PageSetup comes after all the controls.
    markup.AddElement(kPageRootName);
    for (const PageControlRecord& control : controls) {
        markup.AddChildElement(kControl);
        markup.EnterElement();
        markup.AddChildElement("Style", control.style);
        AddNumber(markup, kControlType, control.type);
        AddNumber(markup, "X", control.x);
        AddNumber(markup, "Y", control.y);
        AddNumber(markup, "Width", control.width);
        AddNumber(markup, "Height", control.height);
        // Settings is written only when it is not empty; every other field is always written.
        if (!control.settings.empty())
            markup.AddChildElement("Settings", control.settings);
        markup.LeaveElement();
    }
    markup.AddChildElement(kPageSetup);
    markup.EnterElement();
    AddNumber(markup, "Width", settings.pageWidth);
    AddNumber(markup, "Height", settings.pageHeight);
    markup.AddChildElement("BackgroundImage", PageBackgroundName(settings.backgroundImageName));
    markup.AddChildElement("PageName", settings.pageName);
    AddNumber(markup, "BackgroundMode", settings.backgroundMode);
    markup.AddChildElement("ControlLibVersion", controlLibVersion);
    AddNumber(markup, "SecurityLevel", settings.securityLevel);
    markup.LeaveElement();

    std::string text = markup.GetDocument();
    // The sum covers everything before the trailer, the declaration included, and VerifyChecksum
    // sums the same text after cutting the trailer.
    text += ChecksumTrailer(text);
    return text;
}

std::string ChecksumTrailer(std::string_view text)
{
    char trailer[kChecksumTrailerLength + 1] = {};
    // ByteSum never exceeds 255, so %03u always gives exactly three digits.
    std::snprintf(trailer, sizeof trailer, "<Checksum>%03u</Checksum>\r\n", ByteSum(text));
    return std::string(trailer, kChecksumTrailerLength);
}

int VerifyChecksum(std::string& text)
{
    // Text shorter than the trailer, or whose tail does not open with "<Checksum>" in any letter
    // case, has no checksum, and is then left whole.
    if (text.size() < kChecksumTrailerLength)
        return kPageChecksumMissing;
    const std::size_t start = text.size() - kChecksumTrailerLength;
    const std::string_view trailer = std::string_view(text).substr(start);
    if (!EqualIgnoringCase(trailer.substr(0, kTrailerOpen.size()), kTrailerOpen))
        return kPageChecksumMissing;
    // Only the three characters after the opening tag are read; the closing tag is not checked.
    const std::int32_t recorded = ReadDecimal(trailer.substr(kTrailerOpen.size(), 3));
    // From here on, text lacks its trailer, whether the sums match or not.
    text.resize(start);
    // Example: a recorded 044 against a sum of 300 matches, since both are compared in their low 8
    // bits.
    return ByteSum(text) == (static_cast<std::uint32_t>(recorded) & 0xFFu) ? kPageChecksumOk : kPageChecksumMismatch;
}

PageXmlContent ReadPageXml(std::string_view textWithoutTrailer)
{
    PageXmlContent content;
    CMarkup markup(textWithoutTrailer);
    // With no root element, markupError keeps the parser's reason, which may be empty, and hasRoot
    // stays false.
    if (!markup.FindSiblingElement(kPageRootName)) {
        content.markupError = markup.GetError();
        return content;
    }
    content.hasRoot = true;
    markup.EnterElement();
    // Only the root's direct children are looked at. Several PageSetup elements fold into one set
    // of fields.
    while (markup.FindSiblingElement()) {
        const std::string name = markup.GetTagName();
        if (EqualIgnoringCase(name, kControl)) {
            // A Control that CopyControl rejects is skipped without failing the page.
            if (std::optional<PageControlText> control = CopyControl(markup))
                content.controls.push_back(std::move(*control));
        } else if (EqualIgnoringCase(name, kPageSetup)) {
            ReadPageSetup(markup, content.pageSetup);
        }
    }
    return content;
}

CheckedPageText CheckPageText(std::string text)
{
    CheckedPageText checked;
    // VerifyChecksum strips the trailer from text, so both what ReadPageXml parses and what
    // checked.text keeps are the page without it.
    switch (VerifyChecksum(text)) {
    case kPageChecksumOk: break;
    case kPageChecksumMissing:
        checked.checksumProblem = true;
        checked.problem = "It has no checksum line at its end: it is not a page file, or it was cut short.";
        return checked;
    // Every other result is treated as a mismatch.
    default:
        checked.checksumProblem = true;
        checked.problem = "Its checksum does not match its contents: it was changed or damaged after it was saved.";
        return checked;
    }
    checked.content = ReadPageXml(text);
    if (!checked.content.hasRoot) {
        checked.problem = checked.content.markupError.empty()
            ? "It holds no " + std::string(kPageRootName) + " element, so it is not a page file."
            : "It cannot be read as a page: " + checked.content.markupError + ".";
        return checked;
    }
    // good is set only when the checksum matched and a root element was found.
    checked.good = true;
    checked.text = std::move(text);
    return checked;
}

void ApplyPageSetup(const PageSetupFields& fields, ControlWindowSettings& settings, std::string& recordedLibVersion,
    std::string_view pageFolder)
{
    // Only the fields present in the file change the settings; the rest keep their values.
    if (fields.width)
        settings.pageWidth = *fields.width;
    if (fields.height)
        settings.pageHeight = *fields.height;
    if (fields.backgroundMode)
        settings.backgroundMode = *fields.backgroundMode;
    if (fields.securityLevel)
        settings.securityLevel = *fields.securityLevel;
    if (fields.pageName)
        settings.pageName = *fields.pageName;
    if (fields.controlLibVersion)
        recordedLibVersion = *fields.controlLibVersion;
    // An empty background name changes neither the name nor the path.
    if (!fields.backgroundImage || fields.backgroundImage->empty())
        return;
    const std::string& name = *fields.backgroundImage;
    settings.backgroundImageName = name;
    if (pageFolder.empty()) {
        settings.backgroundImagePath = name;
        return;
    }
    // BuildPageXml writes the name in lower case, so the file on disk is looked up ignoring case.
    // When none is found, the path is built from the folder and the name as given.
    if (const auto found = FindFileIgnoringCase(std::filesystem::path(pageFolder), name)) {
        settings.backgroundImagePath = found->string();
        return;
    }
    settings.backgroundImagePath = std::string(pageFolder);
    // A '/' is added only when the folder has none at its end. Example: "/p" and "bg.bmp" give
    // "/p/bg.bmp".
    if (pageFolder.back() != '/')
        settings.backgroundImagePath += '/';
    settings.backgroundImagePath += name;
}

}  // namespace corvane
