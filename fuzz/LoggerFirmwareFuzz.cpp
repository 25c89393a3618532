// Feeds arbitrary bytes to the readers of logger firmware: the version
// check of a firmware file (as the bytes at the version offset, as a whole
// file, and as the tail of an image of the exact size) and the simulated logger's reflash
// requests, which must refuse whatever is not a well-formed step and take
// new firmware only for logger type 3.
#include "halvix/protocol/RequestTypes.h"
#include "logger/LoggerFirmwareFile.h"
#include "loggersim/FlashRequests.h"

#include <cstdint>
#include <span>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::span<const std::uint8_t> input = size == 0 ? std::span<const std::uint8_t>{} : std::span(data, size);
    using namespace corvane;
    using Check = LoggerFirmwareFile::VersionCheck;

    const bool valid = input.size() >= 4 && input[0] == LoggerFirmwareFile::kLoggerType
        && input[1] <= LoggerFirmwareFile::kMaxVersionNumber && input[2] <= LoggerFirmwareFile::kMaxVersionNumber
        && input[3] <= LoggerFirmwareFile::kMaxVersionNumber;
    const auto bytes = LoggerFirmwareFile::CheckVersionBytes(input);
    if ((bytes.check == Check::Valid) != valid || (input.size() < 4) != (bytes.check == Check::Short))
        __builtin_trap();
    // Every refusal names its field and a reason; a valid result names none.
    if (bytes.field.empty() != valid || LoggerFirmwareFile::Reason(bytes, input.size()).empty() != valid)
        __builtin_trap();
    // A short input is an image of the wrong size.
    const auto shortImage = LoggerFirmwareFile::CheckImage(input);
    if (shortImage.check != Check::WrongSize || LoggerFirmwareFile::Reason(shortImage, input.size()).empty())
        __builtin_trap();
    // The input at the version offset of an image: valid only at the exact
    // image size, whatever follows the version bytes.
    std::vector<std::uint8_t> image(static_cast<std::size_t>(LoggerFirmwareFile::kVersionOffset));
    image.insert(image.end(), input.begin(), input.end());
    const bool exactSize = image.size() == LoggerFirmwareFile::kImageBytes;
    if ((LoggerFirmwareFile::CheckImage(image).check == Check::Valid) != (valid && exactSize))
        __builtin_trap();
    image.resize(static_cast<std::size_t>(LoggerFirmwareFile::kImageBytes));
    if (input.size() >= 4 && (LoggerFirmwareFile::CheckImage(image).check == Check::Valid) != valid)
        __builtin_trap();
    if (valid && LoggerFirmwareFile::VersionText(bytes.version).size() != 11)
        __builtin_trap();

    // The input as the payload of each reflash step in turn.
    LoggerState state = LoggerState::Fresh();
    const std::uint32_t before = state.firmwareVersion;
    std::optional<PendingFirmware> pending;
    Frame request;
    request.payload.assign(input.begin(), input.end());
    for (const std::uint16_t type : {kRequestFlashInit, kRequestFlashData, kRequestFlashExec}) {
        request.requestType = type;
        const RequestOutcome outcome = AnswerFlashRequest(pending, state, request);
        if (!outcome.reply)
            __builtin_trap();
        if (type != kRequestFlashExec && state.firmwareVersion != before)
            __builtin_trap();
    }
    if (state.firmwareVersion != before && (state.firmwareVersion >> 24) != LoggerFirmwareFile::kLoggerType)
        __builtin_trap();
    return 0;
}
