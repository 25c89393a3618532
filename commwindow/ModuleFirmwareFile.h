#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace corvane {

// A module firmware file (".bin"): a 32-byte header, then the payload the
// module receives unchanged in blocks.
//   0   magic "TVLKMODULE" (ten characters, no terminator)
//   28  module type the firmware is for (0 analog module, 1 digital I/O module)
//   32  the payload, the module's own bytes; a payload shorter than 13
//       bytes cannot hold a firmware (its bytes 10..12 are where the
//       version the module reports once it runs it comes from)
// The other header bytes belong to the module's loader and are not read.
// The file declares no payload length and carries no checksum: the payload
// runs to the end of the file, so a file cut short or padded after the
// version bytes cannot be told apart from a good one.
class ModuleFirmwareFile {
public:
    static constexpr std::size_t kHeaderBytes = 32;
    static constexpr std::size_t kMagicBytes = 10;
    static constexpr std::size_t kModuleTypeOffset = 28;
    static constexpr std::size_t kVersionOffset = kHeaderBytes + 10;
    static constexpr std::size_t kVersionBytes = 3;
    // The bytes the check reads from the file's start.
    static constexpr std::size_t kCheckedBytes = kVersionOffset + kVersionBytes;
    using Version = std::array<std::uint8_t, kVersionBytes>;

    enum class Fault {
        None,
        Short,            // the file ends inside the 32-byte header
        ReadError,        // the file gave fewer bytes than its length promises
        BadMagic,         // does not open with "TVLKMODULE"
        WrongType,        // firmware for another type than the dialog's module
        NotReportedType,  // firmware for another type than the module reports
        NoVersion,        // the payload ends before its version bytes
    };
    struct Check {
        Fault fault = Fault::Short;
        std::uint64_t offset = 0;   // where the failed field starts
        std::string_view field;     // the failed field's name; empty when valid
        std::uint8_t found = 0;     // the failed field's byte (type or version number)
        std::uint8_t expected = 0;  // the module type wanted (type faults)
        Version version{};          // the payload's version when valid
        bool Valid() const { return fault == Fault::None; }
    };

    // Checks a file of length bytes from start, the bytes read from its
    // first byte (up to kCheckedBytes; fewer than the length promises is a
    // read error). moduleType is the type of the dialog's module;
    // reportedType the type the module reported of itself, when it did.
    static Check CheckStart(std::span<const std::uint8_t> start, std::uint64_t length, std::uint8_t moduleType,
        std::optional<std::uint8_t> reportedType);
    // The check of a whole file held in memory.
    static Check CheckFile(
        std::span<const std::uint8_t> file, std::uint8_t moduleType, std::optional<std::uint8_t> reportedType);
    // Why a file of length bytes failed its check, naming the field and its
    // offset; empty for a valid one.
    static std::string Reason(const Check& check, std::uint64_t length);

    // The payload length of a file of fileLength bytes; 0 for a file no longer than its header.
    static std::uint64_t PayloadLength(std::uint64_t fileLength);

    // The size of the next block with sent of total payload bytes already sent (0 when all are sent).
    static std::size_t NextBlockBytes(std::uint64_t sent, std::uint64_t total);
};

}  // namespace corvane
