/*
 * Builds one image file that holds web pages and pictures for the logger's web store, then uploads
 * it in steps. Open creates an empty scratch file and an empty image file. AddFile appends each
 * file's bytes to the scratch file and records its stored name and offsets. Finish adds a page
 * list that names every entry, then writes the image as a record table followed by the data and
 * the names. UploadStep sends that image through the Cx calls, one step per call. Any upload
 * failure resets all state, so the sequence must start again at Open.
 */
#include "pages/CWebFileImage.h"

#include "base/AtomicFile.h"
#include "base/ByteWriter.h"
#include "base/Crc32.h"
#include "base/NoticeSink.h"
#include "halvix/HalvixLib.h"
#include "halvix/HalvixMessages.h"
#include "halvix/protocol/WebStoreLayout.h"
#include "pages/PageXml.h"
#include "pages/PictureWholeness.h"
#include "shell/LoggerFileNames.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <system_error>

namespace corvane {
namespace {

bool IEquals(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

// Makes the file empty (creating it); false when it cannot be written.
bool MakeEmpty(const std::filesystem::path& path)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    return static_cast<bool>(file);
}

}  // namespace

CWebFileImage::CWebFileImage(std::filesystem::path folder, NoticeSink& notices)
    : folder_(std::move(folder)), notices_(notices)
{}

CWebFileImage::~CWebFileImage() = default;

// Every notice goes out captioned "Warning" in the warning style.
void CWebFileImage::Tell(std::string_view text) { notices_.ShowNotice(text, "Warning", NoticeStyle::Warning); }

// The stored name is a slash, then the web store form of the name, then ".xml" when the name has
// no dot at all.
std::string CWebFileImage::StoredName(std::string_view name)
{
    // The name the fetch asks for too: at most 44 bytes, whole characters.
    std::string stored(1, '/');
    stored += WebStoreFileName(name);
    if (name.find('.') == std::string_view::npos)
        stored += ".xml";
    return stored;
}

// Open and every failed upload step call this, so entries, offsets and upload progress never
// outlive one build.
void CWebFileImage::Reset()
{
    upload_.clear();
    uploadState_ = 0;
    bytesSent_ = 0;
    entries_.clear();
    dataTotal_ = 0;
    namesTotal_ = 0;
    scratchOpen_ = false;
    imageOpen_ = false;
}

// Returns 1 only when both files were created. A failed image file also clears scratchOpen_, so
// AddFile refuses everything until the next Open.
int CWebFileImage::Open()
{
    Reset();
    scratchOpen_ = MakeEmpty(ScratchPath());
    if (!scratchOpen_)
        Tell(std::string(kScratchName) + " File Could Not be Opened");
    imageOpen_ = MakeEmpty(ImagePath());
    if (!imageOpen_) {
        Tell(std::string(kImageName) + " File Could Not be Opened");
        scratchOpen_ = false;
    }
    return scratchOpen_ ? 1 : 0;
}

// Returns 1 when the file was added, or when the page is already listed and nothing is written;
// otherwise returns 0. Each offset is the running total before the entry. For example, a first
// file "/a.xml" of 100 bytes gets data offset 0 and name offset 0, and the next file gets 100 and
// 7, which is the name's 6 bytes plus its terminating zero.
int CWebFileImage::AddFile(std::span<const std::uint8_t> data, std::string_view name, bool page)
{
    if (data.empty() || !scratchOpen_)
        return 0;
    // A picture cut short would replace the logger's whole copy.
    if (!page && !CheckPictureWholeness(data).whole)
        return 0;
    const std::string stored = StoredName(name);
    // A page is listed once, however it was named ("home" or "home.xml").
    if (page && std::any_of(entries_.begin(), entries_.end(), [&](const Entry& entry) {
            return entry.page && IEquals(entry.stored, stored);
        }))
        return 1;
    if (FileCount() >= kMaxFiles) {
        Tell(kTooManyFilesText);
        return 0;
    }
    // The scratch file gathers the data in entry order; Finish reads it back as one block.
    std::ofstream scratch(ScratchPath(), std::ios::binary | std::ios::app);
    scratch.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
    if (!scratch)
        return 0;
    Entry entry;
    entry.stored = stored;
    entry.length = static_cast<std::uint32_t>(data.size());
    entry.dataOffset = dataTotal_;
    entry.nameOffset = namesTotal_;
    entry.page = page;
    entries_.push_back(entry);
    dataTotal_ += entry.length;
    namesTotal_ += static_cast<std::uint32_t>(stored.size() + 1);
    return 1;
}

std::string CWebFileImage::PageListText() const
{
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<WendaroPageList>\r\n";
    for (const Entry& entry : entries_) {
        const std::string_view tag = entry.page ? "PageListEntry" : "ImageListEntry";
        text.append("<").append(tag).append(">").append(entry.stored).append("</").append(tag).append(">\r\n");
    }
    text += "</WendaroPageList>\r\n";
    return text + ChecksumTrailer(text);
}

// Nothing is written unless both files are open, so Finish does nothing after a failed Open or a
// second call.
void CWebFileImage::Finish()
{
    if (!imageOpen_ || !scratchOpen_)
        return;
    const std::string list = PageListText();
    const std::span<const std::uint8_t> listBytes(reinterpret_cast<const std::uint8_t*>(list.data()), list.size());
    // An image without its page list would not be served: none is written.
    if (AddFile(listBytes, kPageListName, true) != 1)
        return;
    // The root name follows every entry's name in the names region.
    const std::uint32_t rootOffset = namesTotal_;
    const std::uint32_t names = namesTotal_ + static_cast<std::uint32_t>(kRootName.size() + 1);

    // Reading with a limit of one byte past the expected size makes a longer scratch file show up
    // as a size mismatch.
    const FileContents scratch = ReadWholeFile(ScratchPath(), dataTotal_ + std::size_t{1});
    if (scratch.error.kind != FileErrorKind::None || scratch.bytes.size() != dataTotal_)
        return;
    // The table holds one record per entry, then the root record, then an all-zero closing record.
    // The written offsets count from just after the leading word, so data starts at base: with
    // three entries, base is five records.
    const auto base = static_cast<std::uint32_t>(kRecordBytes * (entries_.size() + 2));
    std::vector<std::uint8_t> image(4 + base + dataTotal_ + names, 0);
    ByteWriter writer(image);
    (void)writer.U32LE(4);
    for (const Entry& entry : entries_) {
        (void)writer.U32LE(base + dataTotal_ + entry.nameOffset);
        (void)writer.U16LE(0);
        (void)writer.U32LE(base + entry.dataOffset);
        (void)writer.U32LE(entry.length);
        (void)writer.U32LE(0);
    }
    (void)writer.U32LE(base + dataTotal_ + rootOffset);
    (void)writer.U16LE(2);
    (void)writer.Zeros(12);
    (void)writer.Zeros(kRecordBytes);
    (void)writer.Bytes(scratch.bytes);
    // Names are written in entry order, so each entry's name offset points at its own name.
    for (const Entry& entry : entries_) {
        (void)writer.Bytes(std::span(reinterpret_cast<const std::uint8_t*>(entry.stored.data()), entry.stored.size()));
        (void)writer.U8(0);
    }
    (void)writer.Bytes(std::span(reinterpret_cast<const std::uint8_t*>(kRootName.data()), kRootName.size()));
    (void)writer.U8(0);
    if (writer.Failed())
        return;
    // Closing the scratch file stops further AddFile calls. The image stays open only when the
    // atomic write succeeded.
    scratchOpen_ = false;
    if (WriteFileAtomically(ImagePath(), std::span<const std::uint8_t>(image)).kind != FileErrorKind::None)
        imageOpen_ = false;
}

// States run 0 (init the volume), 1 (one data block per call, then a request to verify by size and
// CRC-32), and 4 (restore the base retry time). Each step done returns 1.
int CWebFileImage::UploadStep(bool continueing, WindowHandle replyWindow)
{
    constexpr std::uint32_t kUploadExtraRetryMs = 30000;
    // State 4 is let through although imageOpen_ is false, because that flag is cleared after the
    // last block.
    if (!replyWindow || entries_.empty() || (uploadState_ != 4 && !imageOpen_))
        return 0;
    const auto fail = [this] {
        Reset();
        return 0;
    };
    // A fresh start reads the whole image and lengthens the retry time by 30 seconds for the
    // upload.
    if (!continueing) {
        const FileContents image = ReadWholeFile(ImagePath(), kWebStoreLargestImage + 1);
        if (image.error.kind != FileErrorKind::None || image.bytes.empty())
            return fail();
        upload_ = image.bytes;
        uploadState_ = 0;
        if (CxSetRetryTime(baseRetryMs_ + kUploadExtraRetryMs) != kCxOk)
            return fail();
    }
    switch (uploadState_) {
    case 0:
        if (CxVfsInit(replyWindow, kWebStoreVolume, kWebStoreKey) != kCxOk)
            return fail();
        bytesSent_ = 0;
        uploadState_ = 1;
        return 1;
    case 1: {
        // The min guards the subtraction against bytesSent_ ever passing the image size.
        const std::size_t left = upload_.size() - std::min<std::size_t>(bytesSent_, upload_.size());
        if (left > 0) {
            const std::size_t count = std::min(left, kWebStoreBlockBytes);
            const std::span<const std::uint8_t> block(upload_.data() + bytesSent_, count);
            if (CxVfsData(replyWindow, kWebStoreVolume, bytesSent_, block) != kCxOk)
                return fail();
            bytesSent_ += static_cast<std::uint32_t>(count);
            return 1;
        }
        imageOpen_ = false;
        uploadState_ = 4;
        if (CxVfsVerify(replyWindow, kWebStoreVolume, static_cast<std::uint32_t>(upload_.size()), Crc32(upload_))
            != kCxOk)
            return fail();
        return 1;
    }
    case 4:
        if (CxSetRetryTime(baseRetryMs_) != kCxOk)
            return fail();
        return 1;
    default: return fail();
    }
}

// Returns 0 when the file's size cannot be read, and also after an upload, since that clears
// imageOpen_.
std::uint64_t CWebFileImage::GetImageSize() const
{
    if (!imageOpen_)
        return 0;
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(ImagePath(), error);
    return error ? 0 : size;
}

}  // namespace corvane
