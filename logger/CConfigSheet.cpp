/*
 * Builds the sheet's pages and acts as their shared context, passing connection, status,
 * diagnostic lines and advisories on to the dialog services. Three images work together: image_ is
 * what the pages edit, held_ is the logger's copy taken by HoldImage after a read, and
 * PackedAsLoaded rebuilds what an untouched pack would produce so a send can tell the user's edits
 * from changes made elsewhere. Bytes a page sends at once go into both held_ and sentAtOnce_, and
 * Sent replaces the baseline after a full send. LoadPages, ValidatePages and SavePages walk the
 * pages in page order, and validating and packing touch only displayed pages.
 */
#include "logger/CConfigSheet.h"

#include "comms/CConnectionDetails.h"
#include "icons/reporting/CModbusPage.h"
#include "logger/CCfgCommPage.h"
#include "logger/CFrontPanelCfgPage.h"
#include "logger/CNetworkPage.h"
#include "logger/CSysConfigPage.h"
#include "logger/ConfigDialogServices.h"
#include "platform/Application.h"

#include <algorithm>
#include <memory>

namespace corvane {

namespace {

// The sheet takes ownership through AddPage; recording the page in pages is what lets loading,
// packing, validating and ItemsSetWhole reach it.
template <class Page> Page* AddImagePage(CConfigSheet& sheet, std::vector<CConfigPage*>& pages)
{
    Page& page = sheet.AddPage(std::make_unique<Page>(sheet));
    pages.push_back(&page);
    return &page;
}

}  // namespace

CConfigSheet::CConfigSheet(ConfigDialogServices& services, Window* parent)
    : PropertySheet("", parent), services_(services)
{
    // The hardware type byte as the sheet is made chooses its pages.
    const LoggerModel model = Model();
    // Read once here, so IsWired keeps this value even if the connection later reports another
    // type byte, while Model is worked out afresh on each call.
    wired_ = model.wired;
    system_ = AddImagePage<CSysConfigPage>(*this, imagePages_);
    // The order of these calls sets both the tab order and the order of imagePages_, with
    // Communications and Network between System and Front panel only when present.
    if (model.hasNetworkPages) {
        comm_ = AddImagePage<CCfgCommPage>(*this, imagePages_);
        network_ = AddImagePage<CNetworkPage>(*this, imagePages_);
    }
    frontPanel_ = AddImagePage<CFrontPanelCfgPage>(*this, imagePages_);
}

CConfigSheet::~CConfigSheet() = default;

CConnectionDetails& CConfigSheet::Connection() { return services_.Connection(); }

LoggerModel CConfigSheet::Model() const
{
    const CConnectionDetails& connection = services_.Connection();
    return DescribeLoggerModel(connection.GetLoggerCapabilityByte(), connection.GetLoggerIdBytes());
}

StatusSink& CConfigSheet::Status() { return services_.Status(); }

void CConfigSheet::WriteDiagnosticLine(std::string_view line) { services_.WriteDiagnosticLine(line); }

AdvisorySuppressions& CConfigSheet::Advisories() { return services_.Advisories(); }

void CConfigSheet::ItemByteSentAtOnce(std::uint8_t key, std::size_t offset, std::uint8_t value)
{
    // Only the byte written: the rest of the item stays as read, so a
    // later send tells a change another program made to it.
    held_.SetU8(key, offset, value);
    // Only the newest value for a key and offset is kept for PackedAsLoaded to replay; for
    // example, sending 3 and then 5 at key 7, offset 2 leaves the single entry {7, 2, 5}.
    std::erase_if(sentAtOnce_, [&](const SentByte& sent) { return sent.key == key && sent.offset == offset; });
    sentAtOnce_.push_back({key, offset, value});
}

void CConfigSheet::HoldImage()
{
    // A new read makes the previous send's pack and the recorded bytes meaningless, so both are
    // dropped.
    held_ = image_;
    packedAtSend_.reset();
    sentAtOnce_.clear();
}

ConfigImage CConfigSheet::PackedAsLoaded() const
{
    ConfigImage packed = held_;
    // After a complete send, the pack stored then stands for the loaded values; before one, each
    // displayed page re-packs its loaded values over the held copy.
    if (packedAtSend_) {
        packed = *packedAtSend_;
    } else {
        for (const CConfigPage* page : imagePages_)
            if (page->WasActivated())
                page->PackLoadedInto(packed);
        if (modbus_ != nullptr && modbus_->WasActivated()) {
            // The Modbus page packs into a settings object built over this copy, not into the
            // sheet's own modbusSettings_.
            ConfigModbusSettings loadedModbus(packed);
            modbus_->PackLoadedInto(loadedModbus);
        }
    }
    // Replayed last over either source, so a byte sent at once since the last read or send reads
    // as unchanged.
    for (const SentByte& sent : sentAtOnce_)
        packed.SetU8(sent.key, sent.offset, sent.value);
    return packed;
}

std::bitset<256> CConfigSheet::ItemsSetWhole() const
{
    std::bitset<256> keys;
    for (const CConfigPage* page : imagePages_)
        if (page->WasActivated())
            page->MarkItemsSetWhole(keys);
    return keys;
}

void CConfigSheet::Sent(const ConfigImage& sent, const ConfigImage& packed)
{
    // The sent image already contains every byte sent at once, so the list starts empty again.
    held_ = sent;
    packedAtSend_ = packed;
    sentAtOnce_.clear();
}

void CConfigSheet::LoadPages()
{
    // Every image page loads, shown or not, but only a Modbus page whose window is open reloads
    // its address tables.
    for (CConfigPage* page : imagePages_)
        page->LoadFromConfig();
    if (modbus_ != nullptr && modbus_->IsOpen())
        modbus_->LoadAddressTables();
}

void CConfigSheet::SavePages()
{
    // Pages never displayed are skipped, so their items go back exactly as read; the Modbus result
    // is dropped here, and the same SaveSettings call is what ValidatePages uses to refuse.
    for (CConfigPage* page : imagePages_)
        if (page->WasActivated())
            page->PackIntoConfig();
    if (modbus_ != nullptr && modbus_->WasActivated())
        (void)modbus_->SaveSettings();
}

bool CConfigSheet::ValidatePages()
{
    // Null and never-displayed pages pass, the Modbus page is judged by SaveSettings, an image
    // page by ValidateValues, and any other page passes.
    const auto accepts = [this](PropertyPage* page) {
        if (page == nullptr || !page->WasActivated())
            return true;
        if (page == modbus_)
            return modbus_->SaveSettings();
        const auto found = std::find(imagePages_.begin(), imagePages_.end(), page);
        return found == imagePages_.end() || (*found)->ValidateValues();
    };
    // The current page first: a page that refuses comes to the front, and
    // the current one, checked already, then lets it.
    PropertyPage* current = GetActivePage();
    if (!accepts(current))
        return false;
    // The current page is skipped because it was asked already; the Modbus page comes last unless
    // it was the current one.
    for (CConfigPage* page : imagePages_)
        if (page != current && !accepts(page))
            return false;
    return modbus_ == current || accepts(modbus_);
}

void CConfigSheet::AnnounceReadComplete()
{
    // Every page the sheet holds is counted, the Modbus page included, but a page whose window is
    // not open gets no message.
    for (int index = 0; index < GetPageCount(); ++index) {
        PropertyPage* page = GetPage(index);
        if (page != nullptr && page->IsOpen())
            (void)App().SendMessage(page->Handle(), kReadCompleteMessage);
    }
}

void CConfigSheet::AddModbusPage()
{
    // Repeated calls add nothing; the page edits modbusSettings_, which is built over image_ and
    // the held image.
    if (modbus_ == nullptr)
        modbus_ = &AddPage(std::make_unique<CModbusPage>(modbusSettings_));
}

}  // namespace corvane
