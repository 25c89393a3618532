// Checking a net, numbering it in execution order and compiling it into
// the logger's image.
#include "netdoc/CNetDoc.h"

#include "base/AtomicFile.h"
#include "base/Cp1252.h"
#include "netdoc/CGlobalIcon.h"
#include "netdoc/COpaqueIcon.h"
#include "netdoc/ExcitationCheck.h"
#include "netdoc/NetIconRoles.h"
#include "netimage/NetImage.h"
#include "netdoc/RecordFields.h"
#include "netmodel/CCorvaneIcon.h"
#include "netmodel/LinkedInputIndex.h"
#include "netmodel/ModuleSwitchWord.h"
#include "platform/Application.h"
#include "platform/PromptSink.h"

#include <algorithm>
#include <list>

namespace corvane {
namespace {

constexpr std::uint16_t kTypeClock = 2;
constexpr std::uint16_t kTypeModbusClient = 5;
constexpr std::uint16_t kTypeModbusServer = 7;
constexpr std::uint16_t kTypeAnalogInput = 22;
constexpr std::uint16_t kTypeSevenChannel = 32;
constexpr std::uint16_t kTypeTwoChannel = 33;
constexpr std::uint16_t kTypeEmail = 67;
constexpr std::uint16_t kTypeFtp = 68;
constexpr std::uint16_t kTypeMqtt = 70;
constexpr std::uint16_t kTypeMemory = 81;
constexpr std::uint16_t kTypeProbe = 82;
constexpr std::uint16_t kTypeWarmup = 266;
// Flag set in an icon's header type word when BuildCompileList admits it to the compile list.
// kTypeFlagBits masks the top four bits of that word, and all of them are cleared on an icon that
// fails its connection check, so the flag cannot linger from an earlier compile.
constexpr std::uint16_t kInCompileList = 0x4000;
constexpr std::uint16_t kTypeFlagBits = 0xF000;
// A Modbus server whose mode word has kModbusTcpClientMode set needs kConfigTcpClient in the
// logger's polled config word. Any other server needs kConfigRtuMaster.
constexpr std::uint16_t kModbusTcpClientMode = 0x40;
constexpr std::uint16_t kConfigTcpClient = 0x2000;
constexpr std::uint16_t kConfigRtuMaster = 0x8000;
// Byte offsets into an icon's saved record, read with RecordU8, RecordU16 or RecordU32. Several
// share offset 72 because the field there is read as a byte or as a word depending on the icon's
// type.
constexpr std::size_t kFirstWordOffset = 72;
constexpr std::size_t kSecondWordOffset = 74;
constexpr std::size_t kModuleAddressOffset = 72;
constexpr std::size_t kModuleChannelOffset = 73;
constexpr std::size_t kFirstPeriodOffset = 72;
constexpr std::size_t kSecondPeriodOffset = 76;
// CheckMqttRate gives the stronger warning at or below the fast period and a softer one below the
// slow period. A period of 12000 ticks or more passes silently.
constexpr std::uint32_t kMqttFastPeriod = 3000;   // 15 s in 5 ms ticks
constexpr std::uint32_t kMqttSlowPeriod = 12000;  // 60 s

// Replaces each %s, %d or %c in turn with the next value, copied as text, so callers turn numbers
// into strings first. Markers left with no value vanish and extra values are ignored. For example,
// Format("%s: Module %d", {"Pump", "3"}) gives "Pump: Module 3".
std::string Format(std::string_view pattern, std::initializer_list<std::string_view> values)
{
    std::string out;
    auto value = values.begin();
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        // The bound check keeps a '%' at the very end from reading past the pattern; such a '%' is
        // copied as is, like one followed by any other letter.
        if (pattern[i] == '%' && i + 1 < pattern.size()
            && (pattern[i + 1] == 's' || pattern[i + 1] == 'd' || pattern[i + 1] == 'c')) {
            if (value != values.end())
                out += *value++;
            // Skips the format letter so it is not copied after the value.
            ++i;
            continue;
        }
        out += pattern[i];
    }
    return out;
}

// Routes the text through the application's prompt sink and returns the pressed button's id. An
// Ok-only box gets the information icon; any other button set gets the question icon.
int ShowBox(std::string text, MessageBoxButtons buttons)
{
    MessageBoxRequest request;
    request.text = std::move(text);
    request.buttons = buttons;
    request.icon = buttons == MessageBoxButtons::Ok ? MessageBoxIcon::Information : MessageBoxIcon::Question;
    return Application::Instance().Prompts().ShowMessageBox(request);
}

// Icons that do not implement PrioritisedIcon count as priority 0.
std::int64_t PriorityOf(const CCorvaneIcon& icon)
{
    const auto* prioritised = dynamic_cast<const PrioritisedIcon*>(&icon);
    return prioritised != nullptr ? prioritised->ExecutionPriority() : 0;
}

// Inserts before the first entry whose priority is greater than or equal
// to the icon's own: among equals the later icon comes first.
void InsertByPriority(std::list<CCorvaneIcon*>& list, CCorvaneIcon* icon)
{
    const std::int64_t priority = PriorityOf(*icon);
    // The list stays in ascending priority. For example, inserting 5, then 3, then another 3 gives
    // [3 (new), 3, 5]. Each insert scans the list from the start.
    const auto at
        = std::find_if(list.begin(), list.end(), [&](const CCorvaneIcon* e) { return PriorityOf(*e) >= priority; });
    list.insert(at, icon);
}

// Gives the DIP switch wording for a channel mode. With actual false an unknown mode falls back to
// the Vdc low wording, describing what should be set; with actual true it is reported as invalid
// positions, describing what is set.
std::string ChannelSwitchText(std::uint16_t mode, bool actual)
{
    switch (mode) {
    case kChannelModeVdcLow: return "ON, OFF, OFF (Vdc - LO mode)";
    case kChannelModeMilliamps: return "ON, OFF, ON (mA mode)";
    case kChannelModeVdcHigh: return "OFF, ON, OFF (Vdc - HI mode)";
    default: return actual ? "to invalid positions" : "ON, OFF, OFF (Vdc - LO mode)";
    }
}

}  // namespace

// Decides whether an icon enters the compile list. Program icons always pass and opaque icons
// always fail with a message. A Modbus client passes only if it has the client role and at least
// one register, and fails with no message. Other icons go by the icon's own check: a bit mask of
// missing connections, or the isolated sentinel.
bool CNetDoc::CheckIconConnections(CCorvaneIcon& icon)
{
    if (dynamic_cast<CGlobalIcon*>(&icon) != nullptr)
        return true;
    if (dynamic_cast<COpaqueIcon*>(&icon) != nullptr) {
        const std::string name = Cp1252ToUtf8(icon.Header().name);
        AddMessage("'" + name + "' Icon is of a kind this program cannot check or compile yet.");
        return false;
    }
    if (icon.TypeCode() == kTypeModbusClient) {
        const auto* client = dynamic_cast<const ModbusClientRole*>(&icon);
        return client != nullptr && client->RegisterCount() > 0;
    }
    bool isolated = false;
    // The icon sets isolated through the out-parameter. With nothing missing, an isolated icon
    // passes only if it is deletable, and adds no message.
    const int missing = icon.CheckIconConnections(isolated);
    if (missing == 0)
        return isolated ? icon.IsDeletable() : true;
    const std::string name = Cp1252ToUtf8(icon.Header().name);
    // The isolated sentinel is tested before the mask is decoded bit by bit.
    if (missing == missing_connection::kIsolated) {
        AddMessage("'" + name + "' Icon needs to be connected or deleted.");
        return false;
    }
    std::string text = "'" + name + "' Icon ";
    // For example, a mask of 0x05 gives "'Name' Icon Trigger Input, Data Input is not connected.".
    // Bits not listed here add no label.
    const std::pair<int, std::string_view> names[] = {{0x01, "Trigger Input"}, {0x02, "Trigger Output"},
        {0x04, "Data Input"}, {0x08, "Data Output"}, {0x10, "Select Input"}, {0x80, "X Input"}};
    bool first = true;
    for (const auto& [bit, label] : names) {
        if ((missing & bit) == 0)
            continue;
        text += first ? "" : ", ";
        text += label;
        first = false;
    }
    AddMessage(text + " is not connected.");
    return false;
}

// Warns at most once per loaded net: LoadNetImage sets mqttNotice_, and the first call clears it
// before any check, so later MQTT icons and later compiles stay silent. It judges the rate by the
// clock icon feeding the MQTT icon's trigger.
bool CNetDoc::CheckMqttRate(const CCorvaneIcon& mqtt)
{
    if (!mqttNotice_)
        return true;
    mqttNotice_ = false;
    CCorvaneIcon* clock = FindIconById(mqtt.Header().trigger.sourceId);
    if (clock == nullptr) {
        ShowBox("MQTT clock icon not found", MessageBoxButtons::Ok);
        return false;
    }
    if (clock->TypeCode() != kTypeClock) {
        ShowBox("Corvane cannot reliably determine MQTT icon clock rate.\nUpdating at high rates may effect logger "
                "performance and\nmay lead to large network or Quv portal data charges.\n\nPlease refer to icon Help "
                "for more information.",
            MessageBoxButtons::Ok);
        return false;
    }
    const std::vector<std::uint8_t> record = SavedRecordOf(*clock);
    // The first period field is used, or 0 if the record is too short. When the clock's first
    // input link is connected, the second period is used if it is smaller. For example, 15000 and
    // 2400 with the link connected gives 2400, which is at or below 3000 and so gets the strong
    // warning. A missing second field keeps the first.
    std::uint32_t period = RecordU32(record, kFirstPeriodOffset).value_or(0);
    const auto links = clock->GetInputLinks();
    if (!links.empty() && links[0].IsConnected())
        period = std::min(period, RecordU32(record, kSecondPeriodOffset).value_or(period));
    if (period <= kMqttFastPeriod)
        ShowBox("The MQTT icon is configured to update at a period\nof 15 seconds or less. Update at these rates "
                "may\neffect logger performance and may lead to large\nnetwork or Quv portal data charges.\n\nPlease "
                "refer to icon Help for more information.",
            MessageBoxButtons::Ok);
    else if (period < kMqttSlowPeriod)
        ShowBox("The MQTT icon is configured to update at a period of less\nthan 60 seconds. When updating at these "
                "rates, you may\nwant to monitor network and Quv portal data charges.\n\nPlease refer to icon Help "
                "for more information.",
            MessageBoxButtons::Ok);
    return true;
}

// Compares an icon's saved configuration with the hardware poll results and only adds findings; it
// never stops a compile. RunChecks calls it for each compile-list icon, and only when connected
// and not converting, after QueryLoggerHardware has refreshed the poll.
void CNetDoc::CheckHardwareModules(CCorvaneIcon& icon)
{
    const CHardwarePoll& poll = GetHardwarePoll();
    const std::vector<std::uint8_t> record = SavedRecordOf(icon);
    const std::string name = Cp1252ToUtf8(icon.Header().name);
    switch (icon.TypeCode()) {
    case kTypeAnalogInput: {
        // Bits 14 and 15 of the word give the channel (0 to 3, letters A to D) and bits 3 and 4
        // give the kind. Bit 13 means high-level Vdc and overrides the kind. Thermocouple kinds
        // keep code 1 and the low-level switch text.
        const std::uint16_t word = RecordU16(record, kFirstWordOffset).value_or(0);
        const int channel = (word >> 14) & 3;
        const int kind = (word >> 3) & 3;
        std::uint16_t code = 1;
        std::string_view kindText = "Vdc Input - Low level";
        std::string_view switchText = "ON, OFF, OFF";
        if ((word & 0x2000) != 0) {
            code = 2;
            kindText = "Vdc Input - High level";
            switchText = "OFF, ON, OFF";
        } else if (kind == 1) {
            code = 5;
            kindText = "MA Input";
            switchText = "ON, OFF, ON";
        } else if (kind == 2) {
            kindText = "Thermocouple (C)";
        } else if (kind == 3) {
            kindText = "Thermocouple (F)";
        }
        // The input switch word packs three bits per channel. For example, channel 2 reads bits 6
        // to 8, and a value of 5 there means mA mode.
        const int actual = (poll.InputSwitchWord() >> (3 * channel)) & 7;
        if (actual != code) {
            const std::string letter(1, static_cast<char>('A' + channel));
            AddMessage(Format("%s (Channel %c) configured as %s in the\r\nprogram net does not match the Quv input "
                              "configuration switch settings.\r\n----- To be compatible with the net, the DIP switch "
                              "settings should be\r\n%s.",
                {name, letter, kindText, switchText}));
        }
        break;
    }
    case kTypeTwoChannel: {
        // The module address is the record byte at 72; a record too short for it reads as address
        // 0.
        const int address = RecordU8(record, kModuleAddressOffset).value_or(0);
        if (!poll.IsModulePresent(address))
            AddMessage(Format("%s: Vexa-2 Tevlink Module %d not installed", {name, std::to_string(address)}));
        break;
    }
    case kTypeSevenChannel: {
        const int address = RecordU8(record, kModuleAddressOffset).value_or(0);
        const int channel = RecordU8(record, kModuleChannelOffset).value_or(0);
        if (!poll.IsModulePresent(address)) {
            AddMessage(Format("%s: Vexa-7 Tevlink Module %d not installed", {name, std::to_string(address)}));
            break;
        }
        // Channels at or beyond kModuleSwitchChannels have no switches to compare.
        if (channel >= kModuleSwitchChannels)
            break;
        // The expected mode depends on the channel and on the range bits of the second word,
        // masked with kChannelRangeMask.
        const std::uint16_t wanted = ExpectedChannelMode(
            channel, static_cast<std::uint16_t>(RecordU16(record, kSecondWordOffset).value_or(0) & kChannelRangeMask));
        const std::uint16_t actual = ReadChannelMode(poll.GetModuleValue(address), channel);
        if (wanted == actual)
            break;
        const std::string letter(1, static_cast<char>('A' + channel));
        // Appends straight to messages_ rather than through AddMessage, as a block of lines ended
        // by an empty line.
        messages_.push_back(Format(
            "Icon '%s'  ( Module %d Channel %c ) : switch setting mismatch", {name, std::to_string(address), letter}));
        // Channels 0 to 3 are described by their three-switch settings. Higher channels only have
        // an on/off mA switch, so any mode other than mA counts as off.
        if (channel < 4) {
            messages_.push_back("-- It should be " + ChannelSwitchText(wanted, false));
            messages_.push_back("-- Currently set " + ChannelSwitchText(actual, true));
        } else if (actual == kChannelModeMilliamps) {
            messages_.push_back("-- It should be OFF (V or Thermocouple mode)");
            messages_.push_back("-- Currently set ON (mA mode)");
        } else {
            messages_.push_back("-- It should be ON (mA mode)");
            messages_.push_back("-- Currently set OFF (V or Thermocouple mode)");
        }
        messages_.emplace_back();
        break;
    }
    default: break;
    }
}

// Without a logger connection the warning names the check or the save, depending on the mode. The
// excitation conflict check runs either way.
void CNetDoc::AddConnectionWarnings(CompileMode mode, bool connected)
{
    if (!connected)
        AddMessage(mode == CompileMode::CheckOnly
                ? "WARNING: When checking a program net, a logger connection is required to\ncompletely verify "
                  "the program net is compatible with the connected logger."
                : "WARNING: When saving the net as an .quv file, a logger connection is required\nto completely "
                  "verify the program net is compatible with the connected logger.");
    if (ExcitationCheck(*this).HasConflict())
        AddMessage("Sensor excitation conflict between Excitation icon and Analog Input icons.");
}

// Zeroing the counter restarts the numbering. Each icon also drops its old order, resynchronises
// its record position and clears its visit mark, so the passes that follow start from a clean net.
void CNetDoc::ResetExecutionOrders(std::span<CCorvaneIcon* const> icons)
{
    executionCounter_ = 0;
    for (CCorvaneIcon* icon : icons) {
        icon->ResetExecutionOrder();
        icon->SyncRecordPosition();
        icon->ClearVisitMark();
    }
}

// The Program icon is numbered before any other icon. Only an Upload of a net with Front Panel
// Lockout asks first, and any answer but Yes stops the run.
bool CNetDoc::NumberProgramIcon(CGlobalIcon& program, CompileMode mode)
{
    program.AssignExecutionOrder(*this);
    if (mode == CompileMode::Upload && program.IsFrontPanelLockout()
        && ShowBox("This Program Net has the Front Panel Lockout Function enabled... are you sure you want to Upload "
                   "the Net?",
               MessageBoxButtons::YesNo)
            != kIdYes) {
        AddMessage("Program Net not uploaded due to Front Panel Lockout Function");
        return false;
    }
    return true;
}

// All clock icons are numbered next, in list order. At least one must have no enable link (source
// id 0); otherwise a finding is added, but numbering goes on.
void CNetDoc::NumberClocks(std::span<CCorvaneIcon* const> icons)
{
    bool alwaysEnabledClock = false;
    for (CCorvaneIcon* icon : icons)
        if (icon->TypeCode() == kTypeClock) {
            icon->AssignExecutionOrder(*this);
            alwaysEnabledClock = alwaysEnabledClock || icon->Header().enable.sourceId == 0;
        }
    if (!alwaysEnabledClock)
        AddMessage("A Program Net requires a Sample Rate Clock icon that is always enabled.\nThe current Program Net "
                   "does not contain this Icon.");
}

// Warmup icons are numbered first, then analog inputs with a nonzero priority, each group in
// ascending priority. Analog inputs of priority 0 are left for the general pass.
void CNetDoc::NumberByPriority(std::span<CCorvaneIcon* const> icons)
{
    std::list<CCorvaneIcon*> warmups;
    std::list<CCorvaneIcon*> analogInputs;
    for (CCorvaneIcon* icon : icons) {
        if (icon->TypeCode() == kTypeWarmup)
            InsertByPriority(warmups, icon);
        else if (icon->TypeCode() == kTypeAnalogInput && PriorityOf(*icon) != 0)
            InsertByPriority(analogInputs, icon);
    }
    for (CCorvaneIcon* icon : warmups)
        icon->AssignExecutionOrder(*this);
    for (CCorvaneIcon* icon : analogInputs)
        icon->AssignExecutionOrder(*this);
}

// Without a connection, or when converting, Modbus servers are numbered here; when connected they
// are only checked, and numbered later in the general pass. modbusWarned lets at most one of the
// two unvalidated-Modbus notices be added. The first server the logger cannot serve ends the run
// with false.
bool CNetDoc::CheckModbusIcons(std::span<CCorvaneIcon* const> icons, bool connected, bool convert)
{
    const std::uint16_t config = services_.PolledConfigWord();
    bool modbusWarned = false;
    if (!connected && std::any_of(icons.begin(), icons.end(), [](const CCorvaneIcon* i) {
            return i->TypeCode() == kTypeModbusClient;
        })) {
        AddMessage("Modbus icons not validated without a logger connection.");
        modbusWarned = true;
    }
    for (CCorvaneIcon* icon : icons) {
        if (icon->TypeCode() != kTypeModbusServer)
            continue;
        if (!connected || convert) {
            if (!modbusWarned)
                AddMessage("Can't validate use of Modbus icons without a logger connection.");
            modbusWarned = true;
            icon->AssignExecutionOrder(*this);
            continue;
        }
        const auto* server = dynamic_cast<const ModbusServerRole*>(icon);
        const bool tcpClient = server != nullptr && (server->ModbusModeWord() & kModbusTcpClientMode) != 0;
        // For example, a server whose mode word has bit 0x40 set needs config bit 0x2000;
        // otherwise it needs 0x8000.
        if ((config & (tcpClient ? kConfigTcpClient : kConfigRtuMaster)) == 0) {
            const std::string_view kind = tcpClient ? "a TCP Client" : "an RTU Master";
            messages_.push_back(
                Format("The program net contains a Modbus %s icon. The logger either does not support", {kind}));
            messages_.push_back(Format("or is not configured for %s icon.", {kind}));
            messages_.emplace_back();
            return false;
        }
    }
    return true;
}

// Numbers every icon except the Program icon that is not a hardware-layout icon, in list order.
// Without a connection the Vexa-2 and Vexa-7 notices are each added at most once per run; because
// of the else-if, one icon adds at most one of them.
void CNetDoc::NumberGeneralPass(std::span<CCorvaneIcon* const> icons, const CGlobalIcon& program, bool connected)
{
    bool vexa2Warned = false;
    bool vexa7Warned = false;
    for (CCorvaneIcon* icon : icons) {
        if (icon == &program)
            continue;
        if (!connected && icon->TypeCode() == kTypeTwoChannel && !vexa2Warned) {
            AddMessage("Vexa-2 icon configuration not validated without a logger connection.");
            vexa2Warned = true;
        } else if (!connected && icon->TypeCode() == kTypeSevenChannel && !vexa7Warned) {
            AddMessage("Vexa-7 icon configuration not validated without a logger connection.");
            vexa7Warned = true;
        }
        if (!icon->IsHardwareLayout())
            icon->AssignExecutionOrder(*this);
    }
}

// Hardware-layout icons are numbered last. memoryIconPresent_ is recomputed on each run, and
// CompileNet reads it after an Upload.
void CNetDoc::NumberLargeIcons(std::span<CCorvaneIcon* const> icons, bool convert)
{
    memoryIconPresent_ = false;
    for (CCorvaneIcon* icon : icons) {
        if (!icon->IsHardwareLayout())
            continue;
        const std::uint16_t type = icon->TypeCode();
        // Each kind of tag list takes the tags marked with its bit, which is
        // then cleared in every Data Tag icon.
        const int bit = type == kTypeMemory ? 0x01
            : type == kTypeProbe            ? 0x02
            : type == kTypeMqtt             ? 0x04
            : type == kTypeFtp              ? 0x08
            : type == kTypeEmail            ? 0x10
                                            : 0;
        // Each tag-list kind updates its own lists from the tags marked with its bit. For example,
        // a Probe icon uses bit 0x02. ClearDataTagFlag runs even when the icon lacks the tag-list
        // role.
        if (bit != 0) {
            if (type == kTypeMemory)
                memoryIconPresent_ = true;
            if (auto* lists = dynamic_cast<TagListRole*>(icon))
                lists->UpdateTagLists(bit);
            ClearDataTagFlag(bit);
        }
        icon->AssignExecutionOrder(*this);
        // A forced conversion skips the MQTT rate notice.
        if (type == kTypeMqtt && !convert)
            CheckMqttRate(*icon);
    }
}

// Without a connection this passes with a finding only. When connected, it refreshes the shared
// hardware poll that CheckHardwareModules reads; a failed query ends the run, and a successful one
// copies the results into the Program icon.
bool CNetDoc::QueryLoggerHardware(CGlobalIcon& program, bool connected)
{
    if (!connected) {
        AddMessage("Logger hardware icon configuration not validated without a logger connection.");
        return true;
    }
    CHardwarePoll& poll = GetHardwarePoll();
    if (!services_.QueryHardware(poll)) {
        messages_.emplace_back("Logger Communication Error");
        return false;
    }
    program.CopyPollResults(poll);
    return true;
}

void CNetDoc::BuildCompileList(std::span<CCorvaneIcon* const> icons)
{
    ordered_.clear();
    const int count = GetObjectCount();
    // The first icon in list order of each execution order up to the
    // object count, found in one pass.
    std::vector<CCorvaneIcon*> byOrder(static_cast<std::size_t>(count) + 1, nullptr);
    for (CCorvaneIcon* icon : icons) {
        const int order = icon->GetExecutionOrder();
        if (order >= 1 && order <= count && byOrder[static_cast<std::size_t>(order)] == nullptr)
            byOrder[static_cast<std::size_t>(order)] = icon;
    }
    // The check asks every icon what its outputs feed; nothing relinks
    // meanwhile, so the answers come from one index of the net's links.
    {
        const LinkedInputIndex linkedInputs(*this);
        for (int n = 1; n <= count; ++n) {
            if (byOrder[static_cast<std::size_t>(n)] == nullptr)
                continue;
            CCorvaneIcon& icon = *byOrder[static_cast<std::size_t>(n)];
            std::uint16_t& typeWord = icon.Header().typeWord;
            // Icons are checked in execution order, so ordered_ ends up in that order and holds
            // only icons that passed.
            if (CheckIconConnections(icon)) {
                typeWord = static_cast<std::uint16_t>(typeWord | kInCompileList);
                ordered_.push_back(&icon);
            } else {
                typeWord = static_cast<std::uint16_t>(typeWord & ~kTypeFlagBits);
            }
        }
    }
    // A list of at most one icon holds no more than the Program icon.
    if (ordered_.size() <= 1)
        AddMessage("Please build or open a valid program net. The current Program Net\ndoes not appear to be valid.");
    // Views are refreshed with the new flags whatever the outcome.
    UpdateAllViews(nullptr);
}

// Numbers the net in a fixed order: Program icon, clocks, priority icons, Modbus servers when
// unconnected, the general pass, then hardware-layout icons. The first blocking step returns
// false. Findings that do not block are left in messages_ for the caller.
bool CNetDoc::RunChecks(CompileMode mode, bool connected)
{
    const bool convert = mode == CompileMode::ConvertAnyway;
    // A forced conversion numbers the net too, but quietly: no findings
    // and no questions from the numbering steps.
    quiet_ = convert;
    const std::vector<CCorvaneIcon*> icons = Icons();
    if (!convert)
        AddConnectionWarnings(mode, connected);
    ResetExecutionOrders(icons);
    CGlobalIcon* program = ProgramIcon();
    if (program == nullptr) {
        // quiet_ is cleared first so this message is recorded even in a forced conversion. On the
        // other early returns, CompileNet's finish clears it.
        quiet_ = false;
        AddMessage("Invalid net: No Program icon...");
        return false;
    }
    if (!NumberProgramIcon(*program, mode))
        return false;
    NumberClocks(icons);
    NumberByPriority(icons);
    if (!CheckModbusIcons(icons, connected, convert))
        return false;
    NumberGeneralPass(icons, *program, connected);
    NumberLargeIcons(icons, convert);
    quiet_ = false;
    // The hardware is queried after numbering and before the compile list is built, so the module
    // checks below see fresh poll results.
    if (!convert && !QueryLoggerHardware(*program, connected))
        return false;
    BuildCompileList(icons);
    if (connected && !convert)
        for (CCorvaneIcon* icon : ordered_)
            CheckHardwareModules(*icon);
    return true;
}

// Returns true only after the compiled image has been written to output and, for an Upload,
// nothing more needs the caller's attention. On every exit, finish copies messages_ out and clears
// quiet_. CheckOnly always returns false, and its findings are the result.
bool CNetDoc::CompileNet(std::vector<std::string>& messages, const std::filesystem::path& output, CompileMode mode)
{
    const auto finish = [&](bool result) {
        quiet_ = false;
        messages = messages_;
        return result;
    };
    messages_.clear();
    ordered_.clear();
    // An Upload counts as connected without asking the services.
    const bool connected = mode == CompileMode::Upload || services_.IsConnected();
    if (GetObjectCount() == 0) {
        AddMessage("The Current Program Net is Empty - Unable to continue.");
        return finish(false);
    }
    if (!IsProgramNetForLogger()) {
        AddMessage("The net program is not compatible with the logger.");
        return finish(false);
    }
    if (!RunChecks(mode, connected))
        return finish(false);
    if (mode == CompileMode::CheckOnly)
        return finish(false);
    // Saving a compiled file needs a run with no findings at all, warnings included.
    if (mode == CompileMode::SaveCompiled && !messages_.empty())
        return finish(false);

    std::vector<std::vector<std::uint8_t>> records;
    for (CCorvaneIcon* icon : ordered_) {
        // Records are stored in compile-list order, and the first icon that cannot be written
        // aborts the run.
        auto stored = icon->StoreRecord(TransferMode::Compile);
        if (auto* error = std::get_if<RecordError>(&stored)) {
            const std::string name = Cp1252ToUtf8(icon->Header().name);
            AddMessage("'" + name + "' Icon could not be written: " + error->Describe());
            return finish(false);
        }
        records.push_back(std::move(std::get<std::vector<std::uint8_t>>(stored)));
    }
    auto image = BuildNetImage(records);
    if (std::holds_alternative<NetImageError>(image)) {
        AddMessage("Program net size exceeds maximum limit");
        return finish(false);
    }
    // A FileError tests true when the write failed.
    if (const FileError error = WriteFileAtomically(output, std::get<std::vector<std::uint8_t>>(image))) {
        AddMessage("Net output file Could Not be Opened");
        return finish(false);
    }
    // An Upload without a Memory icon and with no other findings gets a lone "!!" entry and a
    // false result, although the file has been written.
    if (mode == CompileMode::Upload && !memoryIconPresent_ && messages_.empty()) {
        messages_.emplace_back("!!");
        return finish(false);
    }
    return finish(true);
}

}  // namespace corvane
