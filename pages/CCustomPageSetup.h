#pragma once

#include "platform/Dialog.h"

#include <cstddef>
#include <cstdint>

namespace corvane {

// "Page Size": the width and height of a designed page, chosen from four
// screen sizes or typed under "Custom:". The dialog opens on the button
// whose size equals the values it is given, else on "Custom:"; the Width
// and Height edits take typing only while "Custom:" is chosen. OK reads
// both edits, each a whole number from 16 to 99999; a refused one keeps
// the dialog open. The caller reads Width and Height after OK.
class CCustomPageSetup : public Dialog {
public:
    static constexpr std::uint32_t kMinimumSide = 16;
    static constexpr std::uint32_t kMaximumSide = 99999;
    // The most characters each edit takes.
    static constexpr std::size_t kSideDigits = 5;

    CCustomPageSetup(std::uint32_t width, std::uint32_t height, Window* parent = nullptr);
    ~CCustomPageSetup() override;

    std::uint32_t Width() const { return width_; }
    std::uint32_t Height() const { return height_; }

protected:
    bool OnInitDialog() override;
    void DoDataExchange(DataExchange& exchange) override;

private:
    void OnChoice(int choice);
    void EnableSideEdits();

    std::uint32_t width_;
    std::uint32_t height_;
    int choice_ = 0;
};

}  // namespace corvane
