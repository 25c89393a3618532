/*
 * Converts between a page's pixel size and the dialog's size button, using one table of four
 * screen sizes whose index is the button's place.
 */
#include "pages/PageSizeChoices.h"

#include <array>
#include <cstddef>

namespace corvane {

namespace {

constexpr std::array<PagePixelSize, kCustomPageSizeChoice> kScreenSizes = {{
    {640, 480},
    {800, 600},
    {1024, 768},
    {1280, 1024},
}};

}  // namespace

int PageSizeChoiceFor(PagePixelSize size)
{
    // Example: {800, 600} gives 1, while {800, 601} matches none and gives kCustomPageSizeChoice.
    for (std::size_t i = 0; i < kScreenSizes.size(); ++i)
        if (kScreenSizes[i] == size)
            return static_cast<int>(i);
    return kCustomPageSizeChoice;
}

std::optional<PagePixelSize> PageSizeOfChoice(int choice)
{
    if (choice < 0 || choice >= kCustomPageSizeChoice)
        return std::nullopt;
    return kScreenSizes[static_cast<std::size_t>(choice)];
}

}  // namespace corvane
