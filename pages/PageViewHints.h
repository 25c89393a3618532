#pragma once

namespace corvane {

// Update hints of the page designers' views.
namespace page_hint {
inline constexpr int kScrollReset = 100;       // scroll to the origin, scroll sizes = page size
inline constexpr int kLoadText = 101;          // empty the page and load the page text given (a std::string)
inline constexpr int kCacheBackgroundHidden = 102;  // hide the background, then as kCacheBackground
inline constexpr int kCacheBackground = 103;   // background and pictures from the net cache folder
}  // namespace page_hint

}  // namespace corvane
