#pragma once

#include "shell/SettingProblem.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace corvane {

class Dialog;

// The logger keeps its configuration texts in Windows-1252; a character
// that code page has no form for would reach the logger as '?', so such a
// text is refused before it is sent.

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

// One problem for each text holding a character without a Windows-1252
// form, in the given order, naming the page, the field and the first such
// character.
std::vector<SettingProblem> FindCodePageProblems(std::string_view pageName, std::span<const PageText> texts);

// Reads the page's fields; when a text holds a character without a
// Windows-1252 form, the page comes to the front with one box of its
// problems (ShowSettingProblems) and false comes back.
bool AcceptsLoggerCodePage(Dialog& page, std::string_view pageName, std::span<const PageTextField> fields);

}  // namespace corvane
