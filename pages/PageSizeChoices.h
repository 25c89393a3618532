#pragma once

#include <cstdint>
#include <optional>

namespace corvane {

// The size buttons of the "Page Size" dialog by their place in the radio
// group: four screen sizes, then "Custom:", which takes what is typed.
inline constexpr int kPageSizeChoiceCount = 5;
inline constexpr int kCustomPageSizeChoice = 4;

struct PagePixelSize {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    friend bool operator==(const PagePixelSize&, const PagePixelSize&) = default;
};

// The button that shows a page of this size: the screen size equal to it,
// else "Custom:".
int PageSizeChoiceFor(PagePixelSize size);

// The size a button sets; none for "Custom:" (it keeps the numbers) and
// for a place outside the group.
std::optional<PagePixelSize> PageSizeOfChoice(int choice);

}  // namespace corvane
