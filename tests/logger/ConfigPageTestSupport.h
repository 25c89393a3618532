#pragma once

// What the tests of the configuration sheet's pages share: a context read
// from a simulated logger's items, and a sheet holding the page under test
// with a second page to leave it for.

#include "ConfigTestContext.h"
#include "PlatformTestSupport.h"

#include "loggersim/LoggerState.h"
#include "platform/ButtonControl.h"
#include "platform/PropertySheet.h"

#include <memory>
#include <vector>

namespace corvane::test {

// Fills the context as reading the logger's items fills the sheet: each
// item of the image's key table that the logger has, the identification
// block (76) and the hardware type byte (91) into the connection.
inline void LoadLoggerItems(ConfigTestContext& context, const LoggerState& state)
{
    for (const ConfigKeyField& field : ConfigImage::KeyTable())
        if (const auto value = state.Item(field.key))
            context.image.StoreValue(field.key, *value);
    if (const auto identification = state.Item(76))
        context.connection.SetLoggerIdBytes(*identification);
    if (const auto type = state.Item(91); type && !type->empty())
        context.connection.SetLoggerCapabilityByte((*type)[0]);
}

inline std::vector<std::uint8_t> ItemBytes(const ConfigImage& image, std::uint8_t key)
{
    const auto field = image.GetItemField(key);
    return {field.begin(), field.end()};
}

inline constexpr std::array kOtherPageControls = {
    ControlTemplate{ControlKind::Static, kIdStatic, "Another page", {12, 12, 200, 20}},
};
inline constexpr DialogTemplate kOtherPage{9001, "Other", 540, 472, kOtherPageControls};

// The page of type Page on a sheet of its own over a context read from a
// simulated logger (a fresh one unless the test changes `logger` first).
template <class Page> class ConfigPageTest : public PlatformTest {
protected:
    ConfigPageTest() : logger(LoggerState::Fresh()) {}
    ~ConfigPageTest() override { sheet.reset(); }

    // Reads the logger into the context, loads the page and opens the sheet on it.
    void Open()
    {
        sheet.reset();
        context = std::make_unique<ConfigTestContext>();
        LoadLoggerItems(*context, logger);
        sheet = std::make_unique<PropertySheet>("Logger Configuration");
        page = &sheet->AddPage(std::make_unique<Page>(*context));
        sheet->AddPage(std::make_unique<PropertyPage>(kOtherPage));
        page->LoadFromConfig();
        ASSERT_TRUE(sheet->Create());
        ASSERT_EQ(sheet->GetActivePage(), page);
    }

    ConfigImage& Image() { return context->image; }
    std::string Text(int id) const { return page->GetControl(id)->GetText(); }
    void Type(int id, std::string_view text) { page->GetControl(id)->SetText(text); }
    bool Checked(int id) const { return page->template GetControlAs<ButtonControl>(id)->GetCheck() != 0; }
    void Click(int id) { page->template GetControlAs<ButtonControl>(id)->Click(); }
    bool Shown(int id) const { return page->GetControl(id)->IsVisible(); }
    bool Enabled(int id) const { return page->GetControl(id)->IsEnabled(); }
    // The texts of the boxes shown since the last call.
    std::vector<std::string> TakeBoxTexts()
    {
        std::vector<std::string> texts;
        for (const MessageBoxRequest& box : Prompts().messageBoxes)
            texts.push_back(box.text);
        Prompts().messageBoxes.clear();
        return texts;
    }

    LoggerState logger;
    std::unique_ptr<ConfigTestContext> context;
    std::unique_ptr<PropertySheet> sheet;
    Page* page = nullptr;
};

}  // namespace corvane::test
