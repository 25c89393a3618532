#pragma once

#include "halvix/protocol/Frame.h"
#include "halvix/protocol/WebStoreLayout.h"
#include "loggersim/LoggerRequests.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace corvane {

// Error codes of the web store requests.
constexpr std::uint16_t kSimErrorWebStoreKey = 0x4150;       // another key or volume
constexpr std::uint16_t kSimErrorWebStoreSequence = 0x4151;  // a block out of order, or no image started
constexpr std::uint16_t kSimErrorWebStoreTooLarge = 0x4152;  // an image over 1 MiB
constexpr std::uint16_t kSimErrorWebStoreCheck = 0x4153;     // a wrong length or CRC, or an image that is not sound
constexpr std::uint16_t kSimErrorWebStoreNoFile = kWebStoreNoSuchFile;  // no file of that name in the store

// The image being received, and the logger's web store (the last image
// that was whole and sound).
struct WebStore {
    std::optional<std::vector<std::uint8_t>> receiving;
    std::vector<std::uint8_t> image;
};

bool IsWebStoreRequest(std::uint16_t requestType);

// The data of the file the logger serves under path ("/custom/logo.gif")
// from a sound image; nothing when the image has no such file.
std::optional<std::span<const std::uint8_t>> FindWebStoreFile(
    std::span<const std::uint8_t> image, std::string_view path);

// CxVfsInit, CxVfsData, CxVfsVerify and CxVfsRead over store (layout in
// halvix/protocol/WebStoreLayout.h). storeChanged tells that a verified
// image replaced the web store, which must then be saved.
RequestOutcome AnswerWebStoreRequest(WebStore& store, const Frame& request, bool& storeChanged);

// The web store is kept in the state folder as this file: the image exactly
// as it was verified, so the logger serves the same pages after a restart.
inline constexpr std::string_view kWebStoreFileName = "web.bin";

struct LoadedWebStore {
    std::vector<std::uint8_t> image;  // empty: the logger serves no pages
    std::string notice;               // empty, or why a stored file was not taken
};

// Reads the folder's web store. A missing file is an empty store; a file
// that cannot be read, is over 1 MiB or is not a sound image (the check a
// verified upload passes) is reported and not taken, and stays in place
// until an upload replaces it.
LoadedWebStore ReadWebStore(const std::filesystem::path& folder);
// The image ReadWebStore takes; empty when there is none or it was not taken.
std::vector<std::uint8_t> LoadWebStore(const std::filesystem::path& folder);
// Writes the web store atomically: the file holds the old image or the new
// one, never a part of either.
bool SaveWebStore(const std::filesystem::path& folder, const std::vector<std::uint8_t>& image);

}  // namespace corvane
