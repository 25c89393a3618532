/*
 * Tests that the network page shows a logger's stored addresses and wireless settings, then
 * checks, refuses or packs what the user edits back into the config image. The fixture puts
 * crafted copies of items 64 (addresses and DHCP flag) and 65 (wireless) into the simulated logger
 * before each test opens the page, so each expected image is built by editing those same helpers.
 * The hardware type decides whether the wireless controls are shown and whether item 65 is checked
 * and written. Validation runs when leaving the page, when packing and through ValidateValues, and
 * a refused check leaves the image unchanged.
 */
#include "logger/CNetworkPage.h"

#include "ConfigPageTestSupport.h"
#include "TestOutput.h"

#include "platform/ComboBoxControl.h"
#include "res/SysConfigIds.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace corvane {
namespace c_network_page_test {
namespace {

// Each array lists one address's four edits in segment order, so index 0 is segment 1; Address and
// TypeAddress rely on that order.
constexpr std::array kIpEdits{
    res::kIdcNetIpAddress1, res::kIdcNetIpAddress2, res::kIdcNetIpAddress3, res::kIdcNetIpAddress4};
constexpr std::array kMaskEdits{res::kIdcNetMask1, res::kIdcNetMask2, res::kIdcNetMask3, res::kIdcNetMask4};
constexpr std::array kGatewayEdits{
    res::kIdcNetGateway1, res::kIdcNetGateway2, res::kIdcNetGateway3, res::kIdcNetGateway4};
constexpr std::array kPrimaryEdits{
    res::kIdcNetPrimaryDns1, res::kIdcNetPrimaryDns2, res::kIdcNetPrimaryDns3, res::kIdcNetPrimaryDns4};
constexpr std::array kSecondaryEdits{
    res::kIdcNetSecondaryDns1, res::kIdcNetSecondaryDns2, res::kIdcNetSecondaryDns3, res::kIdcNetSecondaryDns4};
// The ten controls that the wired test expects hidden and the hardware type 2 test expects shown.
constexpr std::array kWirelessControls{res::kIdcNetStandby, res::kIdcNetWifiGroup, res::kIdcNetSsidLabel,
    res::kIdcNetSsid, res::kIdcNetPskLabel, res::kIdcNetPsk, res::kIdcNetChannelLabel, res::kIdcNetChannel,
    res::kIdcNetTxPowerLabel, res::kIdcNetTxPower};

// Item 64 of a logger with a fixed address 192.168.1.10/24 and a text
// behind the flag that the page keeps.
std::vector<std::uint8_t> FixedAddressItem()
{
    std::vector<std::uint8_t> item(72, 0);
    // Five addresses and then the flag word, one 32-bit word each, filling bytes 0 to 23.
    const std::array<std::uint32_t, 6> words{0xC0A8010A, 0xFFFFFF00, 0xC0A80101, 0x08080808, 0x08080404, 1};
    // Least significant byte first: 0xC0A8010A is stored as 0A 01 A8 C0, so byte 0 holds segment 4
    // (10) and byte 3 holds segment 1 (192).
    for (std::size_t w = 0; w < words.size(); ++w)
        for (std::size_t b = 0; b < 4; ++b)
            item[4 * w + b] = static_cast<std::uint8_t>(words[w] >> (8 * b));
    // Bytes 24 to 71 get letters, starting with 'y' at byte 24 (24 % 26 = 24), so any write past
    // the flag shows up as a changed letter.
    for (std::size_t i = 24; i < item.size(); ++i)
        item[i] = static_cast<std::uint8_t>('a' + i % 26);
    return item;
}

// Item 65 with every byte marked, then standby on, channel 6, low power,
// an SSID and a key.
std::vector<std::uint8_t> WirelessItem()
{
    // 0xEE marks the bytes the page must not touch: bytes 1, 3 to 5 and 7 keep it after the three
    // settings below are set.
    std::vector<std::uint8_t> item(72, 0xEE);
    item[0] = 1;
    item[2] = 6;
    item[6] = 3;
    const std::string ssid = "Works WLAN";
    const std::string psk = "secret key";
    // Bytes 8 to 71 are cleared, so the SSID written at 8 and the key written at 40 are both
    // followed by zero bytes.
    std::fill(item.begin() + 8, item.end(), std::uint8_t{0});
    std::copy(ssid.begin(), ssid.end(), item.begin() + 8);
    std::copy(psk.begin(), psk.end(), item.begin() + 40);
    return item;
}

class NetworkPage : public test::ConfigPageTest<CNetworkPage> {
protected:
    // Runs before each test body, so a test may still change these items or the hardware type
    // before calling Open.
    NetworkPage()
    {
        logger.items[64] = FixedAddressItem();
        logger.items[65] = WirelessItem();
    }
    std::string Address(const std::array<int, 4>& edits) const
    {
        return Text(edits[0]) + "." + Text(edits[1]) + "." + Text(edits[2]) + "." + Text(edits[3]);
    }
    void TypeAddress(const std::array<int, 4>& edits, const std::array<const char*, 4>& segments)
    {
        for (std::size_t i = 0; i < edits.size(); ++i)
            Type(edits[i], segments[i]);
    }
    // Dereferences without a check, so the id must name a combo box that the page has created.
    ComboBoxControl& Combo(int id) const { return *page->GetControlAs<ComboBoxControl>(id); }
};

TEST_F(NetworkPage, WiredLoggerShowsItsAddressesAndNoWirelessControls)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    EXPECT_EQ(Address(kIpEdits), "192.168.1.10");
    EXPECT_EQ(Address(kMaskEdits), "255.255.255.0");
    EXPECT_EQ(Address(kGatewayEdits), "192.168.1.1");
    EXPECT_EQ(Address(kPrimaryEdits), "8.8.8.8");
    EXPECT_EQ(Address(kSecondaryEdits), "8.8.4.4");
    // Flag byte 20 is 1 in the fixture item, and that leaves the DHCP box clear.
    EXPECT_FALSE(Checked(res::kIdcNetDhcp)) << "a fixed address";
    for (const int id : kWirelessControls)
        EXPECT_FALSE(Shown(id)) << id;
    EXPECT_TRUE(page->SaveImage(test::OutputFile("network-page-wired.png").string()));
}

TEST_F(NetworkPage, WifiLoggerShowsItsWirelessNetwork)
{
    // Hardware type 2 is the value that shows the wireless controls and loads item 65 into them.
    logger.hardwareType = 2;
    ASSERT_NO_FATAL_FAILURE(Open());
    for (const int id : kWirelessControls)
        EXPECT_TRUE(Shown(id)) << id;
    EXPECT_TRUE(Checked(res::kIdcNetStandby));
    EXPECT_EQ(Text(res::kIdcNetSsid), "Works WLAN");
    EXPECT_EQ(Text(res::kIdcNetPsk), "secret key");
    // The stored channel byte is used directly as the list index, so byte 6 selects entry 6.
    ASSERT_EQ(Combo(res::kIdcNetChannel).GetCount(), 12);
    EXPECT_EQ(Combo(res::kIdcNetChannel).GetLBText(0), "Scan");
    EXPECT_EQ(Combo(res::kIdcNetChannel).GetLBText(10), "Chan 10");
    EXPECT_EQ(Combo(res::kIdcNetChannel).GetLBText(11), "Chan11");
    EXPECT_EQ(Combo(res::kIdcNetChannel).GetCurSel(), 6);
    ASSERT_EQ(Combo(res::kIdcNetTxPower).GetCount(), 4);
    EXPECT_EQ(Combo(res::kIdcNetTxPower).GetLBText(0), "Max Power");
    // Transmit power works the same way: byte 6 holds 3, which selects entry 3, "Low Power".
    EXPECT_EQ(Combo(res::kIdcNetTxPower).GetCurSel(), 3);
    EXPECT_EQ(Combo(res::kIdcNetTxPower).GetText(), "Low Power");
    EXPECT_TRUE(page->SaveImage(test::OutputFile("network-page-wifi.png").string()));
}

TEST_F(NetworkPage, PacksAddressesMostSignificantSegmentFirstAndTheDhcpFlag)
{
    struct Case {
        bool clickDhcp;
        std::uint8_t flag;
    };
    // The logger has a fixed address: clicking DHCP once turns it on.
    for (const Case c : {Case{true, 0}, Case{false, 1}}) {
        SCOPED_TRACE(c.clickDhcp);
        ASSERT_NO_FATAL_FAILURE(Open());
        // Item 65 is captured right after loading, so the later comparison shows that a wired pack
        // leaves it exactly as read.
        const std::vector<std::uint8_t> wireless = test::ItemBytes(Image(), 65);
        TypeAddress(kIpEdits, {"10", "1", "2", "200"});
        TypeAddress(kSecondaryEdits, {"0", "0", "0", "0"});
        if (c.clickDhcp)
            Click(res::kIdcNetDhcp);
        ASSERT_TRUE(page->ValidateValues());
        page->PackIntoConfig();
        std::vector<std::uint8_t> expected = FixedAddressItem();
        const std::vector<std::uint8_t> ip{200, 2, 1, 10};
        std::copy(ip.begin(), ip.end(), expected.begin());
        std::fill_n(expected.begin() + 16, 4, std::uint8_t{0});
        expected[20] = c.flag;
        EXPECT_EQ(test::ItemBytes(Image(), 64), expected) << "the text behind the flag stays as read";
        EXPECT_EQ(test::ItemBytes(Image(), 65), wireless) << "a wired logger's wireless item stays as read";
        // A successful check and pack must show no message box.
        EXPECT_TRUE(TakeBoxTexts().empty());
    }
}

TEST_F(NetworkPage, WifiTextsTheLoggersCodePageCannotHoldAreRefused)
{
    struct Case {
        std::uint8_t hardwareType;
        std::string ssid;
        std::string psk;
        std::vector<std::string> boxes;
    };
    // A character that the page reports the logger cannot store.
    const std::string omega = "\xCE\xA9";
    // Text the code page can hold passes; one field it cannot hold gives a single message; two are
    // collected under "Correct these settings:" in SSID then PSK order; a wired logger skips the
    // check.
    const std::vector<Case> cases{
        {2, "Caf\xC3\xA9 \xE2\x82\xAC", "cl\xC3\xA9", {}},
        {2, "Net " + omega, "key",
            {"Network page, SSID: the logger cannot store \"" + omega
                + "\"; use only characters of Western European text (Windows-1252)."}},
        {2, "Net " + omega,
            "\xC5\x81"
            "ock",
            {"Correct these settings:\n"
             "\n- Network page, SSID: the logger cannot store \""
                + omega
                + "\"; use only characters of Western European text (Windows-1252)."
                  "\n- Network page, PSK: the logger cannot store \"\xC5\x81\"; use only characters of Western "
                  "European text (Windows-1252)."}},
        // A wired logger's wireless item is not sent.
        {1, "Net " + omega, "key", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ssid + " | " + c.psk);
        logger.hardwareType = c.hardwareType;
        ASSERT_NO_FATAL_FAILURE(Open());
        Type(res::kIdcNetSsid, c.ssid);
        Type(res::kIdcNetPsk, c.psk);
        // ValidateValues must return true exactly when no message is expected.
        EXPECT_EQ(page->ValidateValues(), c.boxes.empty());
        EXPECT_EQ(TakeBoxTexts(), c.boxes);
    }
}

TEST_F(NetworkPage, WifiLoggerPacksItsWirelessValues)
{
    logger.hardwareType = 2;
    ASSERT_NO_FATAL_FAILURE(Open());
    // Standby was read as 1, so one click clears it and packs 0 into byte 0.
    Click(res::kIdcNetStandby);
    // Entry 11 packs as channel byte 11, the last entry of the twelve.
    Combo(res::kIdcNetChannel).SetCurSel(11);
    Combo(res::kIdcNetTxPower).SetCurSel(0);
    Type(res::kIdcNetSsid, "Plant floor");
    // A 31-character key fills bytes 40 to 70, and byte 71 stays zero.
    Type(res::kIdcNetPsk, std::string(31, 'k'));
    page->PackIntoConfig();
    std::vector<std::uint8_t> expected = WirelessItem();
    expected[0] = 0;
    expected[2] = 11;
    expected[6] = 0;
    std::fill(expected.begin() + 8, expected.end(), std::uint8_t{0});
    const std::string ssid = "Plant floor";
    std::copy(ssid.begin(), ssid.end(), expected.begin() + 8);
    std::fill_n(expected.begin() + 40, 31, std::uint8_t{'k'});
    EXPECT_EQ(test::ItemBytes(Image(), 65), expected) << "bytes 1, 3 to 5 and 7 stay as read";
}

TEST_F(NetworkPage, ChoiceBeyondTheListSelectsNothingAndIsKept)
{
    logger.hardwareType = 2;
    // Channel 40 and power 200 lie beyond both lists.
    logger.items[65][2] = 40;
    logger.items[65][6] = 200;
    ASSERT_NO_FATAL_FAILURE(Open());
    EXPECT_EQ(Combo(res::kIdcNetChannel).GetCurSel(), -1);
    EXPECT_EQ(Combo(res::kIdcNetTxPower).GetCurSel(), -1);
    // With no selection, packing keeps the stored bytes instead of writing -1.
    page->PackIntoConfig();
    EXPECT_EQ(Image().U8(65, 2), 40);
    EXPECT_EQ(Image().U8(65, 6), 200);
    // Once an entry is chosen, its index is written: entry 2 packs as 2.
    Combo(res::kIdcNetTxPower).SetCurSel(2);
    page->PackIntoConfig();
    EXPECT_EQ(Image().U8(65, 6), 2);
}

TEST_F(NetworkPage, BadSegmentsAreEachReportedInOrderAndSetToZero)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    const std::vector<std::uint8_t> before = test::ItemBytes(Image(), 64);
    // Three segments out of range; the mask's 255 sits at the upper bound and must pass.
    Type(kIpEdits[0], "256");
    Type(kGatewayEdits[1], "999");
    Type(kPrimaryEdits[3], "300");
    Type(kMaskEdits[3], "255");
    // Switching pages runs the check, and a failure keeps this page active.
    EXPECT_FALSE(sheet->SetActivePage(1)) << "the page cannot be left";
    // Messages come in the page's checking order, primary server first, not in the order the
    // values were typed.
    const std::vector<std::string> expected{
        "Primary Server segment 4 must be between 0 and 255",
        "IP Address segment 1 must be between 0 and 255",
        "Gateway segment 2 must be between 0 and 255",
    };
    for (const MessageBoxRequest& box : Prompts().messageBoxes)
        EXPECT_EQ(box.caption, "Configuration Error");
    EXPECT_EQ(TakeBoxTexts(), expected);
    // Each refused segment is reset to 0 in its edit, while the other segments keep their values.
    EXPECT_EQ(Address(kIpEdits), "0.168.1.10");
    EXPECT_EQ(Address(kGatewayEdits), "192.0.1.1");
    EXPECT_EQ(Address(kPrimaryEdits), "8.8.8.0");
    EXPECT_EQ(test::ItemBytes(Image(), 64), before) << "nothing is written while checking";

    Type(kIpEdits[0], "256");
    // Packing runs the same check, shows the one message again and leaves item 64 unchanged.
    page->PackIntoConfig();
    EXPECT_EQ(TakeBoxTexts(), std::vector<std::string>{"IP Address segment 1 must be between 0 and 255"});
    EXPECT_EQ(test::ItemBytes(Image(), 64), before) << "a refused pack writes nothing";

    // Once every segment is in range, the page can be left and no message is shown.
    Type(kIpEdits[0], "172");
    EXPECT_TRUE(sheet->SetActivePage(1));
    EXPECT_TRUE(TakeBoxTexts().empty());
}

TEST_F(NetworkPage, ValidationOfAPageNeverBuiltAcceptsTheImage)
{
    // A context of its own, so this page is loaded and checked without ever being created as a
    // window.
    test::ConfigTestContext unshown;
    test::LoadLoggerItems(unshown, logger);
    CNetworkPage never(unshown);
    never.LoadFromConfig();
    EXPECT_TRUE(never.ValidateValues());
    EXPECT_TRUE(Prompts().messageBoxes.empty());
}

}  // namespace
}  // namespace c_network_page_test
}  // namespace corvane
