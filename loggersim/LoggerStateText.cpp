/*
 * Writes a LoggerState as UTF-8 text made of "name = value" lines and reads such a text back into
 * a state. Fixed settings are described once in a table of Field entries, each pairing a format
 * function and a parse function over one member, so writing and reading use the same names.
 * Configuration items, bus modules, Modbus units, remote values, runtime messages, card texts and
 * users are written as prefixed lines, keyed by number or name, and are routed to their own line
 * parsers. Parsing starts from a fresh logger with its items, modules and Modbus units cleared and
 * applies each line in turn. It stops at the first bad or repeated setting with a message naming
 * the line number.
 */
#include "loggersim/LoggerStateText.h"

#include "base/Cp1252.h"
#include "base/TextNumbers.h"
#include "loggersim/ConfigItemTable.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <functional>
#include <map>
#include <set>
#include <type_traits>
#include <vector>

namespace corvane {

namespace {

// Two lowercase digits per byte, high nibble first: {0x0A, 0xFF} gives "0aff", and an empty span
// gives an empty string.
std::string Hex(std::span<const std::uint8_t> bytes)
{
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    for (const std::uint8_t byte : bytes) {
        text += kDigits[byte >> 4];
        text += kDigits[byte & 0x0F];
    }
    return text;
}

// Accepts either case of digit. An odd length or any non-hex character gives nullopt, and an empty
// text gives an empty vector.
std::optional<std::vector<std::uint8_t>> FromHex(std::string_view text)
{
    if (text.size() % 2 != 0)
        return std::nullopt;
    std::vector<std::uint8_t> bytes(text.size() / 2);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto [end, error] = std::from_chars(text.data() + 2 * i, text.data() + 2 * i + 2, bytes[i], 16);
        // The end check rejects a pair in which only the first character is a digit, such as "ag",
        // where parsing stops after 'a'.
        if (error != std::errc() || end != text.data() + 2 * i + 2)
            return std::nullopt;
    }
    return bytes;
}

std::string Number(std::int64_t value) { return std::to_string(value); }

// Upper-case digits zero-padded to the given count: 0x351 with 4 digits gives "0x0351".
std::string HexNumber(std::uint32_t value, int digits)
{
    char text[16] = {};
    std::snprintf(text, sizeof text, "0x%0*X", digits, value);
    return text;
}

// to_chars without a format gives the shortest text that reads back as the same float, so saved
// values come back exactly.
std::string Float(float value)
{
    char text[32] = {};
    const auto result = std::to_chars(text, text + sizeof text - 1, value);
    return std::string(text, result.ptr);
}

// Strips blanks and tabs at both ends and a trailing carriage return, so a file with CRLF line
// ends reads like one with LF ends.
std::string_view Trim(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
        text.remove_suffix(1);
    return text;
}

std::optional<float> ParseFloat(std::string_view text)
{
    float value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be one number: both "1.5x" and an empty text give nullopt.
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

std::string Version(std::uint32_t value)
{
    return std::to_string(value >> 24) + "." + std::to_string((value >> 16) & 0xFF) + "."
        + std::to_string((value >> 8) & 0xFF) + "." + std::to_string(value & 0xFF);
}

std::optional<std::uint32_t> ParseVersion(std::string_view text)
{
    std::uint32_t value = 0;
    for (int part = 0; part < 4; ++part) {
        const std::size_t dot = part < 3 ? text.find('.') : text.size();
        if (dot == std::string_view::npos)
            return std::nullopt;
        const auto number = ParseWholeInteger<std::uint8_t>(text.substr(0, dot));
        if (!number)
            return std::nullopt;
        value = (value << 8) | *number;
        text = part < 3 ? text.substr(dot + 1) : std::string_view();
    }
    return value;
}

// A field: how to write it and how to read it back (false: bad value).
struct Field {
    const char* name;
    // Gives the text written after "name = ".
    std::function<std::string(const LoggerState&)> format;
    // Applies the value's text to the state; false makes ParseLoggerState reject the line.
    std::function<bool(LoggerState&, std::string_view)> parse;
};

// The value is written in decimal through int64, which holds every member type this is used with.
// The member is assigned only when ParseWholeInteger accepts the text for the member's own type.
template <class T> Field IntegerField(const char* name, T LoggerState::*member)
{
    return {name, [member](const LoggerState& s) { return Number(static_cast<std::int64_t>(s.*member)); },
        [member](LoggerState& s, std::string_view v) {
            const auto value = ParseWholeInteger<T>(v);
            if (value)
                s.*member = *value;
            return value.has_value();
        }};
}

// Only the written form is hexadecimal; reading goes through the same ParseWholeInteger as
// IntegerField.
template <class T> Field HexField(const char* name, T LoggerState::*member, int digits)
{
    return {name, [member, digits](const LoggerState& s) { return HexNumber(s.*member, digits); },
        [member](LoggerState& s, std::string_view v) {
            const auto value = ParseWholeInteger<T>(v);
            if (value)
                s.*member = *value;
            return value.has_value();
        }};
}

Field FloatField(const char* name, float LoggerState::*member)
{
    return {name, [member](const LoggerState& s) { return Float(s.*member); },
        [member](LoggerState& s, std::string_view v) {
            const auto value = ParseFloat(v);
            if (value)
                s.*member = *value;
            return value.has_value();
        }};
}

// A text kept as Windows-1252 bytes and written as UTF-8, of at most limit bytes.
Field TextField(const char* name, std::string LoggerState::*member, std::size_t limit)
{
    // The limit counts Windows-1252 bytes after conversion, not UTF-8 bytes, so "é" counts once
    // toward a limit of 21.
    return {name, [member](const LoggerState& s) { return Cp1252ToUtf8(s.*member); },
        [member, limit](LoggerState& s, std::string_view v) {
            if (Cp1252Length(v) > limit)
                return false;
            s.*member = Utf8ToCp1252(v);
            return true;
        }};
}

// Works like FloatField, but the member lives in state.testBench.
Field BenchFloatField(const char* name, float LoggerTestBench::*member)
{
    return {name, [member](const LoggerState& s) { return Float(s.testBench.*member); },
        [member](LoggerState& s, std::string_view v) {
            const auto value = ParseFloat(v);
            if (value)
                s.testBench.*member = *value;
            return value.has_value();
        }};
}

Field BenchFlagField(const char* name, bool LoggerTestBench::*member)
{
    // Only the exact words "yes" and "no" are accepted.
    return {name, [member](const LoggerState& s) { return std::string(s.testBench.*member ? "yes" : "no"); },
        [member](LoggerState& s, std::string_view v) {
            if (v != "yes" && v != "no")
                return false;
            s.testBench.*member = v == "yes";
            return true;
        }};
}

// Words of a line's value, split at blanks.
std::vector<std::string_view> Words(std::string_view text)
{
    // A run of blanks or tabs counts as one separator, and leading or trailing ones give no empty
    // words: " 1  2 " gives {"1", "2"}.
    std::vector<std::string_view> words;
    while (!text.empty()) {
        const std::size_t start = text.find_first_not_of(" \t");
        if (start == std::string_view::npos)
            break;
        const std::size_t end = std::min(text.find_first_of(" \t", start), text.size());
        words.push_back(text.substr(start, end - start));
        text.remove_prefix(end);
    }
    return words;
}

// A front-panel key state as the file keeps it: two printable characters.
bool IsPanelState(std::string_view state)
{
    // Printable here means '!' to '~'. A blank inside a state would split it when Words reads the
    // line back.
    return state.size() == 2 && std::all_of(state.begin(), state.end(), [](char c) { return c > ' ' && c < 0x7F; });
}

const std::vector<Field>& Fields()
{
    // Built once on first use. Its order is the order in which FormatLoggerState writes the
    // settings, and ParseLoggerState looks names up in it.
    static const std::vector<Field> fields = {
        TextField("unit-name", &LoggerState::unitName, 21),
        TextField("unit-id", &LoggerState::unitId, 21),
        IntegerField("serial-number", &LoggerState::serialNumber),
        TextField("revision", &LoggerState::revision, 6),
        IntegerField("hardware-type", &LoggerState::hardwareType),
        {"firmware-version", [](const LoggerState& s) { return Version(s.firmwareVersion); },
            [](LoggerState& s, std::string_view v) {
                // The firmware version is written as four dotted bytes rather than one number.
                const auto value = ParseVersion(v);
                if (value)
                    s.firmwareVersion = *value;
                return value.has_value();
            }},
        HexField("status-word", &LoggerState::statusWord, 8),
        {"run-state", [](const LoggerState& s) { return std::string(s.running ? "enabled" : "stopped"); },
            [](LoggerState& s, std::string_view v) {
                // Only run-state is kept here; StatusWordNow derives bit 31 from running when the
                // status word is reported.
                if (v != "enabled" && v != "stopped")
                    return false;
                s.running = v == "enabled";
                return true;
            }},
        IntegerField("clock-offset-seconds", &LoggerState::clockOffsetSeconds),
        IntegerField("time-zone-minutes", &LoggerState::timeZoneMinutes),
        HexField("daylight-rule", &LoggerState::daylightRule, 4),
        TextField("net-name", &LoggerState::netName, 21),
        TextField("net-description", &LoggerState::netDescription, 21),
        IntegerField("log-memory-kb", &LoggerState::logMemoryKb),
        IntegerField("log-used-kb", &LoggerState::logUsedKb),
        IntegerField("net-memory-bytes", &LoggerState::netMemoryBytes),
        FloatField("supply-volts", &LoggerState::supplyVolts),
        FloatField("battery-volts", &LoggerState::batteryVolts),
        FloatField("temperature-c", &LoggerState::temperatureC),
        IntegerField("clock-battery", &LoggerState::clockBattery),
        IntegerField("signal-bars", &LoggerState::signalBars),
        IntegerField("cell-quality-bars", &LoggerState::cellQualityBars),
        IntegerField("passwords-on", &LoggerState::passwordsOn),
        IntegerField("full-access", &LoggerState::fullAccess),
        IntegerField("message-timeout-ms", &LoggerState::messageTimeoutMs),
        HexField("base-config", &LoggerState::baseConfigWord, 4),
        {"diagnostic-levels",
            [](const LoggerState& s) {
                // One digit per category, 32 in all: the fresh levels are written as
                // "01001111111111101111000000000000".
                std::string text;
                for (const std::uint8_t level : s.diagnosticLevels)
                    text += static_cast<char>('0' + level);
                return text;
            },
            [](LoggerState& s, std::string_view v) {
                // Needs exactly 32 digits, each from 0 to 3; otherwise nothing is changed.
                if (v.size() != s.diagnosticLevels.size()
                    || !std::all_of(v.begin(), v.end(), [](char c) { return c >= '0' && c <= '3'; }))
                    return false;
                for (std::size_t i = 0; i < v.size(); ++i)
                    s.diagnosticLevels[i] = static_cast<std::uint8_t>(v[i] - '0');
                return true;
            }},
        IntegerField("diagnostic-trace", &LoggerState::diagnosticTrace),
        IntegerField("run-busy-answers", &LoggerState::runBusyAnswers),
        IntegerField("engineering-message-mode", &LoggerState::engineeringMessageMode),
        {"bench.frequencies",
            [](const LoggerState& s) {
                std::string text;
                for (const float frequency : s.testBench.frequencies) {
                    if (!text.empty())
                        text += ' ';
                    text += Float(frequency);
                }
                return text;
            },
            [](LoggerState& s, std::string_view v) {
                // Needs exactly as many words as the bench has frequencies. A bad word stops the
                // parse after earlier words were already stored, but the whole load then fails and
                // the state is discarded.
                const std::vector<std::string_view> words = Words(v);
                if (words.size() != s.testBench.frequencies.size())
                    return false;
                for (std::size_t i = 0; i < words.size(); ++i) {
                    const auto value = ParseFloat(words[i]);
                    if (!value)
                        return false;
                    s.testBench.frequencies[i] = *value;
                }
                return true;
            }},
        {"bench.panel-states",
            [](const LoggerState& s) {
                std::string text;
                for (const std::string& state : s.testBench.panelStates) {
                    if (!text.empty())
                        text += ' ';
                    text += state;
                }
                return text;
            },
            [](LoggerState& s, std::string_view v) {
                // Any number of states, none included. They are gathered first and replace the
                // list only when all of them are valid.
                std::vector<std::string> states;
                for (const std::string_view word : Words(v)) {
                    if (!IsPanelState(word))
                        return false;
                    states.emplace_back(word);
                }
                s.testBench.panelStates = std::move(states);
                return true;
            }},
        BenchFlagField("bench.card-fails", &LoggerTestBench::cardFails),
        BenchFlagField("bench.tevlink-fails", &LoggerTestBench::tevlinkFails),
        BenchFlagField("bench.serial-fails", &LoggerTestBench::serialFails),
        BenchFloatField("bench.cjc-c", &LoggerTestBench::cjcC),
        BenchFloatField("bench.reference-volts", &LoggerTestBench::referenceVolts),
        BenchFlagField("bench.reports-unregulated", &LoggerTestBench::reportsUnregulated),
        BenchFloatField("bench.unregulated-volts", &LoggerTestBench::unregulatedVolts),
        BenchFloatField("bench.applied-volts", &LoggerTestBench::appliedVolts),
        BenchFloatField("bench.actual-gain", &LoggerTestBench::actualGain),
        BenchFloatField("bench.actual-offset", &LoggerTestBench::actualOffset),
        BenchFloatField("bench.reported-gain", &LoggerTestBench::reportedGain),
        BenchFloatField("bench.reported-offset", &LoggerTestBench::reportedOffset),
    };
    return fields;
}

// Names starting with these prefixes go to their own line parsers instead of the Field table.
constexpr std::string_view kItemPrefix = "item.";
constexpr std::string_view kModulePrefix = "module.";

// Three dotted decimal bytes: {1, 3, 0} gives "1.3.0".
std::string FirmwareText(const std::array<std::uint8_t, 3>& firmware)
{
    return std::to_string(firmware[0]) + "." + std::to_string(firmware[1]) + "." + std::to_string(firmware[2]);
}

// Same scheme as ParseVersion with three parts: the first two end at a dot, and the last takes the
// rest of the text.
std::optional<std::array<std::uint8_t, 3>> ParseFirmware(std::string_view text)
{
    std::array<std::uint8_t, 3> firmware{};
    for (std::size_t part = 0; part < firmware.size(); ++part) {
        const std::size_t dot = part + 1 < firmware.size() ? text.find('.') : text.size();
        if (dot == std::string_view::npos)
            return std::nullopt;
        const auto number = ParseWholeInteger<std::uint8_t>(text.substr(0, dot));
        if (!number)
            return std::nullopt;
        firmware[part] = *number;
        text = part + 1 < firmware.size() ? text.substr(dot + 1) : std::string_view();
    }
    return firmware;
}

// One "module.<address>.<field> = <value>" line, name without the prefix;
// false for an address off the bus, an unknown field or a bad value.
bool ParseModuleLine(LoggerState& state, std::string_view name, std::string_view value)
{
    // The address is the text before the first dot, so "1.name" gives address 1 and field "name".
    const std::size_t dot = name.find('.');
    if (dot == std::string_view::npos)
        return false;
    const auto address = ParseWholeInteger<std::uint8_t>(name.substr(0, dot));
    if (!address || *address >= kBusSlotCount)
        return false;
    const std::string_view field = name.substr(dot + 1);
    // operator[] creates a default module for a new address, so a module's lines may come in any
    // order and each one fills in one member.
    BusModule& module = state.modules[*address];
    if (field == "type") {
        const auto type = ParseWholeInteger<std::uint8_t>(value);
        if (type)
            module.type = *type;
        return type.has_value();
    }
    if (field == "firmware") {
        const auto firmware = ParseFirmware(value);
        if (firmware)
            module.firmware = *firmware;
        return firmware.has_value();
    }
    if (field == "serial") {
        const auto serial = ParseWholeInteger<std::uint32_t>(value);
        if (serial)
            module.serialNumber = *serial;
        return serial.has_value();
    }
    if (field == "name") {
        if (Cp1252Length(value) > kModuleNameBytes)
            return false;
        module.name = Utf8ToCp1252(value);
        return true;
    }
    if (field == "switches") {
        const auto word = ParseWholeInteger<std::uint16_t>(value);
        if (word)
            module.switchWord = *word;
        return word.has_value();
    }
    // Parses into the target's own type, so one helper serves members of different widths.
    const auto number = [&value](auto& target) {
        const auto parsed = ParseWholeInteger<std::remove_reference_t<decltype(target)>>(value);
        if (parsed)
            target = *parsed;
        return parsed.has_value();
    };
    if (field == "calibration-last")
        return number(module.calibrationLast);
    if (field == "calibration-due")
        return number(module.calibrationDue);
    if (field == "calibration-comment") {
        if (Cp1252Length(value) > kModuleCommentBytes)
            return false;
        module.calibrationComment = Utf8ToCp1252(value);
        return true;
    }
    if (field == "flash-busy")
        return number(module.flashBusy);
    if (field == "flash-status")
        return number(module.flashStatus);
    if (field == "reflash-stage") {
        const auto stage = ParseWholeInteger<std::uint8_t>(value);
        // Stages are kept as their numbers; anything above Ended is rejected before the cast.
        if (!stage || *stage > static_cast<std::uint8_t>(BusModule::ReflashStage::Ended))
            return false;
        module.reflashStage = static_cast<BusModule::ReflashStage>(*stage);
        return true;
    }
    if (field == "reflash-bytes")
        return number(module.reflashBytes);
    if (field == "reflash-version") {
        const auto version = ParseFirmware(value);
        if (version)
            module.reflashVersion = *version;
        return version.has_value();
    }
    if (field == "reflash-busy-left")
        return number(module.reflashBusyLeft);
    // An unknown field fails the line.
    return false;
}

constexpr std::string_view kModbusPrefix = "modbus.";

// One '0' or '1' per bit, in order: {true, false, true} gives "101".
std::string BitsText(const std::vector<bool>& bits)
{
    std::string text;
    for (const bool bit : bits)
        text += bit ? '1' : '0';
    return text;
}

// An empty text gives an empty list, and any character other than '0' or '1' fails.
std::optional<std::vector<bool>> ParseBits(std::string_view text)
{
    std::vector<bool> bits;
    for (const char c : text) {
        if (c != '0' && c != '1')
            return std::nullopt;
        bits.push_back(c == '1');
    }
    return bits;
}

// Registers as hex, two bytes each, big-endian.
std::string RegistersText(const std::vector<std::uint16_t>& registers)
{
    // {0x1234, 0x00FF} gives "123400ff".
    std::vector<std::uint8_t> bytes;
    for (const std::uint16_t value : registers) {
        bytes.push_back(static_cast<std::uint8_t>(value >> 8));
        bytes.push_back(static_cast<std::uint8_t>(value));
    }
    return Hex(bytes);
}

std::optional<std::vector<std::uint16_t>> ParseRegisters(std::string_view text)
{
    const auto bytes = FromHex(text);
    // Four hex digits per register, so a text such as "1234ab", which is three bytes, fails.
    if (!bytes || bytes->size() % 2 != 0)
        return std::nullopt;
    std::vector<std::uint16_t> registers;
    for (std::size_t i = 0; i < bytes->size(); i += 2)
        registers.push_back(static_cast<std::uint16_t>((*bytes)[i] << 8 | (*bytes)[i + 1]));
    return registers;
}

// One "modbus.<unit>.<field> = <value>" line, name without the prefix;
// false for a unit number above 65535, an unknown field or a bad value.
bool ParseModbusLine(LoggerState& state, std::string_view name, std::string_view value)
{
    const std::size_t dot = name.find('.');
    if (dot == std::string_view::npos)
        return false;
    const auto unitNumber = ParseWholeInteger<std::uint16_t>(name.substr(0, dot));
    if (!unitNumber)
        return false;
    const std::string_view field = name.substr(dot + 1);
    // operator[] creates the unit on first mention. Fields not listed for it keep what a
    // default-constructed ModbusUnit holds.
    ModbusUnit& unit = state.modbusUnits[*unitNumber];
    if (field == "coils" || field == "contacts") {
        auto bits = ParseBits(value);
        // The field name picks which vector receives the parsed values.
        if (bits)
            (field == "coils" ? unit.coils : unit.contacts) = std::move(*bits);
        return bits.has_value();
    }
    if (field == "inputs" || field == "holding") {
        auto registers = ParseRegisters(value);
        if (registers)
            (field == "inputs" ? unit.inputRegisters : unit.holdingRegisters) = std::move(*registers);
        return registers.has_value();
    }
    return false;
}

constexpr std::string_view kRuntimeMessagePrefix = "runtime-message.";

// One "runtime-message.<n> = <time> <text>" line, name without the prefix:
// the messages are numbered from 0 in order, each number once.
bool ParseRuntimeMessageLine(LoggerState& state, std::string_view name, std::string_view value)
{
    const auto number = ParseWholeInteger<std::size_t>(name);
    // The number must equal the count read so far, so lines must run 0, 1, 2 … in file order with
    // no gap, and a number of 64 or more is rejected.
    if (!number || *number != state.runtimeMessages.size() || *number >= LoggerState::kMaxRuntimeMessages)
        return false;
    // The time is the text up to the first blank and the message is everything after it: "120
    // Reset" gives 120 and "Reset", while "120" alone gives an empty text.
    const std::size_t blank = value.find(' ');
    const auto time = ParseWholeInteger<std::int64_t>(value.substr(0, blank));
    const std::string_view text = blank == std::string_view::npos ? std::string_view() : value.substr(blank + 1);
    // The length is counted in Windows-1252 bytes, and a NUL in the text is refused.
    if (!time || Cp1252Length(text) > LoggerState::kMaxRuntimeMessageBytes || text.find('\0') != std::string_view::npos)
        return false;
    state.runtimeMessages.push_back({*time, Utf8ToCp1252(text)});
    return true;
}

constexpr std::string_view kRemotePrefix = "remote.";

// One "remote.<icon id> = <4 hex bytes>" line, name without the prefix.
bool ParseRemoteLine(LoggerState& state, std::string_view name, std::string_view value)
{
    const auto iconId = ParseWholeInteger<std::uint16_t>(name);
    // Needs exactly eight hex digits. They are copied byte for byte into the icon's entry, which
    // operator[] creates if the icon is new.
    const auto bytes = FromHex(value);
    if (!iconId || !bytes || bytes->size() != 4)
        return false;
    std::copy(bytes->begin(), bytes->end(), state.remoteValues[*iconId].begin());
    return true;
}

constexpr std::string_view kCardTextPrefix = "bench.card-text.";
constexpr std::string_view kNoCardTextsLine = "bench.card-texts = none";
constexpr std::size_t kMaxCardTextBytes = 200;

// One "bench.card-text.<n> = <text>" line, name without the prefix: the
// texts are numbered from 0 in order, each number once.
bool ParseCardTextLine(LoggerState& state, std::string_view name, std::string_view value)
{
    std::vector<std::string>& texts = state.testBench.cardTexts;
    const auto number = ParseWholeInteger<std::size_t>(name);
    // Numbered like the runtime messages: each number must equal the count so far, and each text
    // is at most 200 Windows-1252 bytes with no NUL.
    if (!number || *number != texts.size() || Cp1252Length(value) > kMaxCardTextBytes
        || value.find('\0') != std::string_view::npos)
        return false;
    texts.push_back(Utf8ToCp1252(value));
    return true;
}

// A text kept on one line of the file: a line break becomes a blank.
std::string OneLine(std::string_view cp1252)
{
    // Conversion comes first; then carriage returns and line feeds become blanks so the text
    // cannot start a new setting. Reading back does not restore them.
    std::string line = Cp1252ToUtf8(cp1252);
    std::replace_if(
        line.begin(), line.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
    return line;
}

constexpr std::string_view kUserPrefix = "user.";
constexpr std::string_view kNoUsersLine = "users = none";

// One "user.<name>.<field> = <value>" line, name without the prefix; false
// for a name that does not fit the login buffers, an unknown field or a bad
// value. The user's name may itself hold dots: the field follows the last.
bool ParseUserLine(LoggerState& state, std::string_view name, std::string_view value)
{
    // Splitting at the last dot lets "a.b.password" name the user "a.b". A leading dot, meaning an
    // empty name, fails.
    const std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos || dot == 0)
        return false;
    const std::string_view userName = name.substr(0, dot);
    // The name's length is counted in Windows-1252 bytes.
    if (Cp1252Length(userName) > kMaxLoggerUserName || userName.find('\0') != std::string_view::npos)
        return false;
    const std::string_view field = name.substr(dot + 1);
    // Users are keyed by the converted name. Each field line fills in the user that
    // state.users[...] yields for that name, so one user's three lines may come in any order.
    LoggerUser& user = state.users[Utf8ToCp1252(userName)];
    if (field == "password") {
        if (Cp1252Length(value) > kMaxLoggerPassword || value.find('\0') != std::string_view::npos)
            return false;
        user.password = Utf8ToCp1252(value);
        return true;
    }
    if (field == "rights") {
        // Read as a 64-bit whole number; FormatLoggerState writes it as 16 hex digits.
        const auto rights = ParseWholeInteger<std::uint64_t>(value);
        if (rights)
            user.rights = *rights;
        return rights.has_value();
    }
    if (field == "challenge") {
        if (value != "yes" && value != "no")
            return false;
        user.challenge = value == "yes";
        return true;
    }
    return false;
}

}  // namespace

std::string FormatLoggerState(const LoggerState& state)
{
    // Sections come out in a fixed order: Field settings, items, modules, Modbus units, remote
    // values, the users-none marker, runtime messages, card texts, then users. Map sections are in
    // ascending key order.
    std::string text = "# Simulated logger state. Texts are UTF-8; configuration items are hex bytes.\n";
    for (const Field& field : Fields())
        text += std::string(field.name) + " = " + field.format(state) + "\n";
    // Each item is written as the bytes held for it, as hex.
    for (const auto& [key, value] : state.items)
        text += std::string(kItemPrefix) + std::to_string(key) + " = " + Hex(value) + "\n";
    for (const auto& [address, module] : state.modules) {
        const std::string prefix = std::string(kModulePrefix) + std::to_string(address) + ".";
        text += prefix + "type = " + Number(module.type) + "\n";
        text += prefix + "firmware = " + FirmwareText(module.firmware) + "\n";
        text += prefix + "serial = " + Number(module.serialNumber) + "\n";
        text += prefix + "name = " + Cp1252ToUtf8(module.name) + "\n";
        text += prefix + "switches = " + HexNumber(module.switchWord, 4) + "\n";
        text += prefix + "calibration-last = " + Number(module.calibrationLast) + "\n";
        // calibration-due alone is written in hex; the neighbouring numbers are written in
        // decimal.
        text += prefix + "calibration-due = " + HexNumber(module.calibrationDue, 8) + "\n";
        text += prefix + "calibration-comment = " + Cp1252ToUtf8(module.calibrationComment) + "\n";
        text += prefix + "flash-busy = " + Number(module.flashBusy) + "\n";
        text += prefix + "flash-status = " + HexNumber(module.flashStatus, 4) + "\n";
        // The stage is written as its number, which ParseModuleLine checks against Ended.
        text += prefix + "reflash-stage = " + Number(static_cast<int>(module.reflashStage)) + "\n";
        text += prefix + "reflash-bytes = " + Number(module.reflashBytes) + "\n";
        text += prefix + "reflash-version = " + FirmwareText(module.reflashVersion) + "\n";
        text += prefix + "reflash-busy-left = " + Number(module.reflashBusyLeft) + "\n";
    }
    for (const auto& [number, unit] : state.modbusUnits) {
        const std::string prefix = std::string(kModbusPrefix) + std::to_string(number) + ".";
        text += prefix + "coils = " + BitsText(unit.coils) + "\n";
        text += prefix + "contacts = " + BitsText(unit.contacts) + "\n";
        text += prefix + "inputs = " + RegistersText(unit.inputRegisters) + "\n";
        text += prefix + "holding = " + RegistersText(unit.holdingRegisters) + "\n";
    }
    for (const auto& [iconId, value] : state.remoteValues)
        text += std::string(kRemotePrefix) + std::to_string(iconId) + " = " + Hex(value) + "\n";
    // A logger whose users were all deleted says so, so that it does not
    // come back with the fresh logger's "admin".
    if (state.users.empty())
        text += std::string(kNoUsersLine) + "\n";
    for (std::size_t i = 0; i < state.runtimeMessages.size(); ++i) {
        // A line break of the text would end the setting: the file keeps a blank.
        std::string line = Cp1252ToUtf8(state.runtimeMessages[i].text);
        std::replace_if(
            line.begin(), line.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
        text += std::string(kRuntimeMessagePrefix) + std::to_string(i) + " = " + Number(state.runtimeMessages[i].time)
            + " " + line + "\n";
    }
    // The card test's texts replace the fresh bench's when listed, so an
    // empty list says so.
    if (state.testBench.cardTexts.empty())
        text += std::string(kNoCardTextsLine) + "\n";
    for (std::size_t i = 0; i < state.testBench.cardTexts.size(); ++i)
        text += std::string(kCardTextPrefix) + std::to_string(i) + " = " + OneLine(state.testBench.cardTexts[i]) + "\n";
    for (const auto& [name, user] : state.users) {
        // The user name becomes part of the setting name, and ParseUserLine's split at the last
        // dot brings back names that contain dots.
        const std::string prefix = std::string(kUserPrefix) + Cp1252ToUtf8(name) + ".";
        // 24 bytes hold "0x", 16 hex digits and the terminating zero.
        char rights[24] = {};
        std::snprintf(rights, sizeof rights, "0x%016llX", static_cast<unsigned long long>(user.rights));
        text += prefix + "password = " + Cp1252ToUtf8(user.password) + "\n";
        text += prefix + "rights = " + rights + "\n";
        text += prefix + "challenge = " + (user.challenge ? "yes" : "no") + "\n";
    }
    return text;
}

ParsedLoggerState ParseLoggerState(std::string_view text)
{
    ParsedLoggerState result;
    // Starting from Fresh gives every setting the file omits its fresh value. Items, modules and
    // Modbus units are cleared because the file lists all of them, while users and card texts stay
    // fresh unless the file lists some or says "none".
    LoggerState state = LoggerState::Fresh();
    state.items.clear();
    state.modules.clear();
    state.modbusUnits.clear();
    // Holds every name read so far, so a repeated name fails even if it is repeated in a prefixed
    // section, such as two "item.16" lines.
    std::set<std::string, std::less<>> seen;
    // usersListed and cardTextsListed become true at the first line of their kind, so the fresh
    // list is dropped only once. noUsers and noCardTexts make any later line of that kind fail.
    bool usersListed = false;
    bool noUsers = false;
    bool cardTextsListed = false;
    bool noCardTexts = false;
    // Counts every line, blank and comment lines included, so error messages point at the file's
    // own line numbers.
    int lineNumber = 0;
    // The returned result carries only the error; the state built so far is moved into the result
    // only after the last line is accepted.
    auto fail = [&](const std::string& why) {
        result.error = "line " + std::to_string(lineNumber) + ": " + why;
        return result;
    };
    while (!text.empty()) {
        ++lineNumber;
        const std::size_t end = text.find('\n');
        const std::string_view line = Trim(text.substr(0, end));
        // A last line without a line feed still counts: find gives npos, substr takes the rest,
        // and text becomes empty.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        // Only a '#' at the start of the trimmed line marks a comment; a '#' after a value belongs
        // to the value.
        if (line.empty() || line.front() == '#')
            continue;
        // The name ends at the first '=', so a value may itself contain '='.
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos)
            return fail("no '=' in \"" + std::string(line) + "\"");
        const std::string_view name = Trim(line.substr(0, equals));
        const std::string_view value = Trim(line.substr(equals + 1));
        if (!seen.insert(std::string(name)).second)
            return fail(std::string(name) + " is given twice");
        if (name.substr(0, kItemPrefix.size()) == kItemPrefix) {
            const auto key = ParseWholeInteger<std::uint8_t>(name.substr(kItemPrefix.size()));
            const auto bytes = FromHex(value);
            // The key must fit a byte and have a table entry. Bad hex, or a value longer than the
            // item, fails as a bad value.
            if (!key || !ConfigItemLength(*key))
                return fail(std::string(name) + " is not a configuration item");
            if (!bytes || !state.SetItem(*key, *bytes))
                return fail(std::string(name) + " has a bad value");
            continue;
        }
        if (name.substr(0, kUserPrefix.size()) == kUserPrefix) {
            // Users listed in the file replace the fresh logger's.
            if (noUsers)
                return fail(std::string(name) + " follows \"users = none\"");
            // The first user line drops the fresh logger's "admin", so that only the listed users
            // remain.
            if (!usersListed)
                state.users.clear();
            usersListed = true;
            if (!ParseUserLine(state, name.substr(kUserPrefix.size()), value))
                return fail(std::string(name) + " has a bad value \"" + std::string(value) + "\"");
            continue;
        }
        if (name == "users") {
            // "users = none" must be the only users line, so it fails after any user line.
            if (value != "none" || usersListed)
                return fail("users must be \"none\", and without user lines");
            state.users.clear();
            usersListed = true;
            noUsers = true;
            continue;
        }
        if (name.substr(0, kCardTextPrefix.size()) == kCardTextPrefix) {
            if (noCardTexts)
                return fail(std::string(name) + " follows \"" + std::string(kNoCardTextsLine) + "\"");
            // Card text lines replace the fresh bench's texts as a whole, on the same scheme as
            // users.
            if (!cardTextsListed)
                state.testBench.cardTexts.clear();
            cardTextsListed = true;
            if (!ParseCardTextLine(state, name.substr(kCardTextPrefix.size()), value))
                return fail(std::string(name) + " has a bad value \"" + std::string(value) + "\"");
            continue;
        }
        if (name == "bench.card-texts") {
            if (value != "none" || cardTextsListed)
                return fail("bench.card-texts must be \"none\", and without card text lines");
            state.testBench.cardTexts.clear();
            cardTextsListed = true;
            noCardTexts = true;
            continue;
        }
        if (name.substr(0, kModulePrefix.size()) == kModulePrefix) {
            if (!ParseModuleLine(state, name.substr(kModulePrefix.size()), value))
                return fail(std::string(name) + " has a bad value \"" + std::string(value) + "\"");
            continue;
        }
        if (name.substr(0, kRuntimeMessagePrefix.size()) == kRuntimeMessagePrefix) {
            if (!ParseRuntimeMessageLine(state, name.substr(kRuntimeMessagePrefix.size()), value))
                return fail(std::string(name) + " has a bad value \"" + std::string(value) + "\"");
            continue;
        }
        if (name.substr(0, kRemotePrefix.size()) == kRemotePrefix) {
            if (!ParseRemoteLine(state, name.substr(kRemotePrefix.size()), value))
                return fail(std::string(name) + " has a bad value \"" + std::string(value) + "\"");
            continue;
        }
        if (name.substr(0, kModbusPrefix.size()) == kModbusPrefix) {
            if (!ParseModbusLine(state, name.substr(kModbusPrefix.size()), value))
                return fail(std::string(name) + " has a bad value \"" + std::string(value) + "\"");
            continue;
        }
        // Any other name must match a Field name exactly. The table's names are all different, so
        // at most one entry matches.
        const Field* field = nullptr;
        for (const Field& candidate : Fields())
            if (name == candidate.name)
                field = &candidate;
        if (field == nullptr)
            return fail("unknown setting " + std::string(name));
        if (!field->parse(state, value))
            return fail(std::string(name) + " has a bad value \"" + std::string(value) + "\"");
    }
    // Reached only when every line was accepted.
    result.state = std::move(state);
    return result;
}

}  // namespace corvane
