#pragma once

#include "shell/SettingProblem.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace corvane {

class Dialog;

// The logger keeps its configuration texts in Windows-1252; a character
// that code page has no form for would reach the logger as '?', and a
// control character (a pasted tab or line break) would be kept and split
// the text where the logger's files hold it (a tab makes two cells of a
// tab-separated file's header), so such a text is refused before it is
// sent.

// Why the logger cannot store the text, for the words after a field's
// name: its first control character (a tab, a line break or another C0 or
// C1 control, DEL too) or character without a Windows-1252 form ("the
// logger cannot store a tab; ..."). nullopt when it can store every
// character.
std::optional<std::string> FindTextTheLoggerCannotStore(std::string_view text);

// A text field of a configuration page: its control and the label the page
// shows for it.
struct PageTextField {
    int controlId = 0;
    std::string_view label;
};

// A field's text as the user left it.
struct PageText {
    PageTextField field;
    std::string text;
};

// One problem for each text the logger cannot store, in the given order,
// naming the page, the field and the first character it cannot store
// (FindTextTheLoggerCannotStore).
std::vector<SettingProblem> FindCodePageProblems(std::string_view pageName, std::span<const PageText> texts);

// Reads the page's fields; when a text holds a character the logger cannot
// store, the page comes to the front with one box of its problems
// (ShowSettingProblems) and false comes back.
bool AcceptsLoggerCodePage(Dialog& page, std::string_view pageName, std::span<const PageTextField> fields);

}  // namespace corvane
