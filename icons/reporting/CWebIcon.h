#pragma once

#include "netmodel/CCorvaneIcon.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace corvane {

class NoticeSink;
class PageSources;

// One image control of the web page designer's page, in page order: the
// library's index of the control and the file its picture comes from
// (empty when none was chosen). The page layer fills these; the icon never
// reaches the display-controls library itself.
struct WebImageControl {
    int index = 0;
    std::string path;
};

// One image file the logger's web page shows: the file on this computer,
// its name in the logger's memory and the image control that shows it.
struct WebImageAssignment {
    std::string imagePath;   // the whole path, UTF-8
    std::string loggerName;  // at most kMaxImageLoggerNameChars characters
    int controlIndex = -1;
};

// The Web icon carries the logger's custom web page in a program net: the
// page's XML text, the name of the page file, the name of the page's
// background image and the image files its image controls show. It has no
// connectors, is placed from the palette's web page cell (at most one in a
// net), and passes the net check unconnected.
//
// Texts are UTF-8 in the icon (they are paths of this computer and page
// markup) and Windows-1252 in the record, converted there. The page file
// and background image names are at most 260 characters, each one record
// byte: a setter refuses a longer name, and one with a character that
// Windows-1252 lacks (the icon keeps the one it had), and reading refuses
// a record whose name is longer. The image paths of the
// assignments are not part of the record and are kept whole.
//
// Fixed part (record offsets), then the tail at 76:
//   72 u8  written 0
//   73 u8  kept as stored
//   74 u16 written 0
// Tail: the page file name, the background image name and the page text,
// each NUL-terminated, and one 0 byte when the three are of odd length.
// The names are written whatever the page text holds; the page text is
// always written empty, so a net file carries the names but not the page.
//
// The configuration dialog lives in the page layer above the icons: the
// application gives the icon a maker (RegisterWebIcon gives one to every
// icon the net factory makes). Without one the icon has no dialog: opening
// it does nothing and its Properties command is disabled.
class CWebIcon : public CCorvaneIcon {
public:
    static constexpr std::uint16_t kTypeCode = 69;
    static constexpr std::uint16_t kRecordLength = 76;
    static constexpr std::size_t kMaxNameChars = 260;
    static constexpr int kMaxImageLoggerNameChars = 32;
    static constexpr int kMaxAssignments = 20;
    // The logger-name limit under which a page file name is looked for.
    static constexpr int kPageFileNameLimit = 45;
    // The largest page file LoadPageFile reads.
    static constexpr std::size_t kMaxPageFileBytes = std::size_t{16} << 20;
    // The longest notice CheckImageNames gives, in bytes.
    static constexpr std::size_t kMaxNoticeBytes = 80;
    static constexpr std::string_view kNoticeCaption = "Open File";
    static constexpr std::string_view kNoFileText = "<none>";

    using DialogMaker = std::function<std::unique_ptr<IconDialog>(CWebIcon&)>;

    // For the loader.
    CWebIcon();
    // Placing at a position.
    explicit CWebIcon(const Rect& position);

    std::string_view ClassName() const override { return "CWebIcon"; }

    // The page's XML text.
    const std::string& GetPageText() const { return pageText_; }
    void SetPageText(std::string_view text) { pageText_ = std::string(text); }

    // The page file: an empty name means the icon's name, and ".xml" is
    // appended when the name's file part has no '.'. Both setters take the
    // text before a NUL and refuse (false, the name kept as it was) a name
    // the record cannot keep as it is (FitsTheRecord).
    const std::string& GetPageFileName() const { return pageFileName_; }
    bool SetPageFileName(std::string_view name);
    const std::string& GetBackgroundImageName() const { return backgroundImageName_; }
    bool SetBackgroundImageName(std::string_view name);
    // Whether the record keeps a name as it is: at most kMaxNameChars
    // bytes, each character one that Windows-1252 has. Any other character
    // would be kept as '?', and the name would no longer lead to its file.
    static bool FitsTheRecord(std::string_view name);
    // The words for a path that FitsTheRecord refuses, both without their
    // end: why, naming the icon, the name it keeps ("page file",
    // "background picture") and the file ("page", "picture") with its
    // path, then the first character the record has no form for or, when
    // it has them all, that the path is too long; and the way to a path it
    // keeps (saving the page elsewhere, which also copies its background
    // beside it).
    struct PathRefusal {
        std::string words;
        std::string way;
    };
    static PathRefusal UnkeptPathText(
        std::string_view iconName, std::string_view kept, std::string_view file, std::string_view path);

    // The page changed since it was last written.
    bool IsModified() const { return modified_; }
    void SetModified(bool modified) { modified_ = modified; }
    // Set while the page designer was opened from the icon's dialog; the
    // dialog's next opening takes the designer's background and clears it.
    bool GetDesignFlag() const { return design_; }
    void SetDesignFlag(bool design) { design_ = design; }

    // Finds a page file (or an image) by name: not at all for an empty
    // name, one whose logger file name (45 characters) is empty, or
    // "<none>" in any case; then the name itself when its logger file name
    // was not cut, then the logger file name in the net cache folder (not
    // looked in when empty). Each place is tried first as named, then for
    // a file of its folder whose name differs only in the case of ASCII
    // letters (page files keep names in lower case). When found, name
    // becomes the path of the regular file that opened for reading.
    static bool FindPageFile(std::string& name, std::string_view netCacheFolder);
    // As above, but a file of the net cache folder is found only when it is
    // the logger's copy for the open net (sources; none when null): a file
    // an earlier read-back or another net left there is not the page.
    static bool FindPageFile(std::string& name, std::string_view netCacheFolder, const PageSources* sources);
    // Empties the page text and clears the modified flag; then, when the
    // file is found (FindPageFile) and holds at most kMaxPageFileBytes,
    // reads it into the page text. True when it was read.
    bool LoadPageFile(std::string_view name, std::string_view netCacheFolder);

    // Image assignments. Setting n (0 up to the count, and below 20) takes
    // the whole path and its logger file name of at most 32 characters;
    // setting n equal to the count adds one. Refused when n is out of that
    // range or the path has no logger file name.
    bool SetControlAssignment(int n, std::string_view path);
    // False, with both names empty, for n outside 0..count - 1.
    bool GetControlAssignment(int n, std::string& imagePath, std::string& loggerName) const;
    // The control index of assignment n, or -1 for n outside 0..count - 1.
    int GetControlIndex(int n) const;
    int AssignmentCount() const { return assignmentCount_; }
    // Rebuilds the assignments from the page's image controls, in order.
    // Each one refused (beyond 20, or without a logger file name) is told
    // through notices: "Could not use image name %s" with its path, or
    // "Image not specified" when it has none; at most 80 bytes.
    void CheckImageNames(std::span<const WebImageControl> images, NoticeSink& notices);

    // The dialog.
    void SetDialogMaker(DialogMaker maker) { dialogMaker_ = std::move(maker); }
    bool HasProperties() const override { return static_cast<bool>(dialogMaker_); }
    std::unique_ptr<IconDialog> CreateIconDialog() override;

    // A new icon: record length 76, the name "Web" and the id, no page file.
    void Layout() override;
    // Reading gives a page file name without a logger file name the
    // icon's name and ".xml".
    std::variant<std::size_t, RecordError> LoadRecord(std::span<const std::uint8_t> record) override;
    // Never missing a connection; an unconnected web icon is kept.
    int CheckIconConnections(bool& isolated) const override;
    void CopyFixedPart(RecordTransfer& transfer) override;
    std::size_t TransferTail(RecordTransfer& transfer) override;

private:
    void Init();

    std::string pageText_;
    bool design_ = false;
    bool modified_ = false;
    int assignmentCount_ = 0;
    std::array<WebImageAssignment, kMaxAssignments> assignments_{};
    std::string pageFileName_;
    std::string backgroundImageName_;
    std::uint8_t byte73_ = 0;  // kept as stored
    DialogMaker dialogMaker_;
};

}  // namespace corvane
