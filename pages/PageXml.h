#pragma once

#include "pages/ControlWindowSettings.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace corvane {

// The text of a designed page: the declaration line, the root `WendaroPage`
// with one `Control` per display control and the `PageSetup`, written
// through CMarkup (CR LF after every element, no indentation), then the
// 26-byte checksum trailer "<Checksum>ddd</Checksum>" CR LF holding the
// 8-bit sum of every byte before it.

inline constexpr std::string_view kPageRootName = "WendaroPage";
inline constexpr std::size_t kChecksumTrailerLength = 26;

// Results of VerifyChecksum.
enum PageChecksumResult : int {
    kPageChecksumOk = 0,
    kPageChecksumMismatch = 4,
    kPageChecksumMissing = 6,
};

// One display control as the page text keeps it.
struct PageControlRecord {
    std::string style;  // the control's name as the library gives it
    int type = -1;      // the control's kind
    int x = 0;          // left and top in page coordinates
    int y = 0;
    int width = 0;
    int height = 0;
    std::string settings;  // the control's own settings text; empty writes no Settings element
};

// The background picture's name as a page text holds it, and so as the
// logger's web store keeps it: its capital letters (A to Z) in lower case.
std::string PageBackgroundName(std::string_view name);

// The whole page text with its trailer. The background picture's name is
// written as PageBackgroundName gives it.
std::string BuildPageXml(std::span<const PageControlRecord> controls, const ControlWindowSettings& settings,
    std::string_view controlLibVersion);

// "<Checksum>ddd</Checksum>" CR LF for text: its 8-bit byte sum as three
// decimal digits.
std::string ChecksumTrailer(std::string_view text);

// Checks and cuts the trailer of text. A text shorter than the trailer, or
// whose last 26 bytes do not begin with "<Checksum>" in any letter case, has
// none: kPageChecksumMissing, text unchanged. Otherwise the trailer is cut
// off and the byte sum of the rest is compared with the low 8 bits of its
// three digits: kPageChecksumOk or kPageChecksumMismatch (the text stays
// cut).
int VerifyChecksum(std::string& text);

// What a `Control` element of a page says: its kind and the text handed to
// the display-controls library, a document holding only a `Control` element
// with the source element's children (names kept, data read and written
// again, so the settings text is escaped exactly once).
struct PageControlText {
    int kind = 0;
    std::string text;
};

// The children of `PageSetup` that a page names; the others stay unset.
struct PageSetupFields {
    std::optional<std::int32_t> width;
    std::optional<std::int32_t> height;
    std::optional<std::int32_t> backgroundMode;
    std::optional<std::int32_t> securityLevel;
    std::optional<std::string> backgroundImage;
    std::optional<std::string> controlLibVersion;
    std::optional<std::string> pageName;
};

struct PageXmlContent {
    bool hasRoot = false;
    // Why the text could not be read as markup (empty when it could).
    std::string markupError;
    // In page order; a `Control` without a `ControlType` child is left out.
    std::vector<PageControlText> controls;
    PageSetupFields pageSetup;
};

// Reads a page text (its trailer already checked and cut; a text that
// still ends in one reads the same). The root is found by its exact name;
// the names of its children and of the `PageSetup` fields are compared in
// any letter case, other children are skipped. Numbers read as C does a
// decimal: leading blanks, a sign, digits; anything else gives 0. Reads
// any text without failing: a text without the root gives hasRoot false
// and nothing else.
PageXmlContent ReadPageXml(std::string_view textWithoutTrailer);

// A page text checked whole before it replaces an open page: its trailer
// is right and it holds the page's root element. On success text is the
// page without its trailer and content what it says; otherwise problem
// says what is wrong, in words for the user.
struct CheckedPageText {
    bool good = false;
    // The checksum line is missing or does not match (the page's own
    // "Checksum mismatch" refusal), as against a text that is no page.
    bool checksumProblem = false;
    std::string problem;
    std::string text;
    PageXmlContent content;
};
CheckedPageText CheckPageText(std::string text);

// Puts the page fields read into settings and the recorded library version.
// A non-empty background name sets the name and the path: the page folder
// joined with the name, or the file in that folder whose name differs only
// in letter case (pages keep names in lower case); an empty one changes
// neither. Without a page folder the path is the name alone.
void ApplyPageSetup(const PageSetupFields& fields, ControlWindowSettings& settings, std::string& recordedLibVersion,
    std::string_view pageFolder);

}  // namespace corvane
