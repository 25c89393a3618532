#pragma once

#include "platform/Window.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace corvane {

class NoticeSink;

// The web file image: the pages and pictures of the logger's custom web
// pages packed into the one file system image the logger serves them from,
// with a page list naming them. Files are added in order (their data kept
// in a scratch file "temp.bin"); Finish adds the page list and writes the
// image "web.bin", both in the folder given (the program's per-user
// temporary folder).
//
// Image (little-endian): u32 4; one 18-byte directory record per file
// {u32 name offset, u16 kind 0, u32 data offset, u32 length, u32 0}, the
// root record {name offset, kind 2, zeros} and an end record of zeros; the
// files' data in order; the stored names, each with a 0 byte, then "/custom"
// and a 0 byte. Offsets count from the end of the leading u32.
class CWebFileImage {
public:
    static constexpr int kMaxFiles = 1000;
    static constexpr std::size_t kStoredNameChars = 44;
    static constexpr std::size_t kRecordBytes = 18;
    static constexpr std::string_view kRootName = "/custom";
    static constexpr std::string_view kPageListName = "pagelist";
    static constexpr std::string_view kTooManyFilesText = "Only 1000 files allowed at one time";
    static constexpr std::string_view kScratchName = "temp.bin";
    static constexpr std::string_view kImageName = "web.bin";

    CWebFileImage(std::filesystem::path folder, NoticeSink& notices);
    ~CWebFileImage();
    CWebFileImage(const CWebFileImage&) = delete;
    CWebFileImage& operator=(const CWebFileImage&) = delete;

    // Creates both files empty and starts a new list: 1, or 0 when the
    // scratch file could not be made (each failure is told).
    int Open();
    // Lists a file: 1 listed (a page already listed, by its stored name,
    // counts as listed and is not added again), 0 refused (no data, no
    // scratch file, a picture that is not whole (CheckPictureWholeness),
    // or a full list, which is told).
    int AddFile(std::span<const std::uint8_t> data, std::string_view name, bool page);
    // Adds the page list and writes the image; nothing when the image file
    // was not made, or when the page list cannot be added.
    void Finish();
    // Closes both files and empties the list.
    void Reset();
    // Sends the image to the logger one request a call: first without
    // continueing (the image is read, the library's retry time raised by
    // 30 s, CxVfsInit sent), then with it once per answered request (the
    // blocks of at most 1000 bytes, then CxVfsVerify with the length and
    // CRC-32, then the retry time restored). 1 when a request was sent or
    // the retry time restored; 0 when there is nothing to do or something
    // failed, which resets the image.
    int UploadStep(bool continueing, WindowHandle replyWindow);
    // The upload's state: 0 before the start request, 1 sending blocks, 4
    // after the verify request.
    int UploadState() const { return uploadState_; }
    std::uint32_t BytesSent() const { return bytesSent_; }

    void SetRetryTime(std::uint32_t milliseconds) { baseRetryMs_ = milliseconds; }
    std::uint32_t RetryTime() const { return baseRetryMs_; }
    // The image's length: 0 before Finish wrote it.
    std::uint64_t GetImageSize() const;

    int FileCount() const { return static_cast<int>(entries_.size()); }
    std::filesystem::path ImagePath() const { return folder_ / kImageName; }
    std::filesystem::path ScratchPath() const { return folder_ / kScratchName; }

    // "/" and the name as the web store keeps it (WebStoreFileName: at most
    // 44 bytes, whole characters, a longer name's extension kept), and
    // ".xml" when the name has no '.' anywhere.
    static std::string StoredName(std::string_view name);
    // The page list of the files listed so far, with its checksum trailer.
    std::string PageListText() const;

private:
    struct Entry {
        std::string stored;
        std::uint32_t length = 0;
        std::uint32_t dataOffset = 0;
        std::uint32_t nameOffset = 0;
        bool page = false;
    };

    void Tell(std::string_view text);

    std::filesystem::path folder_;
    NoticeSink& notices_;
    std::vector<Entry> entries_;
    std::uint32_t dataTotal_ = 0;
    std::uint32_t namesTotal_ = 0;
    bool scratchOpen_ = false;
    bool imageOpen_ = false;
    std::uint32_t baseRetryMs_ = 5000;
    int uploadState_ = 0;
    std::uint32_t bytesSent_ = 0;
    std::vector<std::uint8_t> upload_;
};

}  // namespace corvane
