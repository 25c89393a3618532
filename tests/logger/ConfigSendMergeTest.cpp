#include "logger/ConfigSendMerge.h"

#include "logger/ConfigImage.h"
#include "logger/ConfigSendReport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace corvane::test {
namespace config_send_merge_test {
namespace {

// The four images a send decides from, all starting as one read: what the
// pages pack from their loaded values, from the user's values, the image
// as read, and what the check read returned.
struct Images {
    ConfigImage asLoaded;
    ConfigImage user;
    ConfigImage asRead;
    ConfigImage now;
    std::bitset<256> returned;

    Images()
    {
        for (ConfigImage* image : {&asLoaded, &user, &asRead, &now}) {
            image->SetText(17, 0, 22, "Boiler house");
            image->SetU32(64, 12, 0x08080808);
            image->SetText(79, 0, 64, "smtp.example.com");
        }
        for (const ConfigKeyField& field : ConfigImage::KeyTable())
            returned.set(field.key);
    }
};

// Each item goes with the user's value when changed in this window, with
// the logger's value of the check read when not, and with the user's image
// when the check read did not return it; an item changed on both sides is
// named as overwritten.
TEST(ConfigSendMergeTest, EachItemGoesWithTheUsersValueOnlyWhenChangedInThisWindow)
{
    struct Case {
        const char* what;
        std::function<void(Images&)> edit;
        std::string unitNameSent;
        std::uint32_t dnsSent;
        std::string mailServerSent;
        std::vector<std::uint8_t> overwritten;
    };
    const Case cases[] = {
        {"nothing changed anywhere", [](Images&) {}, "Boiler house", 0x08080808, "smtp.example.com", {}},
        {"another program changed the unit name", [](Images& i) { i.now.SetText(17, 0, 22, "Second Window"); },
            "Second Window", 0x08080808, "smtp.example.com", {}},
        {"this window changed the name server, another the unit name",
            [](Images& i) {
                i.user.SetU32(64, 12, 0x01010101);
                i.now.SetText(17, 0, 22, "Second Window");
            },
            "Second Window", 0x01010101, "smtp.example.com", {}},
        {"both changed the name server's item",
            [](Images& i) {
                i.user.SetU32(64, 12, 0x01010101);
                i.now.SetU32(64, 16, 0x09090909);
            },
            "Boiler house", 0x01010101, "smtp.example.com", {64}},
        {"both changed the unit name to one value",
            [](Images& i) {
                i.user.SetText(17, 0, 22, "Pump house");
                i.now.SetText(17, 0, 22, "Pump house");
            },
            "Pump house", 0x08080808, "smtp.example.com", {17}},
        {"the check read did not return a changed item",
            [](Images& i) {
                i.user.SetText(17, 0, 22, "Pump house");
                i.returned.reset(17);
            },
            "Pump house", 0x08080808, "smtp.example.com", {}},
        {"the check read did not return an unchanged item",
            [](Images& i) {
                i.now.SetText(17, 0, 22, "Second Window");
                i.returned.reset(17);
            },
            "Boiler house", 0x08080808, "smtp.example.com", {}},
        // The page rewrote the bytes after the text's NUL both ways: no change.
        {"a text packed afresh over bytes left after its NUL",
            [](Images& i) {
                const std::vector<std::uint8_t> read{'B', 'o', 'i', 'l', 'e', 'r', 0, 'x', 'y'};
                (void)i.asRead.StoreValue(17, read);
                i.now.SetText(17, 0, 22, "Second Window");
            },
            "Second Window", 0x08080808, "smtp.example.com", {}},
        // A server name goes as its text and NUL: what lies after is no change.
        {"a server name changed only after its NUL",
            [](Images& i) {
                i.user.SetU8(79, 40, 'z');
                i.now.SetText(79, 0, 64, "mail.example.org");
            },
            "Boiler house", 0x08080808, "mail.example.org", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Images images;
        c.edit(images);
        const ConfigSendPlan plan
            = ConfigSendMerge::Decide(images.asLoaded, images.user, images.asRead, images.now, images.returned);
        EXPECT_EQ(plan.send.Text(17, 0, 22), c.unitNameSent);
        EXPECT_EQ(plan.send.U32(64, 12), c.dnsSent);
        EXPECT_EQ(plan.send.Text(79, 0, 64), c.mailServerSent);
        EXPECT_EQ(plan.overwritten, c.overwritten);
        // What the logger held: the check read's value where it returned one.
        EXPECT_EQ(
            plan.loggerBefore.Text(17, 0, 22), (images.returned.test(17) ? images.now : images.asRead).Text(17, 0, 22));
    }
}

// The box names the settings another program changed in the items the
// send went over, by page and field, pages in the sheet's order.
TEST(ConfigSendMergeTest, TheOverwrittenSettingsAreNamedByPageAndField)
{
    ConfigImage asRead;
    ConfigImage loggerBefore;
    loggerBefore.SetU32(64, 16, 0x09090909);
    loggerBefore.SetText(17, 0, 22, "Second Window");
    loggerBefore.SetU8(41, 2, 7);
    const std::vector<std::uint8_t> keys{17, 41, 64};
    const std::vector<ConfigSettingName> names = ConfigSendReport::ChangedSettings(asRead, loggerBefore, keys);
    const std::vector<ConfigSettingName> expected{
        {"System", "Unit Name"}, {"Other items", "configuration item 41"}, {"Network", "DNS Secondary"}};
    EXPECT_EQ(names, expected);
    const std::string text = ConfigSendReport::OverwrittenText(names);
    EXPECT_NE(text.find("another program changed these settings"), std::string::npos) << text;
    EXPECT_NE(text.find(":\n    System: Unit Name\n    Network: DNS Secondary\n    Other items: configuration item 41"),
        std::string::npos)
        << text;
}

}  // namespace
}  // namespace config_send_merge_test
}  // namespace corvane::test
