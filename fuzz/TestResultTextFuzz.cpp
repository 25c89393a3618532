// Feeds arbitrary bytes, as the data of a test result message (0xE021), to
// the reader of its text. Data shorter than the 10-byte head has no text;
// otherwise the text is the bytes from 10 up to the first NUL, at most
// 1024 of them.
#include "halvix/protocol/EngineeringTestLayout.h"

#include <algorithm>
#include <cstdint>
#include <span>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::span<const std::uint8_t> input = size == 0 ? std::span<const std::uint8_t>{} : std::span(data, size);
    using namespace corvane;

    const auto text = ReadTestResultText(input);
    if (text.has_value() != (input.size() >= kTestResultTextOffset))
        __builtin_trap();
    if (!text)
        return 0;
    if (text->size() > kMaxTestResultTextBytes || text->find('\0') != std::string::npos)
        __builtin_trap();
    const std::span<const std::uint8_t> rest = input.subspan(kTestResultTextOffset);
    // The text's chars against the data's bytes, both as unsigned bytes.
    if (!std::equal(text->begin(), text->end(), rest.begin(),
            [](char c, std::uint8_t byte) { return static_cast<std::uint8_t>(c) == byte; }))
        __builtin_trap();
    // The text ends at a NUL, at the end of the data or at its limit.
    const std::size_t end = text->size();
    if (end < rest.size() && end < kMaxTestResultTextBytes && rest[end] != 0)
        __builtin_trap();
    return 0;
}
