#pragma once

#include <span>
#include <string>
#include <string_view>

namespace corvane {

class Dialog;

// One value of a page that cannot be used: the control that holds it and a
// text that names the field and the rule it breaks.
struct SettingProblem {
    int controlId = 0;
    std::string text;

    bool operator==(const SettingProblem&) const = default;
};

// The caption of the box that lists a page's problems.
inline constexpr std::string_view kSettingProblemsCaption = "Configuration Error";

// One text for all of a page's problems: a single problem's own text, or a
// heading with one line per problem.
std::string SettingProblemsText(std::span<const SettingProblem> problems);

// Tells the user of a page's problems at once: a property page comes to the
// front of its sheet, one box (caption given, warning icon) lists the
// problems, and the first problem's control takes the focus with its text
// selected. Nothing when there is no problem.
void ShowSettingProblems(
    Dialog& page, std::span<const SettingProblem> problems, std::string_view caption = kSettingProblemsCaption);

}  // namespace corvane
