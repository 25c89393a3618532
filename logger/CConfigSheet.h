#pragma once

#include "logger/ConfigImage.h"
#include "logger/ConfigModbusSettings.h"
#include "logger/ConfigSheetContext.h"
#include "platform/PropertySheet.h"

#include <bitset>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace corvane {

class CCfgCommPage;
class CConfigPage;
class CFrontPanelCfgPage;
class CModbusPage;
class CNetworkPage;
class CSysConfigPage;
class ConfigDialogServices;

// The logger configuration sheet, made as a child of its dialog. It holds
// the configuration image that its pages edit and, in page order, the
// System page, the Communications and Network pages (only for a logger
// with a network interface, as the hardware type byte says when the sheet
// is made), the Front panel page and, once added, the Modbus page over
// the image's Modbus item. It is the pages' shared context.
class CConfigSheet final : public PropertySheet, public ConfigSheetContext {
public:
    // Sent to the sheet's pages once the image holds a complete read.
    static constexpr MessageId kReadCompleteMessage = 0x8002;

    explicit CConfigSheet(ConfigDialogServices& services, Window* parent = nullptr);
    ~CConfigSheet() override;

    // ConfigSheetContext.
    ConfigImage& Image() override { return image_; }
    CConnectionDetails& Connection() override;
    LoggerModel Model() const override;
    StatusSink& Status() override;
    void WriteDiagnosticLine(std::string_view line) override;
    AdvisorySuppressions& Advisories() override;
    void ItemByteSentAtOnce(std::uint8_t key, std::size_t offset, std::uint8_t value) override;

    // The image as the logger holds it: taken when a read is complete, and
    // kept up with the items a page sends at once. A send tells the items
    // another program changed since the read against it.
    void HoldImage();
    const ConfigImage& HeldImage() const { return held_; }
    // What the pages would pack had the user changed nothing since the
    // read: the held image, with each page that has been displayed packing
    // the values it loaded through its own rewriting (and through that of
    // each server settings window closed with OK); a byte a page sent at
    // once stays as sent. A send counts an item as changed in this window
    // when SavePages packs it otherwise.
    ConfigImage PackedAsLoaded() const;
    // The items a displayed page set whole (CConfigPage::MarkItemsSetWhole).
    std::bitset<256> ItemsSetWhole() const;
    // A send wrote every item: the logger holds sent, and the pages' pack
    // then, packed, is what counts as unchanged from now on.
    void Sent(const ConfigImage& sent, const ConfigImage& packed);

    // The key's field in the image; empty for a key the image does not hold.
    std::span<std::uint8_t> GetItemField(std::uint8_t key) { return image_.GetItemField(key); }
    // The hardware type byte's low three bits equal 1 (wired Ethernet).
    bool IsWired() const { return wired_; }

    // Each page takes its values from the image (and shows them once built).
    void LoadPages();
    // Each page that has been displayed packs its values into the image.
    void SavePages();
    // True when every page that has been displayed accepts its values, the
    // current page asked first; a page that refuses has come to the front
    // and told the user why.
    bool ValidatePages();
    // Sends kReadCompleteMessage to every page that has been built.
    void AnnounceReadComplete();

    // Adds the Modbus page after the others unless it is there already.
    void AddModbusPage();
    CModbusPage* ModbusPage() const { return modbus_; }
    CSysConfigPage& SystemPage() const { return *system_; }
    // Null without a network interface.
    CCfgCommPage* CommPage() const { return comm_; }
    CNetworkPage* NetworkPage() const { return network_; }
    CFrontPanelCfgPage& FrontPanelPage() const { return *frontPanel_; }

private:
    ConfigDialogServices& services_;
    ConfigImage image_;
    ConfigImage held_;
    // The pages' pack at the last complete send, which stands for their
    // pack of the values loaded from then on.
    std::optional<ConfigImage> packedAtSend_;
    // The bytes a page sent at once since the read.
    struct SentByte {
        std::uint8_t key = 0;
        std::size_t offset = 0;
        std::uint8_t value = 0;
    };
    std::vector<SentByte> sentAtOnce_;
    ConfigModbusSettings modbusSettings_{image_, &held_};
    bool wired_ = false;
    // The pages over the image, in page order.
    std::vector<CConfigPage*> imagePages_;
    CSysConfigPage* system_ = nullptr;
    CCfgCommPage* comm_ = nullptr;
    CNetworkPage* network_ = nullptr;
    CFrontPanelCfgPage* frontPanel_ = nullptr;
    CModbusPage* modbus_ = nullptr;
};

}  // namespace corvane
