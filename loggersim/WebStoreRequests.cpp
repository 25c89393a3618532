/*
 * Receives, checks, stores and serves the logger's web store image. An upload runs in order. An
 * init request with the volume and access key starts an empty buffer in WebStore::receiving. Data
 * requests append blocks whose offsets must equal the bytes held so far. A verify request checks
 * length, CRC-32 and the image's record table before the buffer replaces WebStore::image. Read
 * requests find a file under /custom in the stored image and return one block of it per request.
 * The image is loaded from and saved to the state folder, with the same soundness check on load.
 */
#include "loggersim/WebStoreRequests.h"

#include "base/AtomicFile.h"
#include "base/ByteReader.h"
#include "base/Crc32.h"
#include "halvix/protocol/RequestTypes.h"
#include "halvix/protocol/WebStoreLayout.h"

#include <algorithm>
#include <string>

namespace corvane {
namespace {

RequestOutcome Done(const Frame& request) { return AnswerRequest(request, {0, 0}); }

// An image is sound when it opens with u32 4 and its records (18 bytes each,
// up to the all-zero end record) lie within it.
bool IsSoundImage(std::span<const std::uint8_t> image)
{
    ByteReader reader(image);
    if (reader.U32LE() != 4 || reader.Failed())
        return false;
    for (;;) {
        const std::uint32_t nameOffset = reader.U32LE();
        const std::uint16_t kind = reader.U16LE();
        const std::uint32_t dataOffset = reader.U32LE();
        const std::uint32_t length = reader.U32LE();
        (void)reader.U32LE();
        if (reader.Failed())
            return false;
        if (nameOffset == 0 && kind == 0 && dataOffset == 0 && length == 0)
            return true;
        // Offsets count from the end of the leading u32, so bounds are checked against the size
        // less four. Example: a 104-byte image has a 100-byte body. Data offset 90 with length 10
        // passes; length 11 fails.
        const std::uint64_t body = image.size() - 4;
        if (nameOffset >= body || std::uint64_t{dataOffset} + length > body)
            return false;
    }
}

// The zero-terminated text at offset (counted from the end of the leading
// u32); nothing when it runs past the image.
std::optional<std::string_view> NameAt(std::span<const std::uint8_t> image, std::uint64_t offset)
{
    // Example: offset 10 names the text starting at byte 14. The text must end with a zero byte
    // inside the image.
    if (offset + 4 >= image.size())
        return std::nullopt;
    const auto begin = image.begin() + static_cast<std::ptrdiff_t>(offset + 4);
    const auto end = std::find(begin, image.end(), std::uint8_t{0});
    if (end == image.end())
        return std::nullopt;
    return std::string_view(reinterpret_cast<const char*>(&*begin), static_cast<std::size_t>(end - begin));
}

}  // namespace

bool IsWebStoreRequest(std::uint16_t requestType)
{
    return requestType == kRequestVfsInit || requestType == kRequestVfsData || requestType == kRequestVfsVerify
        || requestType == kRequestVfsRead;
}

std::optional<std::span<const std::uint8_t>> FindWebStoreFile(
    std::span<const std::uint8_t> image, std::string_view path)
{
    constexpr std::string_view kRoot = "/custom";
    // Only paths under /custom are served. The rest of the path, leading slash included, is
    // matched against the names in the image: "/custom/logo.gif" looks for "/logo.gif".
    if (path.substr(0, kRoot.size()) != kRoot)
        return std::nullopt;
    const std::string_view wanted = path.substr(kRoot.size());
    ByteReader reader(image);
    if (reader.U32LE() != 4 || reader.Failed())
        return std::nullopt;
    for (;;) {
        const std::uint32_t nameOffset = reader.U32LE();
        const std::uint16_t kind = reader.U16LE();
        const std::uint32_t dataOffset = reader.U32LE();
        const std::uint32_t length = reader.U32LE();
        (void)reader.U32LE();
        // Reaching the end record, or running off the image, means no file matched.
        if (reader.Failed() || (nameOffset == 0 && kind == 0 && dataOffset == 0 && length == 0))
            return std::nullopt;
        // Only records of kind 0 whose data lies inside the image are matched; the others are
        // passed over.
        if (kind != 0 || std::uint64_t{dataOffset} + length + 4 > image.size())
            continue;
        if (const auto name = NameAt(image, nameOffset); name && *name == wanted)
            return image.subspan(dataOffset + std::size_t{4}, length);
    }
}

RequestOutcome AnswerWebStoreRequest(WebStore& store, const Frame& request, bool& storeChanged)
{
    // Cleared first, so every request except a passing verify reports no change.
    storeChanged = false;
    ByteReader reader(request.payload);
    const std::uint8_t volume = reader.U8();
    // Every web store request opens with the volume byte. A wrong volume is refused before the
    // request type is looked at.
    if (reader.Failed() || volume != kWebStoreVolume)
        return RefuseRequest(request, kSimErrorWebStoreKey, "Unknown web store volume");
    switch (request.requestType) {
    case kRequestVfsInit: {
        const std::span<const std::uint8_t> key = reader.Bytes(kWebStoreKey.size());
        // A wrong key also drops any upload in progress. A right key starts a fresh buffer,
        // discarding any earlier partial image.
        if (reader.Failed() || std::string(key.begin(), key.end()) != kWebStoreKey) {
            store.receiving.reset();
            return RefuseRequest(request, kSimErrorWebStoreKey, "Wrong web store access key");
        }
        store.receiving.emplace();
        return Done(request);
    }
    case kRequestVfsData: {
        const std::uint32_t offset = reader.U32LE();
        // Example: after blocks of 512 and 300 bytes, the next block must carry offset 812. A gap,
        // a repeat or a missing init discards the upload, so it must restart from init.
        if (reader.Failed() || !store.receiving || offset != store.receiving->size()) {
            store.receiving.reset();
            return RefuseRequest(request, kSimErrorWebStoreSequence, "Web store block out of order");
        }
        const std::span<const std::uint8_t> block = reader.Bytes(reader.Remaining());
        // The limit applies to the whole image received so far, not to one block.
        if (store.receiving->size() + block.size() > kWebStoreLargestImage) {
            store.receiving.reset();
            return RefuseRequest(request, kSimErrorWebStoreTooLarge, "Web store image too large");
        }
        store.receiving->insert(store.receiving->end(), block.begin(), block.end());
        return Done(request);
    }
    case kRequestVfsVerify: {
        const std::uint32_t length = reader.U32LE();
        const std::uint32_t crc = reader.U32LE();
        if (reader.Failed() || !store.receiving)
            return RefuseRequest(request, kSimErrorWebStoreSequence, "No web store image was sent");
        // The buffer is taken out before any check, so a failing verify also ends the upload.
        std::vector<std::uint8_t> image = std::move(*store.receiving);
        store.receiving.reset();
        if (length != image.size())
            return RefuseRequest(request, kSimErrorWebStoreCheck, "Web store image length mismatch");
        if (crc != Crc32(image))
            return RefuseRequest(request, kSimErrorWebStoreCheck, "Web store image CRC error");
        if (!IsSoundImage(image))
            return RefuseRequest(request, kSimErrorWebStoreCheck, "Web store image is damaged");
        // Only an image that passes the length, CRC and table checks replaces the store;
        // storeChanged tells the caller to save it.
        store.image = std::move(image);
        storeChanged = true;
        return Done(request);
    }
    case kRequestVfsRead: {
        const std::uint32_t offset = reader.U32LE();
        const std::span<const std::uint8_t> rest = reader.Bytes(reader.Remaining());
        const std::string path(rest.begin(), std::find(rest.begin(), rest.end(), std::uint8_t{0}));
        // A payload too short for the offset fails the reader and is answered as no such file.
        const auto file = reader.Failed() ? std::nullopt : FindWebStoreFile(store.image, path);
        // An offset equal to the file size is allowed and yields an empty piece.
        if (!file || offset > file->size())
            return RefuseRequest(request, kSimErrorWebStoreNoFile, "No such file: " + path);
        // Each answer carries at most kWebStoreBlockBytes of the file, starting at offset.
        const auto piece = file->subspan(offset, std::min(kWebStoreBlockBytes, file->size() - offset));
        const auto length = static_cast<std::uint32_t>(file->size());
        std::vector<std::uint8_t> block(kWebStoreReadHeaderBytes + piece.size());
        // The header holds the offset, then the file's full length, each as four little-endian
        // bytes. Example: offset 0x0102 is written as 02 01 00 00.
        for (std::size_t i = 0; i < 4; ++i) {
            block[i] = static_cast<std::uint8_t>(offset >> (8 * i));
            block[4 + i] = static_cast<std::uint8_t>(length >> (8 * i));
        }
        std::copy(piece.begin(), piece.end(), block.begin() + kWebStoreReadHeaderBytes);
        return AnswerRequest(request, std::move(block));
    }
    default: return RefuseRequest(request, kSimErrorUnknownRequest, "Unknown request");
    }
}

LoadedWebStore ReadWebStore(const std::filesystem::path& folder)
{
    const std::filesystem::path file = folder / kWebStoreFileName;
    // The read is capped at the same largest image size that uploads are held to.
    FileContents contents = ReadWholeFile(file, kWebStoreLargestImage);
    // A missing file is an empty store with no notice. Other read errors and a damaged image also
    // give an empty image, but carry a notice.
    if (contents.error.kind == FileErrorKind::NotFound)
        return {};
    if (contents.error)
        return {{},
            "The web store file " + file.string() + " cannot be read (" + contents.error.message
                + "); the logger serves no web pages."};
    if (!IsSoundImage(contents.bytes))
        return {{}, "The web store file " + file.string() + " is damaged; the logger serves no web pages."};
    return {std::move(contents.bytes), {}};
}

std::vector<std::uint8_t> LoadWebStore(const std::filesystem::path& folder) { return ReadWebStore(folder).image; }

bool SaveWebStore(const std::filesystem::path& folder, const std::vector<std::uint8_t>& image)
{
    // Succeeds only when WriteFileAtomically reports no error kind.
    return WriteFileAtomically(folder / kWebStoreFileName, std::span<const std::uint8_t>(image)).kind
        == FileErrorKind::None;
}

}  // namespace corvane
