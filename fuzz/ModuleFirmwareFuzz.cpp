// Feeds arbitrary bytes as a module firmware file: the whole-file check for
// either module type, with and without the type the module reports, must
// agree with a plain reading of the format, name a field for every refusal
// and agree with the check of the file's start; a reflash of the bytes must
// send nothing for a refused file and exactly the payload for a good one.
#include "commwindow/ModuleFirmwareFile.h"
#include "commwindow/ModuleReflash.h"
#include "commwindow/ModuleReflashPort.h"
#include "halvix/protocol/ModuleReplies.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace {

using corvane::ModuleFirmwareFile;

// The reflash's side of the node dialog: every request taken, the file in memory.
class MemoryPort final : public corvane::ModuleReflashPort {
public:
    explicit MemoryPort(std::span<const std::uint8_t> file) : file_(file) {}

    int requests = 0;
    int messages = 0;
    bool open = false;
    bool pause = false;
    std::vector<std::uint8_t> sent;

    bool SendFlash(std::uint8_t subCommand, std::span<const std::uint8_t> data) override
    {
        ++requests;
        if (subCommand == corvane::kFlashBlock)
            sent.insert(sent.end(), data.begin(), data.end());
        return true;
    }
    void StartPause(int) override { pause = true; }
    bool OpenFirmware() override
    {
        open = true;
        at_ = 0;
        return true;
    }
    std::uint64_t FirmwareLength() override { return file_.size(); }
    std::size_t ReadFirmware(std::span<std::uint8_t> into) override
    {
        const std::size_t n = std::min(into.size(), file_.size() - at_);
        std::copy_n(file_.begin() + static_cast<std::ptrdiff_t>(at_), n, into.begin());
        at_ += n;
        return n;
    }
    void CloseFirmware() override { open = false; }
    void ShowProgress(std::uint64_t, std::uint64_t) override {}
    void ShowMessage(const Message&) override { ++messages; }
    void Finished(bool) override {}

private:
    std::span<const std::uint8_t> file_;
    std::size_t at_ = 0;
};

bool PlainlyValid(std::span<const std::uint8_t> file, std::uint8_t type, std::optional<std::uint8_t> reported)
{
    if (file.size() < ModuleFirmwareFile::kCheckedBytes || std::memcmp(file.data(), "TVLKMODULE", 10) != 0)
        return false;
    const std::uint8_t fileType = file[ModuleFirmwareFile::kModuleTypeOffset];
    if (fileType != type || (reported && fileType != *reported))
        return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::span<const std::uint8_t> input = size == 0 ? std::span<const std::uint8_t>{} : std::span(data, size);
    using Fault = ModuleFirmwareFile::Fault;

    const std::span<const std::uint8_t> start = input.first(std::min(input.size(), ModuleFirmwareFile::kCheckedBytes));
    for (const std::uint8_t type : {corvane::kModuleTypeAnalog, corvane::kModuleTypeDigital}) {
        for (const std::optional<std::uint8_t> reported : {std::optional<std::uint8_t>{},
                 std::optional<std::uint8_t>{0}, std::optional<std::uint8_t>{1}, std::optional<std::uint8_t>{7}}) {
            const auto check = ModuleFirmwareFile::CheckFile(input, type, reported);
            const bool valid = PlainlyValid(input, type, reported);
            if (check.Valid() != valid)
                __builtin_trap();
            // Every refusal names a field inside the checked bytes and a reason; a valid result names none.
            if (check.field.empty() != valid || ModuleFirmwareFile::Reason(check, input.size()).empty() != valid)
                __builtin_trap();
            if (!valid && check.offset >= ModuleFirmwareFile::kCheckedBytes)
                __builtin_trap();
            if (valid
                && !std::equal(
                    check.version.begin(), check.version.end(), input.begin() + ModuleFirmwareFile::kVersionOffset))
                __builtin_trap();
            // The check of the file's start gives the same answer; a start
            // shorter than the length promises is a read error.
            if (ModuleFirmwareFile::CheckStart(start, input.size(), type, reported).fault != check.fault)
                __builtin_trap();
            if (!start.empty()
                && ModuleFirmwareFile::CheckStart(start.first(start.size() - 1), input.size(), type, reported).fault
                    != Fault::ReadError)
                __builtin_trap();
        }

        // A reflash of the bytes as the module of this type, every request answered well.
        MemoryPort port(input);
        corvane::ModuleReflash reflash(port, type);
        reflash.Start("fuzz.bin", type);
        for (int guard = 0; guard < 100000 && reflash.Running()
             && reflash.GetState() != corvane::ModuleReflash::State::StatusRequested;
             ++guard) {
            if (std::exchange(port.pause, false))
                reflash.OnPauseElapsed();
            else
                reflash.OnReply(false, 0, {});
        }
        const bool valid = PlainlyValid(input, type, type);
        if (!valid && (port.requests != 0 || port.messages != 1 || reflash.Running()))
            __builtin_trap();
        if (valid
            && (reflash.GetState() != corvane::ModuleReflash::State::StatusRequested
                || !std::equal(
                    port.sent.begin(), port.sent.end(), input.begin() + ModuleFirmwareFile::kHeaderBytes, input.end())))
            __builtin_trap();
        if (port.open)
            __builtin_trap();
    }
    return 0;
}
