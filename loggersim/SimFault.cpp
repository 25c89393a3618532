/*
 * Reads a SimFault from text. The text is split into at most three colon-separated fields, and
 * anything left over stays in text. The type field's "/N" and "+SKIP" suffixes are peeled off
 * before the request type is read. The kind then decides how many fields it needs and whether
 * leftover text is allowed.
 */
#include "loggersim/SimFault.h"

#include "base/TextNumbers.h"

#include <vector>

namespace corvane {

namespace {}  // namespace

std::optional<SimFault> ParseSimFault(std::string_view text)
{
    // Kind, type and, for delay, cut and error, one more field; an error's text
    // is the rest and may hold colons itself.
    std::vector<std::string_view> fields;
    // After at most three fields, text holds whatever remains. For example, "error:7:12:a:b" gives
    // the fields error, 7 and 12, with "a:b" left in text.
    for (int i = 0; i < 3 && !text.empty(); ++i) {
        const std::size_t colon = text.find(':');
        fields.push_back(text.substr(0, colon));
        text = colon == std::string_view::npos ? std::string_view() : text.substr(colon + 1);
    }
    if (fields.size() < 2)
        return std::nullopt;
    SimFault fault;
    const std::string_view kind = fields[0];
    std::string_view type = fields[1];
    const std::size_t slash = type.find('/');
    if (slash != std::string_view::npos) {
        // The "/N" part is cut off first, so "+SKIP" must come before it: "5+2/3" gives count 3,
        // skip 2 and type 5.
        const auto count = ParseWholeInteger<int>(type.substr(slash + 1));
        if (!count || *count < 1)
            return std::nullopt;
        fault.count = *count;
        type = type.substr(0, slash);
    }
    const std::size_t plus = type.find('+');
    if (plus != std::string_view::npos) {
        const auto skip = ParseWholeInteger<int>(type.substr(plus + 1));
        if (!skip || *skip < 0)
            return std::nullopt;
        fault.skip = *skip;
        type = type.substr(0, plus);
    }
    // "*" leaves requestType empty, which matches every request type.
    if (type != "*") {
        fault.requestType = ParseWholeInteger<std::uint16_t>(type);
        if (!fault.requestType)
            return std::nullopt;
    }
    struct Plain {
        std::string_view name;
        SimFault::Kind kind;
    };
    constexpr Plain kPlainKinds[] = {{"no-reply", SimFault::Kind::NoReply}, {"drop", SimFault::Kind::DropLink},
        {"sdl-skip-block", SimFault::Kind::SdlSkipBlock}, {"sdl-stall", SimFault::Kind::SdlStall},
        {"garble", SimFault::Kind::Garble}};
    for (const Plain& plain : kPlainKinds) {
        if (kind != plain.name)
            continue;
        // A plain kind takes exactly two fields, so "drop:5:x" is rejected.
        if (fields.size() != 2)
            return std::nullopt;
        fault.kind = plain.kind;
        return fault;
    }
    if (kind == "delay") {
        // The value must be the last field: "delay:5:10:x" leaves text non-empty and is rejected.
        const auto delay
            = fields.size() == 3 && text.empty() ? ParseWholeInteger<std::uint32_t>(fields[2]) : std::nullopt;
        if (!delay)
            return std::nullopt;
        fault.kind = SimFault::Kind::Delay;
        fault.delayMs = *delay;
        return fault;
    }
    if (kind == "cut") {
        const auto kept
            = fields.size() == 3 && text.empty() ? ParseWholeInteger<std::uint32_t>(fields[2]) : std::nullopt;
        if (!kept)
            return std::nullopt;
        fault.kind = SimFault::Kind::Cut;
        fault.keptBytes = *kept;
        return fault;
    }
    if (kind == "error") {
        // The error text may be empty: "error:5:3" gives code 3 and empty text.
        const auto code = fields.size() == 3 ? ParseWholeInteger<std::uint16_t>(fields[2]) : std::nullopt;
        if (!code)
            return std::nullopt;
        fault.kind = SimFault::Kind::ErrorReply;
        fault.code = *code;
        fault.text = std::string(text);
        return fault;
    }
    // A kind name that is not recognised gives no fault.
    return std::nullopt;
}

}  // namespace corvane
