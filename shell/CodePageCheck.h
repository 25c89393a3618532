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

// A text field of a dialog or configuration page: its control and the
// label the dialog shows for it.
struct PageTextField {
    int controlId = 0;
    std::string_view label;
};

// A field's text as the user left it, and the text the dialog put in it
// when it was filled (from the logger's last read or a stored net). A text
// left as it was filled passes: what the logger already holds never blocks
// the user, only what the user typed or pasted is judged. A field of
// several lines (a message body, a note) keeps its line breaks and other
// control characters as its own text, so only a character without a
// Windows-1252 form is refused there.
struct PageText {
    PageTextField field;
    std::string text;
    std::string asFilled;
    bool multiLine = false;
};

// One problem for each changed text the logger cannot store, in the given
// order, naming the page ("System page, Unit Name: ..."; the field alone
// when pageName is empty), the field and the first character it cannot
// store (FindTextTheLoggerCannotStore; in a field of several lines the
// first character without a Windows-1252 form).
std::vector<SettingProblem> FindCodePageProblems(std::string_view pageName, std::span<const PageText> texts);

// The check every dialog that sends or stores a typed text for the logger
// runs on its OK or Send, before anything is stored or sent: when a changed
// text holds a character the logger cannot store, one box names the field
// (ShowSettingProblems: the page to the front, the field focused with its
// text selected) and false comes back, so the dialog stays open and
// changes nothing.
bool AcceptsTypedTexts(Dialog& dialog, std::string_view pageName, std::span<const PageText> texts);

}  // namespace corvane
