#include "shell/CodePageCheck.h"

#include "base/Cp1252.h"
#include "platform/Dialog.h"

#include <cstdint>
#include <cstdio>
#include <optional>

namespace corvane {

namespace {

// The first control character of the UTF-8 text: a C0 control or DEL (one
// byte each) or a C1 control (U+0080 to U+009F, the two bytes C2 80 to
// C2 9F), as the bytes it spans in the text.
std::optional<std::string_view> FindControlCharacter(std::string_view text)
{
    for (std::size_t at = 0; at < text.size(); ++at) {
        const auto byte = static_cast<std::uint8_t>(text[at]);
        if (byte < 0x20 || byte == 0x7F)
            return text.substr(at, 1);
        if (byte == 0xC2 && at + 1 < text.size() && static_cast<std::uint8_t>(text[at + 1]) >= 0x80
            && static_cast<std::uint8_t>(text[at + 1]) <= 0x9F)
            return text.substr(at, 2);
    }
    return std::nullopt;
}

// A control character as the user knows it.
std::string ControlCharacterName(std::string_view found)
{
    if (found == "\t")
        return "a tab";
    if (found == "\r" || found == "\n")
        return "a line break";
    unsigned codePoint = static_cast<std::uint8_t>(found.front());
    if (found.size() == 2)
        codePoint = static_cast<std::uint8_t>(found[1]);
    char name[32];
    std::snprintf(name, sizeof name, "a control character (U+%04X)", codePoint);
    return name;
}

std::string ForeignCharacterRefusal(std::string_view foreign)
{
    return "the logger cannot store \"" + std::string(foreign)
        + "\"; use only characters of Western European text (Windows-1252).";
}

// Why the logger cannot store a text of several lines: its first character
// without a Windows-1252 form.
std::optional<std::string> FindLinesTheLoggerCannotStore(std::string_view text)
{
    if (const std::optional<std::string_view> foreign = FindCharWithoutCp1252Form(text))
        return ForeignCharacterRefusal(*foreign);
    return std::nullopt;
}

}  // namespace

std::optional<std::string> FindTextTheLoggerCannotStore(std::string_view text)
{
    const std::optional<std::string_view> control = FindControlCharacter(text);
    const std::optional<std::string_view> foreign = FindCharWithoutCp1252Form(text);
    if (foreign && (!control || foreign->data() < control->data()))
        return ForeignCharacterRefusal(*foreign);
    if (control)
        return "the logger cannot store " + ControlCharacterName(*control)
            + "; use only printable characters of Western European text (Windows-1252).";
    return std::nullopt;
}

std::vector<SettingProblem> FindCodePageProblems(std::string_view pageName, std::span<const PageText> texts)
{
    std::vector<SettingProblem> problems;
    for (const PageText& text : texts) {
        if (text.text == text.asFilled)
            continue;
        const std::optional<std::string> refusal =
            text.multiLine ? FindLinesTheLoggerCannotStore(text.text) : FindTextTheLoggerCannotStore(text.text);
        if (!refusal)
            continue;
        const std::string where = pageName.empty() ? std::string() : std::string(pageName) + " page, ";
        problems.push_back({text.field.controlId, where + std::string(text.field.label) + ": " + *refusal});
    }
    return problems;
}

bool AcceptsTypedTexts(Dialog& dialog, std::string_view pageName, std::span<const PageText> texts)
{
    const std::vector<SettingProblem> problems = FindCodePageProblems(pageName, texts);
    ShowSettingProblems(dialog, problems);
    return problems.empty();
}

}  // namespace corvane
