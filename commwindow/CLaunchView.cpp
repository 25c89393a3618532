/*
 * Draws the communication screen as a picture of the PC, the link, the logger, its module bus and
 * the card slot, and turns clicks, menu commands and logger replies into actions.
 * RebuildHardwarePicture clears the launch document and adds objects from fixed tables chosen by
 * the connection kind and connected_. UpdatePictureStates then swaps the enable, stop and bus
 * pictures to match the logger's run state. On connecting, CheckCommLibVersion reads the logger's
 * state block and starts the document's hardware poll, and OnHardwarePollDone rebuilds the picture
 * and closes the connect dialog. Replies and time-outs arrive as messages through OnMessage and
 * are dispatched by request type to the helpers run_, data_, passwords_ and logger_.
 */
#include "commwindow/CLaunchView.h"

#include "base/ByteReader.h"
#include "base/LoggerTimeZone.h"
#include "comms/CConnectionDetails.h"
#include "commwindow/CConnectDialog.h"
#include "commwindow/CLaunchDoc.h"
#include "commwindow/CModuleNodeDlg.h"
#include "commwindow/CommWindowServices.h"
#include "commwindow/ReplyErrorText.h"
#include "halvix/CReplyMessage.h"
#include "halvix/HalvixLib.h"
#include "halvix/HalvixMessages.h"
#include "icons/hardware/CTevlinkNode.h"
#include "netdoc/CNetDoc.h"
#include "netmodel/CCorvaneCtrl.h"
#include "platform/Application.h"
#include "platform/Cursor.h"
#include "platform/DialogTemplate.h"
#include "platform/Document.h"
#include "platform/MdiFrame.h"
#include "platform/PromptSink.h"
#include "platform/SettingsStore.h"
#include "res/ResourceIds.h"
#include "shell/ErrorBoxes.h"
#include "shell/StatusHelpers.h"
#include "shell/Waits.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace corvane {

namespace {

// The key under which ReadDword looks up LastCommType and CommTrace.
constexpr std::string_view kSettingsKey = "Software\\Tarnwick\\Corvane";
// Posted to the main window after the connect dialog: the progress bar goes.
constexpr std::uint32_t kRemoveProgressMessage = 0x8196;
// The pause in Reconnect between the disconnect and the new connect request.
constexpr std::uint32_t kDisconnectWaitMs = 200;

// State block (little-endian):
//   44 u32 firmware version   48 u32 status word (bit 31: logging enabled)
//   56 u16 daylight-saving flags, followed at 58 by the i16 time-zone
//   offset in minutes
//   108 u32 internal memory (KB)   112 u32 memory in use (KB)
constexpr std::size_t kFirmwareOffset = 44;
constexpr std::size_t kStatusOffset = 48;
constexpr std::size_t kDaylightFlagsOffset = 56;
constexpr std::size_t kMemorySizeOffset = 108;
constexpr std::size_t kMemoryUsedOffset = 112;
// Tested on the status word both in CheckCommLibVersion and on each state reply, to set whether
// the logger is enabled.
constexpr std::uint32_t kLoggingEnabledBit = 0x80000000;

// Request types the view answers.
constexpr std::uint16_t kStateRequest = 0;
// OnCommReply matches these against a reply's RequestType, and OnCommTimeout against a timed-out
// type; a type with no case there is ignored on reply and goes to the generic time-out box.
constexpr std::uint16_t kLoginRequest = 4;
constexpr std::uint16_t kRunRequest = 8;
constexpr std::uint16_t kPasswordSetRequest = 12;
constexpr std::uint16_t kPasswordManagementRequest = 5;
constexpr std::uint16_t kGetRunStateRequest = 22;
constexpr std::uint16_t kRunStateRequest = 31;
constexpr std::uint16_t kNetInitRequest = 35;
constexpr std::uint16_t kSessionListRequest = 96;
constexpr std::uint16_t kEraseAllRequest = 102;
constexpr std::uint16_t kEraseSessionRequest = 103;
constexpr std::uint16_t kPingRequest = 4064;

// Help Topics opens the help's contents, the page of topic 0.
constexpr std::uint32_t kHelpContentsTopic = 0;

// The library version's minor number (bits 16..23) a logger needs; the
// library's word is taken as 1.2 when it cannot be asked.
constexpr std::uint32_t kAssumedLibraryVersion = 0x102;

// The picture's items: kind, picture, place, and how the tool treats them.
struct Item {
    int kind;
    int picture;
    Rect place;
    // AddItem passes passive, draggable and dropTarget to CCorvaneCtrl's constructor in this
    // order.
    bool passive = false;
    bool draggable = false;
    bool dropTarget = false;
    // A second picture for the item; zero means none, and AddItem then sets no alternate at all.
    int alternate = 0;
};

// Shorthand for a rectangle from its top-left corner and size; e.g. At(908, 208, 78, 20) starts at
// (908, 208) and is 78 wide and 20 high.
constexpr Rect At(int x, int y, int width, int height) { return Rect::FromPointAndSize({x, y}, {width, height}); }

// The whole picture: the background, and every object lies inside it.
constexpr Rect kPicture = Rect::FromPointAndSize({0, 0}, CLaunchView::kPictureSize);

// The area the view scrolls over: a window larger than the picture shows
// it whole without scroll bars; a smaller one scrolls to every part of it
// (the panel's buttons, the bus modules, the card slot).
Size ScrollAreaFor(Size client)
{
    // Each axis is taken separately: a client wider than the picture but shorter keeps its own
    // width and gets only the picture's height to scroll over.
    return {std::max(client.width, kPicture.Width()), std::max(client.height, kPicture.Height())};
}

// Every link picture but the idle serial one fills this place; the three network kinds share one
// symbol place, and USB has its own.
constexpr Rect kLinkPlace = At(242, 0, 582, 527);
constexpr Rect kNetworkSymbol = At(371, 248, 65, 73);
constexpr Rect kUsbSymbol = At(349, 257, 53, 70);

// The link picture and link symbol of each connection kind.
struct LinkPictures {
    int picture;
    Rect place;
    int symbol;
    Rect symbolPlace;
};
// RebuildHardwarePicture looks rows up by commType_ only after checking it lies in 0..kRs232, so
// each row's position is its kind's number; these rows are used while connected_.
constexpr std::array<LinkPictures, 5> kConnectedLinks = {{
    {res::kBitmapLinkEthernet, kLinkPlace, res::kBitmapLinkSymbolNetwork, kNetworkSymbol},
    {res::kBitmapLinkWifi, kLinkPlace, res::kBitmapLinkSymbolNetwork, kNetworkSymbol},
    {res::kBitmapLinkCellular, kLinkPlace, res::kBitmapLinkSymbolNetwork, kNetworkSymbol},
    {res::kBitmapLinkUsb, kLinkPlace, res::kBitmapLinkSymbolUsb, kUsbSymbol},
    {res::kBitmapLinkSerial, kLinkPlace, res::kBitmapLinkSymbolSerial, At(349, 244, 110, 77)},
}};
// The same rows for a view without a connection; the idle serial picture spans the whole picture
// instead of the link place.
constexpr std::array<LinkPictures, 5> kIdleLinks = {{
    {res::kBitmapLinkEthernetOff, kLinkPlace, res::kBitmapLinkSymbolNetwork, kNetworkSymbol},
    {res::kBitmapLinkWifiOff, kLinkPlace, res::kBitmapLinkSymbolNetwork, kNetworkSymbol},
    {res::kBitmapLinkCellularOff, kLinkPlace, res::kBitmapLinkSymbolNetwork, kNetworkSymbol},
    {res::kBitmapLinkUsbOff, kLinkPlace, res::kBitmapLinkSymbolUsb, kUsbSymbol},
    {res::kBitmapLinkSerialOff, kPicture, res::kBitmapLinkSymbolSerialOff, At(349, 272, 52, 43)},
}};

using K = CLaunchView::Kind;

// The logger, the PC, the panel and its buttons, in the order they are added.
const std::array kLoggerAndPc = {
    Item{K::kLogger, res::kBitmapLogger, At(507, 204, 370, 235), false, false, true},
    Item{K::kPc, res::kBitmapPc, At(49, 151, 235, 162), false, false, true},
    Item{K::kBusStrip, res::kBitmapBusStripEnabled, At(674, 197, 330, 119), true, false, false,
        res::kBitmapBusStripStopped},
    Item{K::kEnableButton, res::kBitmapEnableButton, At(908, 208, 78, 20), false, false, false,
        res::kBitmapEnableButtonLit},
    Item{K::kStopButton, res::kBitmapStopButton, At(908, 239, 78, 20), false, false, false, res::kBitmapStopButtonLit},
    Item{K::kEraseButton, res::kBitmapEraseButton, At(930, 268, 54, 24)},
};
// The logger's items and the PC's, after the bus and the card slot.
const std::array kLoggerItems = {
    Item{K::kLoggerNet, res::kBitmapCommProgramNet, At(545, 245, 32, 32), false, true},
    Item{K::kLoggerData, res::kBitmapMemory, At(545, 280, 32, 32), false, true},
    Item{K::kLoggerConfiguration, res::kBitmapCommLoggerConfig, At(545, 210, 32, 32), false, true},
    Item{K::kProbePoints, res::kBitmapProbePoint, At(580, 210, 32, 32), false, true},
    Item{K::kLoggerStatus, res::kBitmapCommLoggerStatus, At(580, 245, 32, 32), false, true},
    Item{K::kLoggerClock, res::kBitmapCommDateTime, At(580, 280, 32, 32), false, true},
    Item{K::kPassword, res::kBitmapPassword, At(516, 166, 34, 35)},
    Item{K::kLastDownload, res::kBitmapMemory, At(70, 175, 32, 32)},
    Item{K::kPcClock, res::kBitmapCommDateTime, At(105, 175, 32, 32), false, true},
    Item{K::kPcNet, res::kBitmapCommProgramNet, At(140, 175, 32, 32), false, true},
};

// The module bus: head and end once, then per module j (right to left, 62
// apart, alternately high and low) a segment before each but the last.
constexpr Rect kBusHead = At(823, 438, 201, 90);
constexpr Rect kBusEnd = At(990, 528, 34, 161);
// Module j sits kModuleStep*j left of kModuleRight; e.g. the third module (j = 2) is at x 945 -
// 124 = 821 and, with j even, at the high top 532.
constexpr int kModuleStep = 62;
constexpr int kModuleRight = 945;
constexpr int kSegmentRight = 926;
constexpr int kModuleHighTop = 532;
constexpr int kModuleLowTop = 589;
// Segments all share one row below the modules and step left by the same 62 as the modules.
constexpr int kSegmentTop = 636;
constexpr Size kModuleSize{61, 124};

constexpr Rect kLoggerCardPlace = At(675, 433, 48, 49);
// The same rectangle as the bus strip: without a connection, the no-logger picture takes the place
// where the panel would be.
constexpr Rect kNoLoggerPlace = At(674, 197, 330, 119);
constexpr Rect kCardMountedPlace = At(242, 387, 160, 70);
constexpr Rect kCardDataPlace = At(325, 445, 32, 32);

struct KindTip {
    int kind;
    std::string_view text;
};
// Each text holds two parts split by a newline. TipText returns the first entry whose kind
// matches, and a kind with no entry (such as the background's kLogger) gives an empty string and
// no tip.
constexpr std::array kTips = {
    KindTip{K::kLoggerNet, "Logger Program Net\nDrag to the PC image to download the Logger Net"},
    KindTip{K::kLoggerData, "Logger Data Memory\nDrag to the PC image to download data"},
    KindTip{K::kLoggerConfiguration, "Logger Configuration/Settings\nLogger Configuration/Settings"},
    KindTip{K::kProbePoints, "Probe Point Values\nProbe Point Values"},
    KindTip{K::kLoggerClock, "Logger Date/Time\nSet Logger Date/Time"},
    KindTip{K::kLoggerStatus, "Logger Status\nDisplay Logger Status"},
    KindTip{K::kPcNet, "Program Net Open in Corvane\nDrag to the logger image to upload the Net in the PC"},
    KindTip{K::kPcClock, "PC Time/Date\nDrag to the Logger image to set the time"},
    KindTip{K::kLastDownload, "Last downloaded file\nDouble-click to launch the last downloaded file"},
    KindTip{K::kEnableButton, "Enable Net Execution\nBegin a new Logging Session"},
    KindTip{K::kStopButton, "Stop Net Execution\nTerminate the current Data Session"},
    KindTip{K::kEraseButton, "Erase Logged Data\nClear All Data From Logger Memory"},
    KindTip{K::kLinkSymbol, "Establish Connection\nEstablish Connection"},
    KindTip{K::kBus, "Tevlink Module\nDouble click to display Tevlink module information"},
    KindTip{K::kCardData, "SD Memory\nDrag to the PC to download SD data"},
    KindTip{K::kCardMounted, "SD Card mounted\nSelect menu item \"SD Card | Scan Card\" to list logging sessions"},
    KindTip{K::kPassword, "Password Management\nDisplay Password Management Options"},
};

// A missing value, or one that is not a number, reads as 0, so an unset CommTrace leaves library
// tracing off.
std::uint32_t ReadDword(const SettingsStore& store, std::string_view name)
{
    const std::optional<SettingsValue> value = store.GetValue(kSettingsKey, name);
    const std::uint32_t* number = value ? value->AsDword() : nullptr;
    return number != nullptr ? *number : 0;
}

// Builds a CCorvaneCtrl from the row's flags, picture, kind and place; the kind becomes the
// control id that UpdatePictureStates and the tips later compare. The document takes ownership.
void AddItem(CLaunchDoc& doc, const Item& item)
{
    auto object = std::make_unique<CCorvaneCtrl>(
        false, item.passive, item.draggable, item.dropTarget, item.picture, item.kind, item.place);
    if (item.alternate != 0) {
        object->SetAlternateBitmap(item.alternate);
        // The bus strip shows its stopped picture until the state says otherwise.
        object->SetUseAlternateBitmap(item.kind == K::kBusStrip);
    }
    doc.AddObject(std::move(object));
}

}  // namespace

CLaunchView::CLaunchView(EditorEnvironment& environment, CommWindowServices& services)
    : CCorvaneView(environment), services_(services), boxes_(*this, services), tip_(services.Status()),
      logger_(*this, services, *this), run_(*this), net_(*this), data_(*this), card_(*this), passwords_(*this),
      production_(*this)
{
    // The tip window is created once here and reused by OnTimer after each pause of the mouse.
    tip_.Create(this);
    tip_.SetIcon(kTipIconId);
    const std::uint32_t lastKind = ReadDword(services_.Settings(), "LastCommType");
    // A stored kind above kRs232 falls back to kEthernet, so a bad setting still gives a link
    // picture.
    commType_ = lastKind <= static_cast<std::uint32_t>(kRs232) ? static_cast<int>(lastKind) : kEthernet;
    AddCommand(kProgramSettingsCommand, [this](int) { services_.ShowProgramSettings(this); });
    AddCommand(kLoggerConnectionCommand, [this](int) { ShowConnectDialog(); });
    AddCommand(kDownloadNetCommand, [this](int) { OnDownloadNet(); });
    // Update handlers decide enablement; most commands need connected_, which CheckCommLibVersion
    // sets and Reconnect clears.
    AddUpdate(kDownloadNetCommand, [this](CommandState& state) { state.Enable(connected_); });
    AddCommand(kUploadNetCommand, [this](int) { OnUploadNet(); });
    AddUpdate(kUploadNetCommand, [this](CommandState& state) { state.Enable(connected_); });
    AddCommand(kDownloadDataCommand, [this](int) { OnDownloadData(); });
    AddUpdate(kDownloadDataCommand, [this](CommandState& state) { state.Enable(connected_); });
    AddCommand(kScanCardCommand, [this](int) { OnScanCard(); });
    AddCommand(kDownloadCardDataCommand, [this](int) { OnDownloadCardData(); });
    // Card data can be downloaded only after card_ has both found and analysed a card; the card
    // data picture in RebuildHardwarePicture uses the same rule.
    AddUpdate(kDownloadCardDataCommand,
        [this](CommandState& state) { state.Enable(card_.IsCardPresent() && card_.IsCardAnalysed()); });
    AddCommand(kViewProbePointsCommand, [this](int) { OnViewProbePoints(); });
    AddUpdate(kViewProbePointsCommand, [this](CommandState& state) { state.Enable(connected_); });
    AddCommand(kRemoteControlsCommand, [this](int) { logger_.OnRemoteControls(); });
    AddUpdate(kRemoteControlsCommand, [this](CommandState& state) { state.Enable(connected_); });
    AddCommand(kLoggerDiagnosticsCommand, [this](int) { logger_.OnLoggerDiagnostics(); });
    AddUpdate(kLoggerDiagnosticsCommand, [this](CommandState& state) { state.Enable(connected_); });
    AddCommand(kViewLoggerStatusCommand, [this](int) { OnViewLoggerStatus(); });
    AddUpdate(kViewLoggerStatusCommand, [this](CommandState& state) { state.Enable(connected_); });
    AddCommand(kEnableLoggingCommand, [this](int) { OnEnableLogging(); });
    AddUpdate(kEnableLoggingCommand, [this](CommandState& state) { state.Enable(connected_); });
    AddCommand(kStopLoggingCommand, [this](int) { OnStopLogging(); });
    AddUpdate(kStopLoggingCommand, [this](CommandState& state) { state.Enable(connected_); });
    AddCommand(kSetLoggerTimeCommand, [this](int) { OnSetLoggerTime(); });
    AddUpdate(kSetLoggerTimeCommand, [this](CommandState& state) { state.Enable(connected_); });
    AddCommand(kResetLoggerCommand, [this](int) { logger_.OnResetLogger(); });
    AddUpdate(kResetLoggerCommand, [this](CommandState& state) { state.Enable(connected_); });
    AddCommand(kLoggerConfigurationCommand, [this](int) { logger_.OnLoggerConfiguration(); });
    AddUpdate(kLoggerConfigurationCommand, [this](CommandState& state) { state.Enable(connected_); });
    AddCommand(kPasswordManagementCommand, [this](int) { passwords_.OnPasswordManagement(); });
    // Password management is allowed when connected, and only if rights were never loaded or the
    // user is authenticated.
    AddUpdate(kPasswordManagementCommand, [this](CommandState& state) {
        const CConnectionDetails& connection = services_.Connection();
        state.Enable(connected_ && (!connection.IsRightsLoaded() || connection.IsAuthenticated()));
    });
    AddCommand(kChangePasswordCommand, [this](int) { passwords_.OnChangePassword(); });
    AddUpdate(kChangePasswordCommand, [this](CommandState& state) { state.Enable(connected_); });
    AddCommand(kReflashFirmwareCommand, [this](int) { logger_.OnReflashFirmware(); });
    AddUpdate(kReflashFirmwareCommand, [this](CommandState& state) { state.Enable(connected_); });
    AddCommand(kClearMemoryCommand, [this](int) { OnClearMemory(); });
    AddUpdate(kClearMemoryCommand, [this](CommandState& state) { state.Enable(connected_); });
    AddCommand(kConvertXidFileCommand, [this](int) { data_.OnConvertXidFile(); });
    // Conversion works on files, so it stays enabled without a logger.
    AddUpdate(kConvertXidFileCommand, [](CommandState& state) { state.Enable(); });
    AddCommand(kProductionCommand, [this](int) { production_.OnProductionUtilities(); });
    // The chooser itself needs no connection (Program USB does without);
    // its engineering test does.
    AddUpdate(kProductionCommand, [](CommandState& state) { state.Enable(); });
    AddCommand(
        kHelpTopicsCommand, [this](int) { Application::Instance().Prompts().ShowHelp(Handle(), kHelpContentsTopic); });
    AddUpdate(kHelpTopicsCommand, [](CommandState& state) { state.Enable(); });
}

CLaunchView::~CLaunchView()
{
    // A query still running must not call back into a view that is gone.
    closing_ = true;
    // closing_ is set first, so any completion that still reaches OnHardwarePollDone returns
    // without touching the view.
    if (CLaunchDoc* doc = GetLaunchDoc(); doc != nullptr && doc->GetHardwarePoll().IsRunning())
        doc->GetHardwarePoll().Finish(CHardwarePoll::kFailed);
}

// nullptr when the view's document is not a CLaunchDoc; every caller here checks for it.
CLaunchDoc* CLaunchView::GetLaunchDoc() const { return dynamic_cast<CLaunchDoc*>(GetDocument()); }

std::string CLaunchView::TipText(int kind)
{
    for (const KindTip& tip : kTips) {
        if (tip.kind == kind)
            return std::string(tip.text);
    }
    return {};
}

void CLaunchView::RebuildHardwarePicture()
{
    CLaunchDoc* doc = GetLaunchDoc();
    if (doc == nullptr)
        return;
    // The picture is rebuilt from nothing each time. Objects are added back to front, so later
    // ones draw over earlier ones and are hit-tested ahead of them.
    doc->DeleteAllObjects();
    // The background goes in first, as a passive object spanning the whole picture, with kind
    // kLogger.
    AddItem(*doc, {K::kLogger, res::kBitmapCommBackground, kPicture, true});
    // A commType_ outside 0..kRs232 (possible through SetCommType) only leaves out the link
    // picture and its symbol.
    const bool knownLink = commType_ >= 0 && commType_ <= kRs232;
    const auto& links = connected_ ? kConnectedLinks : kIdleLinks;
    if (knownLink) {
        const LinkPictures& link = links[static_cast<std::size_t>(commType_)];
        // The link picture is passive only while connected.
        AddItem(*doc, {K::kPc, link.picture, link.place, connected_});
        AddItem(*doc, {K::kLinkSymbol, link.symbol, link.symbolPlace});
    }
    if (connected_) {
        for (const Item& item : kLoggerAndPc)
            AddItem(*doc, item);
        // Records of the occupied slots in slot order; CHardwarePoll fixes the size of each span.
        std::vector<std::span<const std::uint8_t, CHardwarePoll::kModuleRecordSize>> modules;
        const CHardwarePoll& poll = doc->GetHardwarePoll();
        for (int slot = 0; slot < CHardwarePoll::kSlotCount; ++slot) {
            // Slot n is occupied when bit n of the module mask is set; e.g. mask 0b101 yields
            // slots 0 and 2, drawn as modules j = 0 and j = 1.
            if ((poll.GetModuleMask() & (1u << slot)) == 0)
                continue;
            // The bus head and end are added once, before the first module, so a logger without
            // modules shows no bus at all.
            if (modules.empty()) {
                AddItem(*doc, {K::kBus, res::kBitmapBusHead, kBusHead});
                AddItem(*doc, {K::kBus, res::kBitmapBusEnd, kBusEnd});
            }
            modules.push_back(poll.GetModuleRecord(slot));
        }
        for (std::size_t j = 0; j < modules.size(); ++j) {
            const int step = kModuleStep * static_cast<int>(j);
            const bool odd = j % 2 == 1;
            // A segment precedes every module but the last, so three modules get two segments: the
            // even one 60 wide and the odd one 62.
            if (j + 1 < modules.size()) {
                AddItem(*doc,
                    {K::kBus, odd ? res::kBitmapBusSegmentOdd : res::kBitmapBusSegmentEven,
                        At(kSegmentRight - step, kSegmentTop, odd ? 62 : 60, 121)});
            }
            // The module-type byte of the record picks the node's picture; the whole record goes
            // to the node.
            const std::uint8_t type = modules[j][CTevlinkNode::kModuleTypeOffset];
            const Rect place
                = Rect::FromPointAndSize({kModuleRight - step, odd ? kModuleLowTop : kModuleHighTop}, kModuleSize);
            auto node = std::make_unique<CTevlinkNode>(
                CTevlinkNode::PictureForModuleType(type), CTevlinkNode::kCtrlId, place, modules[j]);
            // The node calls RunNodeDialog with a module type and address; it also gets the main
            // frame's notice sink.
            node->SetNodeDialogRunner(
                [this](std::uint8_t moduleType, std::uint8_t address) { RunNodeDialog(moduleType, address); },
                &services_.MainFrameNotices());
            doc->AddObject(std::move(node));
        }
        // Whether the logger holds a card comes from kCardInstalledBit of the stored status word,
        // which SetCardInstalled changes before calling here.
        const bool cardInLogger = (services_.LoggerStatusWord() & kCardInstalledBit) != 0;
        AddItem(*doc,
            {K::kLoggerCard, cardInLogger ? res::kBitmapLoggerCardPresent : res::kBitmapLoggerCardEmpty,
                kLoggerCardPlace});
        for (const Item& item : kLoggerItems)
            AddItem(*doc, item);
    } else {
        // Without a connection none of the logger, panel, bus or item pictures appear, only the
        // no-logger picture.
        AddItem(*doc, {K::kPc, res::kBitmapNoLogger, kNoLoggerPlace});
    }
    CFlashCardManager& cards = doc->CardManager();
    // The drive setting is read again on every rebuild, before asking whether a card is mounted on
    // the PC.
    cards.ReadDriveSetting();
    if (cards.IsCardPresent())
        AddItem(*doc, {K::kCardMounted, res::kBitmapPcCardMounted, kCardMountedPlace, true});
    // The card data item follows the same rule as the card download command's update handler.
    if (card_.IsCardPresent() && card_.IsCardAnalysed())
        AddItem(*doc, {K::kCardData, res::kBitmapMemory, kCardDataPlace, false, true});
    // Rebuilding is not an edit, so the document is marked unmodified and OnOpenDocument's
    // IsModified check does not offer to save it.
    doc->SetModified(false);
    // The objects just added take their enable, stop and bus pictures from the logger's current
    // state.
    UpdatePictureStates();
}

void CLaunchView::RunNodeDialog(std::uint8_t moduleType, std::uint8_t address)
{
    CModuleNodeDlg dialog(moduleType, address, services_, this);
    // nodeDialog_ points at this stack dialog only while DoModal runs, and is cleared as soon as
    // it returns.
    nodeDialog_ = &dialog;
    (void)dialog.DoModal();
    nodeDialog_ = nullptr;
}

void CLaunchView::OnMouseMove(const MouseEvent& event)
{
    // Each move restarts the pause timer, so a tip comes only after the mouse has stayed still for
    // kTipPauseMs.
    SetTimer(kTipTimerId, kTipPauseMs);
    tipTimerRunning_ = true;
    tip_.RelayEvent(CXInfoTip::Relayed::MouseMove);
    CCorvaneView::OnMouseMove(event);
}

void CLaunchView::OnMouseDown(const MouseEvent& event)
{
    // A press ends the pause without a tip: what it opens (a dialog, a
    // menu) comes over the picture, and a tip must not show on top of it.
    KillTimer(kTipTimerId);
    tipTimerRunning_ = false;
    tip_.RelayEvent(CXInfoTip::Relayed::ButtonDown);
    CCorvaneView::OnMouseDown(event);
}

void CLaunchView::OnTimer(std::uint32_t id)
{
    // The enable-retry timer shares this handler and is passed straight to run_.
    if (id == kEnableRetryTimerId) {
        run_.OnRetryTimer();
        return;
    }
    if (id != kTipTimerId) {
        CCorvaneView::OnTimer(id);
        return;
    }
    // One tip per pause of the mouse: the timer goes until the mouse moves again.
    const Point cursor = CursorScreenPosition();
    // A tip is shown only where the cursor stopped at a new place; a timer firing again at the
    // last tipped point shows nothing.
    if (cursor != lastTipPoint_) {
        lastTipPoint_ = cursor;
        Point point = ScreenToClient(cursor);
        // Hit tests work in document coordinates, so the screen point goes to client coordinates
        // and then to document ones.
        ClientToDoc(point);
        const CLaunchDoc* doc = GetLaunchDoc();
        // HitTest returns the topmost object, so a button wins over the background under it.
        const auto* item = doc != nullptr ? dynamic_cast<const CCorvaneCtrl*>(doc->HitTest(point)) : nullptr;
        if (item != nullptr) {
            if (const std::string text = TipText(item->GetCtrlId()); !text.empty())
                tip_.Show(text, cursor);
        }
    }
    // The timer stops after one tick, whether a tip was shown or not, until the next mouse move
    // starts it again.
    KillTimer(kTipTimerId);
    tipTimerRunning_ = false;
}

void CLaunchView::UpdatePictureStates()
{
    CLaunchDoc* doc = GetLaunchDoc();
    // Nothing to update before the picture has been built.
    if (doc == nullptr || doc->GetObjectCount() == 0)
        return;
    const bool enabled = services_.Connection().IsLoggerEnabled();
    for (const auto& object : doc->GetObjects()) {
        auto* item = dynamic_cast<CCorvaneCtrl*>(object.get());
        if (item == nullptr)
            continue;
        // The enable button lights when the logger is enabled; the stop button and the bus strip
        // show their alternate pictures when it is not.
        if (item->GetCtrlId() == K::kEnableButton)
            item->SetUseAlternateBitmap(enabled);
        else if (item->GetCtrlId() == K::kStopButton || item->GetCtrlId() == K::kBusStrip)
            item->SetUseAlternateBitmap(!enabled);
    }
    Invalidate();
}

void CLaunchView::SetLoggerRunState(bool enabled)
{
    runState_ = enabled ? kRunEnabled : kRunStopped;
    SetStatusMessage(services_.Status(), enabled ? "Logger Enabled" : "Logger Stopped");
    UpdatePictureStates();
}

void CLaunchView::SetCardInstalled(bool present)
{
    const std::uint32_t status = services_.LoggerStatusWord();
    // Only the card bit changes; the other bits of the status word are kept.
    services_.SetLoggerStatusWord(present ? status | kCardInstalledBit : status & ~kCardInstalledBit);
    RebuildHardwarePicture();
}

void CLaunchView::SetCommType(int kind) { commType_ = kind; }

void CLaunchView::CheckCommLibVersion(std::span<const std::uint8_t> stateBlock)
{
    ByteReader reader(stateBlock);
    // Firmware and status are read one after the other from offset 44, so the status word comes
    // from 48.
    reader.Seek(kFirmwareOffset, "firmware version");
    const std::uint32_t firmware = reader.U32LE("firmware version");
    const std::uint32_t status = reader.U32LE("status word");
    CConnectionDetails& connection = services_.Connection();
    // connected_ is set before the poll starts, so the rebuild in OnHardwarePollDone draws the
    // logger side.
    connected_ = true;
    connection.SetConnected(true);
    // The message time-out is taken afresh from this connection's.
    messageTimeout_ = kDefaultMessageTimeout;
    connection.SetFirmwareVersion(firmware);

    // If the library cannot report its version, kAssumedLibraryVersion is used in its place.
    std::uint32_t library = kAssumedLibraryVersion;
    if (CxGetCommLibVersion(library) != kCxOk)
        library = kAssumedLibraryVersion;
    const std::uint32_t needed = connection.GetFirmwareVersion();
    // Only the minor numbers (bits 16..23) are compared; e.g. firmware 0x01030000 against a
    // library word 0x00020000 compares 3 with 2, and the box asks for at least 1.3.
    if (((needed >> 16) & 0xFF) > ((library >> 16) & 0xFF)) {
        char text[64];
        std::snprintf(text, sizeof text, "HalvixLib.dll needs to be updated to at least %u.%u",
            static_cast<unsigned>(needed >> 24), static_cast<unsigned>((needed >> 16) & 0xFF));
        boxes_.Show(text, "Interface Version", true);
    }
    connection.SetLoggerEnabled((status & kLoggingEnabledBit) != 0);

    SetStatusMessage(services_.Status(), "Reading Hardware Configuration...");
    // The poll is started with this view; OnHardwarePollDone carries on when it finishes.
    if (CLaunchDoc* doc = GetLaunchDoc())
        doc->GetHardwarePoll().Start(*this);
}

void CLaunchView::OnHardwarePollDone()
{
    // After the destructor has set closing_, a late completion does nothing.
    if (closing_)
        return;
    RebuildHardwarePicture();
    if (CLaunchDoc* doc = GetLaunchDoc())
        doc->UpdateAllViews(nullptr);
    // The progress display is reset: position 0, range 100, animation off.
    ShowProgress(services_.Status(), 0);
    SetProgressRange(services_.Status(), 100);
    RunProgressAnimation(services_.Status(), false);
    services_.PostToWebView(kWebViewHardwareMessage);
    // A connect dialog still open is closed with OK once the hardware has been read.
    if (connectDialog_ != nullptr)
        connectDialog_->EndDialog(kIdOk);
}

void CLaunchView::Reconnect(int send)
{
    // The picture is redrawn in its disconnected form before the connection details are cleared.
    connected_ = false;
    RebuildHardwarePicture();
    CConnectionDetails& connection = services_.Connection();
    connection.SetConnected(false);
    connection.SetConnectionName("");
    services_.DisableValueCache();
    // send == 0 only resets local state; a nonzero value also disconnects, waits kDisconnectWaitMs
    // and asks the library to connect again.
    if (send != 0) {
        CxDisco(Handle());
        WaitMilliseconds(kDisconnectWaitMs);
        CxLoggerConnect(0);
    }
}

// Any nonzero message value means enabled; the same holds for card present below.
void CLaunchView::SetRunState(std::uintptr_t state) { SetLoggerRunState(state != 0); }

void CLaunchView::SetCardState(std::uintptr_t state) { SetCardInstalled(state != 0); }

// A lost connection is handled as a reconnect that also sends the disconnect.
void CLaunchView::ConnectionLost() { Reconnect(1); }

void CLaunchView::Refresh() { Invalidate(); }

void CLaunchView::ShowConnectDialog()
{
    // The run state stays unknown until a state reply after connecting sets it.
    runState_ = kRunUnknown;
    {
        CConnectDialog dialog(services_, this, connected_, nullptr);
        connectDialog_ = &dialog;
        dialog.DoModal();
        connectDialog_ = nullptr;
    }
    services_.PostToMainWindow(kRemoveProgressMessage);
}

std::uint32_t CLaunchView::MessageTimeout()
{
    // kDefaultMessageTimeout means "not yet read": the first call after connecting fetches the
    // connection's time-out and keeps it until CheckCommLibVersion resets it.
    if (messageTimeout_ == kDefaultMessageTimeout)
        messageTimeout_ = services_.Connection().GetMessageTimeout();
    return messageTimeout_;
}

// A command counts as enabled only if an update handler answered the query and enabled it; an
// unanswered command stays off.
bool CLaunchView::IsPictureCommandEnabled(int commandId)
{
    const CommandState state = QueryCommand(commandId);
    return state.Answered() && state.IsEnabled();
}

bool CLaunchView::NetHasObjects() const
{
    const CNetDoc* net = services_.NetDocument();
    // False both when no net document is open and when it has no objects.
    return net != nullptr && net->GetObjectCount() > 0;
}

void CLaunchView::PostMainCommand(int commandId)
{
    // Routed only when the main window is an MDI frame; otherwise the command is dropped.
    if (auto* frame = dynamic_cast<MdiFrame*>(services_.MainWindow()))
        frame->RouteCommand(commandId);
}

void CLaunchView::PostViewCommand(int commandId)
{
    // Posted, not run now: OnMessage runs it later, and only if it is still enabled then.
    PostMessage(kViewCommandMessage, static_cast<std::uintptr_t>(commandId));
}

void CLaunchView::OnInitialUpdate()
{
    CCorvaneView::OnInitialUpdate();
    production_.AddMenuItem();
    // The scroll area is set from the current client size before the first rebuild.
    SetScrollSizes(ScrollAreaFor(ClientSize()));
    UseCtrlTool();
    RebuildHardwarePicture();
    // A nonzero CommTrace setting turns on all library logging flags (-1); otherwise every flag is
    // off.
    CxSetLoggingFlags(ReadDword(services_.Settings(), "CommTrace") != 0 ? -1 : 0);
}

void CLaunchView::OnUpdate(View* sender, int hint, const std::any& object)
{
    // The control library is started once, on the first update after a trending document exists. A
    // failure is reported but not retried, because controlLibraryStarted_ is set either way.
    if (!controlLibraryStarted_ && services_.TrendingDocumentExists()) {
        std::string version;
        const int error = services_.StartControlLibrary(version);
        if (error == 0) {
            services_.Connection().SetControlLibVersion(version);
        } else {
            MessageBoxRequest request;
            request.owner = Handle();
            request.text = "WARNING: An error was encountered while initializing the control library\n\nEnsure the "
                           "latest version of OMControls.DLL is installed.\n\nErrorCode : "
                + std::to_string(error);
            request.caption = std::string(kControlLibraryCaption);
            request.icon = MessageBoxIcon::Warning;
            (void)Application::Instance().Prompts().ShowMessageBox(request);
        }
        // The message time-out is loaded whether or not the library started.
        services_.Connection().LoadMessageTimeout();
        controlLibraryStarted_ = true;
    }
    CCorvaneView::OnUpdate(sender, hint, object);
}

void CLaunchView::OnActivateView(bool activate, View* activated, View* deactivated)
{
    // Each activation switches back to the control tool.
    UseCtrlTool();
    CCorvaneView::OnActivateView(activate, activated, deactivated);
}

void CLaunchView::OnSize(Size clientSize)
{
    CCorvaneView::OnSize(clientSize);
    // Recomputed on each resize, so a window grown past the picture loses its scroll bars.
    SetScrollSizes(ScrollAreaFor(clientSize));
}

std::intptr_t CLaunchView::OnMessage(Message& message)
{
    if (message.id == kReplyMessage) {
        // A reply without data is still an answer (an erase reply has none).
        if (auto reply = message.TakePayload<CReplyMessage>())
            OnCommReply(*reply);
        return 0;
    }
    if (message.id == kTimeoutMessage) {
        // wParam carries the type of the request that timed out.
        OnCommTimeout(static_cast<std::uint16_t>(message.wParam));
        return 0;
    }
    if (message.id == kReconnectRequestMessage) {
        Reconnect(1);
        return 0;
    }
    if (message.id == kViewCommandMessage) {
        // A command posted by the picture runs only while it is enabled.
        const int command = static_cast<int>(message.wParam);
        if (IsPictureCommandEnabled(command))
            (void)HandleCommand(command);
        return 0;
    }
    if (message.id == kRunStateForClockMessage) {
        logger_.OnRunStateForClock(message.wParam);
        return 0;
    }
    return CCorvaneView::OnMessage(message);
}

void CLaunchView::OnCommReply(const CReplyMessage& reply)
{
    const bool failed = reply.ErrorFlag();
    // Replies are dispatched by request type; for several types the error flag chooses between an
    // error box and the data handler.
    switch (reply.RequestType()) {
    case kStateRequest:
        if (failed)
            ShowCommError(Handle(), reply.Code(), ReplyErrorText(reply));
        else
            OnStateReply(reply);
        break;
    case kLoginRequest:
        if (failed)
            ShowCommError(Handle(), reply.Code(), ReplyErrorText(reply));
        break;
    case kPasswordManagementRequest: passwords_.OnPasswordManagementReply(reply); break;
    case kPasswordSetRequest: passwords_.OnPasswordSetReply(reply); break;
    case kRunRequest: run_.OnRunReply(reply); break;
    case kNetInitRequest:
        if (failed) {
            char head[48];
            std::snprintf(
                head, sizeof head, "Error (0x%04X) while Initializing Net.\n\n", static_cast<unsigned>(reply.Code()));
            boxes_.Show(head + ReplyErrorText(reply), "Net Initialization Failed");
            SetStatusProgress(services_.Status(), "Logger not enabled", false);
        }
        break;
    case kSessionListRequest:
        if (failed) {
            ShowCommError(Handle(), reply.Code(), ReplyErrorText(reply));
            data_.OnDownloadFinished();
        } else {
            data_.OnSessionListReply(reply);
        }
        break;
    case kEraseAllRequest:
    case kEraseSessionRequest: OnEraseReply(reply); break;
    case kPingRequest:
        if (failed)
            boxes_.Show("Error while processing ping request.", "Unable to process ping request");
        break;
    case kGetRunStateRequest:
        if (failed) {
            // A refusal holds the logger's error, not a run state: its words
            // are shown, and the clock opens read-only without one.
            ShowCommError(Handle(), reply.Code(), ReplyErrorText(reply));
            PostMessage(kRunStateForClockMessage, LoggerCommands::kRunStateNotTold);
        } else if (reply.DataLength() >= 2) {
            ByteReader reader(reply.Data());
            PostMessage(kRunStateForClockMessage, reader.U16LE("run state"));
        }
        break;
    default: break;
    }
}

void CLaunchView::OnStateReply(const CReplyMessage& reply)
{
    // A block shorter than kStateBlockSize is ignored entirely, and the previous state words stay
    // as they were.
    if (reply.DataLength() < kStateBlockSize)
        return;
    ByteReader reader(reply.Data());
    reader.Seek(kStatusOffset, "status word");
    const std::uint32_t status = reader.U32LE("status word");
    reader.Seek(kDaylightFlagsOffset, "daylight-saving flags");
    const std::uint16_t daylight = reader.U16LE("daylight-saving flags");
    // The offset is read straight after the flags, as an unsigned field, and ZoneOffsetFromField
    // converts it.
    const std::uint16_t zone = reader.U16LE("time-zone offset");
    reader.Seek(kMemorySizeOffset, "memory size");
    const std::uint32_t memoryKb = reader.U32LE("memory size");
    reader.Seek(kMemoryUsedOffset, "memory in use");
    const std::uint32_t memoryUsedKb = reader.U32LE("memory in use");
    services_.TimeZone().SetLoggerTimeZone(ZoneOffsetFromField(zone), daylight);
    services_.SetLoggerStateWords(status, memoryKb, memoryUsedKb);
    const bool enabled = (status & kLoggingEnabledBit) != 0;
    runState_ = enabled ? kRunEnabled : kRunStopped;
    services_.Connection().SetLoggerEnabled(enabled);
    run_.OnStateRead(enabled);
}

void CLaunchView::OnEraseReply(const CReplyMessage& reply)
{
    // Clear Memory's own erase is answered here, whatever came of it.
    const bool clearMemory = logger_.TakeClearMemoryPending();
    if (reply.ErrorFlag()) {
        std::string text = "Error while attempting to clear memory.";
        // Clear Memory says why the logger refused.
        if (const std::string why = ReplyErrorText(reply); clearMemory && !why.empty())
            text += "\n\n" + why;
        boxes_.Show(std::move(text), "Unable to clear memory");
        // An enable waiting for this erase does not go on.
        run_.OnEraseFailed();
        data_.OnEraseFailed();
        return;
    }
    // An erase that run_ was waiting on is taken by run_; only otherwise does Clear Memory, and
    // after it data_, get the reply.
    if (run_.OnErased())
        return;
    if (clearMemory) {
        SetStatusProgress(services_.Status(), "Memory Cleared", false);
        return;
    }
    data_.OnErased();
}

void CLaunchView::OnCommTimeout(std::uint16_t requestType)
{
    // data_ hears of every time-out, whatever the request.
    data_.OnAnyTimeout();
    if (requestType == kPasswordManagementRequest)
        passwords_.OnPasswordManagementTimeout();
    // A time-out of the request an enable waits on ends the enable.
    run_.OnTimeout(requestType);
    switch (requestType) {
    case kLoginRequest: boxes_.Show("Unable to complete login request", "Communication error", true); break;
    case kRunRequest:
    case kNetInitRequest: SetStatusProgress(services_.Status(), "Timeout: Logger not enabled", false); break;
    case kPasswordSetRequest: passwords_.OnPasswordSetTimeout(); break;
    case kRunStateRequest: break;
    case kSessionListRequest:
        boxes_.Show("Unable to complete data download", "Communication error", true);
        data_.OnSessionListTimeout();
        break;
    case kEraseAllRequest:
    case kEraseSessionRequest:
        (void)logger_.TakeClearMemoryPending();
        boxes_.Show("Unable to complete requested command", "Communication error", true);
        data_.OnEraseFailed();
        break;
    default:
        SetStatusProgress(services_.Status(), "Timeout", false);
        boxes_.Show("*** Timeout ***\n\nMessageType : " + std::to_string(requestType), "Communication Timeout", true);
        break;
    }
    // After any time-out the progress bar is reset and the run state becomes unknown.
    ShowProgress(services_.Status(), 0);
    runState_ = kRunUnknown;
}

// The logger helper's open dialog comes before run_'s; nullptr when neither has one open.
Dialog* CLaunchView::OpenLoggerDialog() const
{
    Dialog* running = logger_.OpenDialog();
    return running != nullptr ? running : run_.OpenDialog();
}

}  // namespace corvane
