#pragma once

#include "halvix/protocol/Frame.h"
#include "loggersim/LoggerRequests.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace corvane {

// Error codes of the web store requests.
constexpr std::uint16_t kSimErrorWebStoreKey = 0x4150;       // another key or volume
constexpr std::uint16_t kSimErrorWebStoreSequence = 0x4151;  // a block out of order, or no image started
constexpr std::uint16_t kSimErrorWebStoreTooLarge = 0x4152;  // an image over 1 MiB
constexpr std::uint16_t kSimErrorWebStoreCheck = 0x4153;     // a wrong length or CRC, or an image that is not sound

// The image being received, and the logger's web store (the last image
// that was whole and sound).
struct WebStore {
    std::optional<std::vector<std::uint8_t>> receiving;
    std::vector<std::uint8_t> image;
};

bool IsWebStoreRequest(std::uint16_t requestType);

// CxVfsInit, CxVfsData and CxVfsVerify over store (layout in
// halvix/protocol/WebStoreLayout.h). storeChanged tells that a verified
// image replaced the web store, which must then be saved.
RequestOutcome AnswerWebStoreRequest(WebStore& store, const Frame& request, bool& storeChanged);

// The web store kept as "web.bin" in the state folder; empty when none.
std::vector<std::uint8_t> LoadWebStore(const std::filesystem::path& folder);
bool SaveWebStore(const std::filesystem::path& folder, const std::vector<std::uint8_t>& image);

}  // namespace corvane
