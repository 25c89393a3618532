/*
 * Moves the Network page's values between the image's IPv4 and wireless items. Read fills every
 * field from both items. WriteAddresses and WriteWireless each write only their own item, so one
 * can be stored without touching the other. Texts go between UTF-8 and Windows-1252 on the way.
 */
#include "logger/NetworkSettings.h"

#include "base/Cp1252.h"
#include "logger/ConfigImage.h"

#include <algorithm>

namespace corvane {

namespace {

constexpr std::size_t kStaticFlagOffset = 20;
constexpr std::size_t kStandbyOffset = 0;
constexpr std::size_t kChannelOffset = 2;
constexpr std::size_t kTxPowerOffset = 6;
constexpr std::size_t kSsidOffset = 8;
constexpr std::size_t kPskOffset = 40;
constexpr std::size_t kWirelessTextSize = 32;

// Each address is a 4-byte field from the start of item 64. For example, kGateway (2) lands at
// offset 8 and kSecondaryServer (4) at 16, just before the flag at 20.
constexpr std::size_t AddressOffset(std::size_t address) { return address * 4; }

}  // namespace

NetworkSettings NetworkSettings::Read(const ConfigImage& image)
{
    NetworkSettings settings;
    for (std::size_t a = 0; a < kAddressCount; ++a)
        settings.addresses[a] = SplitIpv4(image.U32(kIpv4Key, AddressOffset(a)));
    // Any nonzero flag reads as a static address, so DHCP only when the flag is exactly 0.
    settings.dhcp = image.U32(kIpv4Key, kStaticFlagOffset) == 0;
    const auto ipv4 = image.GetItemField(kIpv4Key);
    // The 48 bytes are copied raw, with no text conversion, so WriteAddresses can return them
    // unchanged.
    std::copy_n(ipv4.subspan(kHostTextOffset, kHostTextSize).begin(), kHostTextSize, settings.hostText.begin());
    settings.standby = image.U8(kWirelessKey, kStandbyOffset) != 0;
    settings.channel = image.U8(kWirelessKey, kChannelOffset);
    settings.txPower = image.U8(kWirelessKey, kTxPowerOffset);
    settings.ssid = Cp1252ToUtf8(image.Text(kWirelessKey, kSsidOffset, kWirelessTextLimit));
    settings.psk = Cp1252ToUtf8(image.Text(kWirelessKey, kPskOffset, kWirelessTextLimit));
    return settings;
}

void NetworkSettings::WriteAddresses(ConfigImage& image) const
{
    for (std::size_t a = 0; a < kAddressCount; ++a)
        image.SetU32(kIpv4Key, AddressOffset(a), JoinIpv4(addresses[a]));
    image.SetU32(kIpv4Key, kStaticFlagOffset, dhcp ? 0u : 1u);
    const auto ipv4 = image.GetItemField(kIpv4Key);
    std::copy(hostText.begin(), hostText.end(), ipv4.subspan(kHostTextOffset, kHostTextSize).begin());
}

void NetworkSettings::WriteWireless(ConfigImage& image) const
{
    image.SetU8(kWirelessKey, kStandbyOffset, standby ? 1 : 0);
    image.SetU8(kWirelessKey, kChannelOffset, channel);
    image.SetU8(kWirelessKey, kTxPowerOffset, txPower);
    // The UTF-8 text is cut to 31 Windows-1252 bytes, and SetText gets the whole 32-byte field.
    image.SetText(kWirelessKey, kSsidOffset, kWirelessTextSize, Utf8ToCp1252(ssid, kWirelessTextLimit));
    image.SetText(kWirelessKey, kPskOffset, kWirelessTextSize, Utf8ToCp1252(psk, kWirelessTextLimit));
}

}  // namespace corvane
