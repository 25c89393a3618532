/*
 * Edits one Modbus register icon. The constructor unpacks the icon's packed word and fields into
 * members; DoDataExchange moves them between those members and the controls, and Refresh keeps
 * radio groups, enabling, the bit-field map and the caption consistent after every click or edit.
 * ValidateFields checks the typed texts and composes a new word into word_ and offset_, which
 * ApplyToIcon writes to the icon with the other members. Test runs the same checks without
 * applying; Save and Save As first run the OK path and write the icon's stored record to an .mbi
 * file only when that path applied.
 */
#include "icons/reporting/CModbusServerIconDialog.h"

#include "base/AtomicFile.h"
#include "base/Cp1252.h"
#include "icons/reporting/CModbusServerIcon.h"
#include "icons/reporting/CModbusTestDialog.h"
#include "icons/reporting/ModbusTestSettings.h"
#include "icons/reporting/ModbusIconWord.h"
#include "netdoc/CNetDoc.h"
#include "netdoc/ModbusIconFile.h"
#include "platform/Application.h"
#include "platform/ButtonControl.h"
#include "platform/Control.h"
#include "platform/DataExchange.h"
#include "platform/EditControl.h"
#include "platform/PromptSink.h"
#include "res/ModbusServerIconDialog.h"
#include "res/ResourceIds.h"
#include "shell/CodePageCheck.h"

#include <array>
#include <charconv>
#include <vector>

namespace corvane {
namespace {

// The logger's network features: the low three bits of its capability byte.
constexpr std::uint8_t kNetworkFeatureBits = 0x07;
// Both the address box's typing limit and its data exchange use this length.
constexpr std::size_t kAddressLimit = 6;
// After OK, an icon still bearing any of these names is renamed to the second for a TCP word or
// the first for RTU; the third is only recognised, never given.
constexpr std::array<std::string_view, 3> kDefaultNames{"R/W Slave Reg", "R/W Server Reg", "R/W Modbus Reg"};

// The format radio group; Refresh leaves exactly one of these checked when it forces a choice.
constexpr std::array kFormatRadios{res::kIdcMbInt16, res::kIdcMbInt32, res::kIdcMbDecimal, res::kIdcMbHighLow};
// Hidden together when the logger offers no network features.
constexpr std::array kTcpControls{
    res::kIdcMbTcp, res::kIdcMbServer, res::kIdcMbServerLabel, res::kIdcMbPort, res::kIdcMbPortLabel};

CNetDoc* NetOf(const CModbusServerIcon& icon) { return dynamic_cast<CNetDoc*>(icon.Owner()); }

// A number typed into a box, or nothing.
std::optional<int> NumberIn(const Control* control)
{
    if (control == nullptr)
        return std::nullopt;
    const std::string text = control->GetText();
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

}  // namespace

// Bit start and width are the 4-bit fields of the icon word at their shifts, so each reads 0 to
// 15. The opening note and server text are kept so ValidateFields can tell which texts the user
// typed.
CModbusServerIconDialog::CModbusServerIconDialog(CModbusServerIcon& icon, Window* parent)
    : CIconDialog(res::kModbusServerIconDialog, icon, kHelpContext, parent), server_(icon),
      note_(Cp1252ToUtf8(icon.Note())), serverText_(Cp1252ToUtf8(icon.ServerText())), openingNote_(note_),
      openingServerText_(serverText_), device_(icon.DeviceAddress()),
      port_(icon.Port()), bitStart_((icon.IconWord() >> modbus_word::kBitStartShift) & 0xF),
      bitWidth_((icon.IconWord() >> modbus_word::kBitWidthShift) & 0xF)
{
    SetSections(false, false, true);
    const std::uint16_t word = icon.IconWord();
    kind_ = icon.RegisterKind();
    addressText_ = FormatModbusAddress(*kind_, icon.RegisterOffset());
    link_ = (word & modbus_word::kTcp) != 0 ? 1 : 0;
    // The shared bit means a bit field only when no format bits are set; otherwise it is read
    // below as most-significant word first. The sign is chosen in that order: bit field, then
    // signed, then unsigned.
    const bool bitField = (word & modbus_word::kMsbFirstOrBitField) != 0 && (word & modbus_word::kFormatBits) == 0;
    sign_ = static_cast<int>(bitField            ? ModbusSign::BitField
            : (word & modbus_word::kSigned) != 0 ? ModbusSign::Signed
                                                 : ModbusSign::Unsigned);
    mode_ = icon.IsWriteMode() ? 1 : 0;
    // The decimal bit wins over the 32-bit bit, and neither gives Int16; a bit-kind register
    // overrides this with HighLow.
    format_ = static_cast<int>((word & modbus_word::kDecimalBit) != 0 ? ModbusFormat::Decimal
            : (word & modbus_word::kInt32Bit) != 0                    ? ModbusFormat::Int32
                                                                      : ModbusFormat::Int16);
    if (IsBitKind(*kind_))
        format_ = static_cast<int>(ModbusFormat::HighLow);
    order_ = (word & modbus_word::kMsbFirstOrBitField) != 0 ? 1 : 0;
    // A set trigger bit gives index 0, the first radio of the group starting at kIdcMbOnTrigger.
    output_ = (word & modbus_word::kOutputOnTrigger) != 0 ? 0 : 1;
    // ApplyToIcon compares the new mode and data type with these to decide whether to detach
    // connectors.
    openedWrite_ = icon.IsWriteMode();
    openedBitKind_ = IsBitKind(*kind_);

    // Each radio click and each bit start or width edit reruns Refresh, so enabling and the bit
    // map follow the controls as they change.
    for (const int id : {res::kIdcMbRtu, res::kIdcMbTcp, res::kIdcMbRead, res::kIdcMbWrite, res::kIdcMbInt16,
             res::kIdcMbInt32, res::kIdcMbDecimal, res::kIdcMbHighLow, res::kIdcMbSigned, res::kIdcMbUnsigned,
             res::kIdcMbBitField, res::kIdcMbMsbFirst, res::kIdcMbLsbFirst, res::kIdcMbOnTrigger, res::kIdcMbOnChange})
        On(Notification::Clicked, id, [this](NotifyEvent&) { Refresh(); });
    for (const int id : {res::kIdcMbBitStart, res::kIdcMbBitWidth})
        On(Notification::Changed, id, [this](NotifyEvent&) { Refresh(); });
    On(Notification::Changed, res::kIdcMbAddress, [this](NotifyEvent&) { OnAddressChanged(); });
    On(Notification::Clicked, res::kIdcMbSave, [this](NotifyEvent&) { OnSave(); });
    On(Notification::Clicked, res::kIdcMbSaveAs, [this](NotifyEvent&) { OnSaveAs(); });
    On(Notification::Clicked, res::kIdcMbTest, [this](NotifyEvent&) { OnTest(); });
}

CModbusServerIconDialog::~CModbusServerIconDialog() = default;

bool CModbusServerIconDialog::Checked(int id) const
{
    const auto* button = GetControlAs<ButtonControl>(id);
    // Only a check state of 1 counts; a missing button reads as unchecked.
    return button != nullptr && button->GetCheck() == 1;
}

void CModbusServerIconDialog::Check(int id, bool on)
{
    if (auto* button = GetControlAs<ButtonControl>(id))
        button->SetCheck(on ? 1 : 0);
}

void CModbusServerIconDialog::CheckRadio(int firstId, int lastId, int id)
{
    // Walks the ids from firstId to lastId inclusive, so the group's ids must be consecutive; only
    // id ends up checked.
    for (int radio = firstId; radio <= lastId; ++radio)
        Check(radio, radio == id);
}

void CModbusServerIconDialog::EnableControl(int id, bool enable)
{
    if (Control* control = GetControl(id))
        control->Enable(enable);
}

void CModbusServerIconDialog::ShowControl(int id, bool show)
{
    if (Control* control = GetControl(id))
        control->Show(show);
}

bool CModbusServerIconDialog::OnInitDialog()
{
    if (auto* address = GetControlAs<EditControl>(res::kIdcMbAddress))
        address->SetLimitText(kAddressLimit);
    for (const int id : {res::kIdcMbNote, res::kIdcMbServer})
        if (auto* edit = GetControlAs<EditControl>(id))
            edit->SetLimitText(CModbusServerIcon::kTextLimit);
    const CNetDoc* net = NetOf(server_);
    // Computed before the base initialisation; it decides below whether the TCP controls are shown
    // at all.
    const bool tcpOffered = net != nullptr && (net->Services().LoggerCapabilityByte() & kNetworkFeatureBits) != 0;
    const bool result = CIconDialog::OnInitDialog();
    // The register test needs the net's services for the status bar.
    EnableControl(res::kIdcMbTest, net != nullptr);
    if (!tcpOffered)
        for (const int id : kTcpControls)
            ShowControl(id, false);
    // Runs after the base initialisation, so it works on the controls as they stand once the
    // dialog is set up.
    Refresh();
    return result;
}

void CModbusServerIconDialog::DoDataExchange(DataExchange& exchange)
{
    DdxText(exchange, res::kIdcMbNote, note_, CModbusServerIcon::kTextLimit);
    DdxText(exchange, res::kIdcMbServer, serverText_, CModbusServerIcon::kTextLimit);
    DdxText(exchange, res::kIdcMbAddress, addressText_, kAddressLimit);
    // Device 1 to 247, port 0 to 1023, bit start 0 to 15 and width 1 to 15; values outside these
    // fail the exchange.
    DdxInt(exchange, res::kIdcMbDevice, device_, 1, 247);
    DdxInt(exchange, res::kIdcMbPort, port_, 0, 1023);
    DdxInt(exchange, res::kIdcMbBitStart, bitStart_, 0, 15);
    DdxInt(exchange, res::kIdcMbBitWidth, bitWidth_, 1, 15);
    // Each radio group binds to an index counted from its first id: link_ 1 is TCP, mode_ 1 is
    // write and order_ 1 is most-significant word first, as ValidateFields and ApplyToIcon read
    // them.
    DdxRadio(exchange, res::kIdcMbRtu, link_);
    DdxRadio(exchange, res::kIdcMbRead, mode_);
    DdxRadio(exchange, res::kIdcMbOnTrigger, output_);
    DdxRadio(exchange, res::kIdcMbInt16, format_);
    DdxRadio(exchange, res::kIdcMbUnsigned, sign_);
    DdxRadio(exchange, res::kIdcMbLsbFirst, order_);
    CIconDialog::DoDataExchange(exchange);
}

void CModbusServerIconDialog::OnAddressChanged()
{
    const Control* address = GetControl(res::kIdcMbAddress);
    if (address == nullptr)
        return;
    // A refused address shows its message at once; any other state that is not Valid waits
    // silently for more typing; only a valid one updates kind_, the type label and the controls.
    const ModbusAddressVerdict verdict = CheckModbusAddress(address->GetText());
    if (verdict.state == ModbusAddressVerdict::State::Refused) {
        ShowError(verdict.message);
        return;
    }
    if (verdict.state != ModbusAddressVerdict::State::Valid)
        return;
    kind_ = verdict.kind;
    if (Control* type = GetControl(res::kIdcMbType))
        type->SetText(ModbusKindName(verdict.kind));
    Refresh();
}

void CModbusServerIconDialog::Refresh()
{
    // A stored TCP icon stays TCP where the choice is hidden.
    const bool tcp = Checked(res::kIdcMbTcp);
    // The same box holds the TCP unit ID or the RTU device address, so only its label changes.
    if (Control* label = GetControl(res::kIdcMbDeviceLabel))
        label->SetText(tcp ? "TCP Unit ID" : "RTU Device Address");
    for (const int id : {res::kIdcMbServer, res::kIdcMbServerLabel, res::kIdcMbPort, res::kIdcMbPortLabel})
        EnableControl(id, tcp);

    // A bit field cannot hold a 32-bit or decimal value, so the sign falls back to unsigned.
    if (Checked(res::kIdcMbBitField) && (Checked(res::kIdcMbInt32) || Checked(res::kIdcMbDecimal)))
        CheckRadio(res::kIdcMbSigned, res::kIdcMbBitField, res::kIdcMbUnsigned);

    // Until an address has been read, the register counts as a holding register.
    const ModbusRegisterKind kind = kind_.value_or(ModbusRegisterKind::HoldingRegister);
    const bool bitKind = IsBitKind(kind);
    for (const int id : {res::kIdcMbInt16, res::kIdcMbInt32, res::kIdcMbDecimal})
        EnableControl(id, !bitKind);
    EnableControl(res::kIdcMbHighLow, bitKind);
    // Bit kinds force HighLow; any other kind with HighLow or no format checked gets Int16, e.g.
    // an address changed from a bit kind to a register kind moves HighLow to Int16.
    if (bitKind) {
        for (const int id : kFormatRadios)
            Check(id, id == res::kIdcMbHighLow);
    } else if (Checked(res::kIdcMbHighLow)
        || !(Checked(res::kIdcMbInt16) || Checked(res::kIdcMbInt32) || Checked(res::kIdcMbDecimal))) {
        for (const int id : kFormatRadios)
            Check(id, id == res::kIdcMbInt16);
    }
    const bool int16 = !bitKind && Checked(res::kIdcMbInt16);
    const bool int32 = !bitKind && Checked(res::kIdcMbInt32);
    const bool decimal = !bitKind && Checked(res::kIdcMbDecimal);
    for (const int id : {res::kIdcMbSigned, res::kIdcMbUnsigned})
        EnableControl(id, int16 || int32);
    for (const int id : {res::kIdcMbMsbFirst, res::kIdcMbLsbFirst, res::kIdcMbWordOrderNote})
        EnableControl(id, int32 || decimal);

    // Contacts and input registers can only be read: Write is disabled and Read is checked.
    const bool readOnly = kind == ModbusRegisterKind::Contact || kind == ModbusRegisterKind::InputRegister;
    EnableControl(res::kIdcMbWrite, !readOnly);
    if (readOnly)
        CheckRadio(res::kIdcMbRead, res::kIdcMbWrite, res::kIdcMbRead);
    const bool write = Checked(res::kIdcMbWrite);
    // Units apply only to a read value.
    EnableControl(kIdcUnits, !write);
    for (const int id : {res::kIdcMbOnTrigger, res::kIdcMbOnChange})
        EnableControl(id, write);

    // A bit field is offered only for a read Int16 value.
    const bool bitFieldOffered = !write && int16;
    EnableControl(res::kIdcMbBitField, bitFieldOffered);
    // A bit field that is not offered is not kept: the value is a plain number.
    if (!bitFieldOffered && Checked(res::kIdcMbBitField))
        CheckRadio(res::kIdcMbSigned, res::kIdcMbBitField, res::kIdcMbUnsigned);
    const bool bitField = bitFieldOffered && Checked(res::kIdcMbBitField);
    for (const int id : {res::kIdcMbBitStart, res::kIdcMbBitStartLabel, res::kIdcMbBitWidth, res::kIdcMbBitWidthLabel,
             res::kIdcMbBitMap})
        EnableControl(id, bitField);
    const std::optional<int> start = NumberIn(GetControl(res::kIdcMbBitStart));
    const std::optional<int> width = NumberIn(GetControl(res::kIdcMbBitWidth));
    // The map shows only when both boxes hold whole numbers that IsValidBitField accepts;
    // otherwise its text is cleared and the note hidden.
    const bool mapShown = bitField && start && width && IsValidBitField(*start, *width);
    if (Control* map = GetControl(res::kIdcMbBitMap))
        map->SetText(mapShown ? ModbusBitMapText(*start, *width) : std::string());
    if (Control* note = GetControl(res::kIdcMbBitMapNote)) {
        note->SetText(mapShown ? ModbusBitFieldNote(*width) : std::string());
        note->Show(mapShown);
    }
    // E.g. a write icon over RTU gets the caption "Write Modbus Slave register".
    title_ = std::string(write ? "Write" : "Read") + " Modbus " + (tcp ? "Server" : "Slave") + " register";
    SetCaption(title_);
}

void CModbusServerIconDialog::ShowError(std::string_view text)
{
    MessageBoxRequest box;
    box.owner = Handle();
    box.text = std::string(text);
    box.caption = std::string(kErrorCaption);
    box.icon = MessageBoxIcon::Warning;
    Application::Instance().Prompts().ShowMessageBox(box);
}

bool CModbusServerIconDialog::ValidateFields()
{
    const std::vector<PageText> typed{{{res::kIdcMbNote, "Note"}, note_, openingNote_},
        {{res::kIdcMbServer, "Server"}, serverText_, openingServerText_}};
    // Texts are compared with their opening values; a refusal returns false before the address is
    // checked.
    if (!AcceptsTypedTexts(*this, {}, typed))
        return false;
    const ModbusAddressVerdict address = CheckModbusAddress(addressText_);
    ModbusWordChoices choices;
    choices.format = static_cast<ModbusFormat>(format_);
    choices.sign = static_cast<ModbusSign>(sign_);
    choices.msbFirst = order_ == 1;
    // A kind is set only for a valid address; otherwise choices.kind keeps its default.
    if (address.state == ModbusAddressVerdict::State::Valid)
        choices.kind = address.kind;
    choices.tcp = link_ == 1;
    choices.outputOnTrigger = output_ == 0;
    choices.bitStart = bitStart_;
    choices.bitWidth = bitWidth_;
    const auto composed = ComposeModbusWord(choices);
    // ComposeModbusWord gives the word or a refusal text. For any refusal other than bit-field
    // placement, a refused address shows its own message instead, so the user sees why the address
    // failed.
    if (const auto* refusal = std::get_if<std::string_view>(&composed)) {
        const bool addressRefused = *refusal != kBitFieldPlacementText;
        ShowError(addressRefused && address.state == ModbusAddressVerdict::State::Refused ? address.message : *refusal);
        return false;
    }
    // Held for ApplyToIcon and OnTest; nothing reaches the icon here.
    word_ = std::get<std::uint16_t>(composed);
    offset_ = address.offset;
    return true;
}

void CModbusServerIconDialog::ApplyToIcon()
{
    const bool write = mode_ == 1;
    // The data type is read from the new word, not from kind_.
    const bool bitKind = IsBitKind(KindOfModbusWord(word_));
    // A new mode or data type leaves no link of the old one.
    if (write != openedWrite_ || bitKind != openedBitKind_)
        server_.DetachConnectors();
    const bool tcp = (word_ & modbus_word::kTcp) != 0;
    server_.SetIconWord(word_);
    server_.SetRegisterOffset(offset_);
    server_.SetDeviceAddress(static_cast<std::uint16_t>(device_));
    server_.SetPort(static_cast<std::uint16_t>(port_));
    // The text is converted to code page 1252 and cut to the limit; only a TCP icon derives a
    // server address from it, an RTU icon stores 0 but keeps the text.
    const std::string serverText = Utf8ToCp1252(serverText_, CModbusServerIcon::kTextLimit);
    server_.SetServerAddress(tcp ? ServerTextToAddress(serverText) : 0);
    server_.SetServerText(serverText);
    server_.SetNote(Utf8ToCp1252(note_, CModbusServerIcon::kTextLimit));
    server_.SetMode(write);
    server_.SetBitmapId(tcp ? res::kBitmapModbusRegisterTcp : res::kBitmapModbusRegister);
    // Lets OnOK and ApplyAndClose tell whether the OK path got this far.
    applied_ = true;
}

void CModbusServerIconDialog::OnOK()
{
    // The base OnOK runs validation and ApplyToIcon; the rename below runs only once applied_ is
    // set.
    CIconDialog::OnOK();
    if (!applied_)
        return;
    // A default name follows the link kind.
    for (const std::string_view name : kDefaultNames)
        if (server_.Name() == name) {
            // E.g. "R/W Modbus Reg" on a TCP word becomes "R/W Server Reg"; a name the user chose
            // is left alone.
            server_.SetName((server_.IconWord() & modbus_word::kTcp) != 0 ? kDefaultNames[1] : kDefaultNames[0]);
            break;
        }
}

bool CModbusServerIconDialog::ApplyAndClose()
{
    // Cleared first so the result reflects only this OK attempt.
    applied_ = false;
    OnOK();
    return applied_;
}

bool CModbusServerIconDialog::WriteSavedIcon(const std::filesystem::path& path, FileErrorKind* failure)
{
    auto stored = server_.StoreRecord(TransferMode::Save);
    // StoreRecord yields a byte record or something else; anything else counts as a failed write.
    const auto* record = std::get_if<std::vector<std::uint8_t>>(&stored);
    if (record == nullptr) {
        *failure = FileErrorKind::Failed;
        return false;
    }
    // The record is wrapped by BuildModbusIconFile and written atomically; the error kind is
    // passed back for the caller's message.
    const FileError error = WriteFileAtomically(path, BuildModbusIconFile(*record));
    *failure = error.kind;
    return !error;
}

void CModbusServerIconDialog::OnTest()
{
    // The test runs on the entries as they stand, applied as OK would apply
    // them, without writing them to the icon: Cancel still leaves the icon
    // as it was.
    CNetDoc* net = NetOf(server_);
    // UpdateData(true) pulls the controls into the members before ValidateFields; either failing
    // ends without a test.
    if (net == nullptr || !UpdateData(true) || !ValidateFields())
        return;
    const bool tcp = (word_ & modbus_word::kTcp) != 0;
    const std::string serverText = Utf8ToCp1252(serverText_, CModbusServerIcon::kTextLimit);
    ModbusTestSettings settings;
    settings.iconWord = word_;
    // Only the low 16 bits of the offset go to the test.
    settings.startAddress = static_cast<std::uint16_t>(offset_ & 0xFFFF);
    settings.unit = static_cast<std::uint16_t>(device_);
    settings.tcpPort = static_cast<std::uint16_t>(port_);
    settings.server = tcp ? ServerTextToAddress(serverText) : 0;
    settings.serverText = serverText;
    settings.read = mode_ == 0;
    // The test runs modally with this dialog as its parent and reports through the net's status
    // service.
    CModbusTestDialog test(settings, net->Services().Status(), this);
    test.DoModal();
}

void CModbusServerIconDialog::OnSaveAs()
{
    // Save As applies the entries first; when the OK path refuses them nothing is written.
    if (!ApplyAndClose())
        return;
    CNetDoc* net = NetOf(server_);
    FileDialogRequest request;
    request.owner = Handle();
    request.open = false;
    // Starts in the net's remembered Modbus folder, or with no folder when the icon has no net.
    request.folder = net != nullptr ? net->Services().ModbusFileFolder().string() : std::string();
    request.fileName = "*.mbi";
    request.filter = std::string(kFileFilter);
    request.defaultExtension = "mbi";
    request.overwritePrompt = true;
    const std::optional<FileDialogResult> chosen = Application::Instance().Prompts().ShowFileDialog(request);
    if (!chosen || chosen->paths.empty())
        return;
    const std::filesystem::path path = chosen->paths.front();
    // The folder is remembered even when the write below fails.
    if (net != nullptr)
        net->Services().SetModbusFileFolder(path.parent_path());
    FileErrorKind failure = FileErrorKind::None;
    if (!WriteSavedIcon(path, &failure)) {
        ShowError("File could not be opened " + path.string());
        return;
    }
    // Recorded only after a successful write, so a later Save writes to the same file.
    server_.SetSavedFile(path);
}

void CModbusServerIconDialog::OnSave()
{
    // An icon never saved has no file to write, so Save behaves as Save As.
    if (server_.SavedFileName().empty()) {
        OnSaveAs();
        return;
    }
    if (!ApplyAndClose())
        return;
    if (CNetDoc* net = NetOf(server_))
        net->Services().SetModbusFileFolder(server_.SavedFileFolder());
    FileErrorKind failure = FileErrorKind::None;
    if (!WriteSavedIcon(server_.SavedFileFolder() / server_.SavedFileName(), &failure))
        ShowError(failure == FileErrorKind::NotFound ? "ERROR: File not found\n" : "ERROR: Unable to open file\n");
}

}  // namespace corvane
