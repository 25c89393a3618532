// Saving a net into a net file and opening one.
#include "netdoc/CNetDoc.h"

#include "base/AtomicFile.h"
#include "base/Cp1252.h"
#include "netdoc/CGlobalIcon.h"
#include "netdoc/IconFactory.h"
#include "netdoc/RecordFields.h"
#include "netimage/NetImage.h"
#include "netmodel/CCorvaneIcon.h"
#include "netmodel/ConnectorTypes.h"
#include "netmodel/InputLink.h"
#include "netmodel/ModuleSwitchWord.h"
#include "platform/Application.h"
#include "platform/PromptSink.h"

#include <algorithm>
#include <cctype>
#include <limits>
#include <set>
#include <span>
#include <string>
#include <vector>

namespace corvane {
namespace {

// Type codes as TypeCode() returns them, and byte offsets into saved records. The model, version
// and option fields are read from the Program icon's record; the module fields are read from
// module channel records.
constexpr std::uint16_t kTypeProgram = 1;
constexpr std::uint16_t kTypeClock = 2;
constexpr std::uint16_t kTypeModbusClient = 5;
constexpr std::uint16_t kTypeModuleChannel = 32;
constexpr std::size_t kModelWordOffset = 96;
constexpr std::size_t kSecondVersionOffset = 100;
constexpr std::size_t kNetOptionByteOffset = 105;
constexpr std::size_t kModuleAddressOffset = 72;
constexpr std::size_t kModuleChannelOffset = 73;
constexpr std::size_t kModuleRangeOffset = 74;
// File dialog filters in pipe-separated description and pattern pairs, ended by "||".
constexpr std::string_view kSaveFilter = "CV3 Files (*.nt3)|*.nt3|QUV Files (*.quv)|*.quv||";
constexpr std::string_view kOpenFilter = "Net Files (*.nt3)|*.nt3||";

// Each byte is cast to unsigned char first, which keeps std::tolower defined for bytes above 127.
std::string Lower(std::string text)
{
    std::transform(
        text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The check is case-sensitive. For example, "Plant.nt3" becomes "Plant", while "Plant.NT3" stays
// as it is.
std::string StripNetExtension(std::string name)
{
    if (name.size() >= 4 && name.substr(name.size() - 4) == ".nt3")
        name.resize(name.size() - 4);
    return name;
}

}  // namespace

// Gives the same reset as ResetExecutionOrders and then numbers in five passes: Program, clocks,
// Modbus clients, non-hardware icons, hardware icons. Unlike RunChecks it adds no findings and
// asks nothing, so a save never depends on the net being valid.
void CNetDoc::NumberForSave()
{
    messages_.clear();
    ordered_.clear();
    executionCounter_ = 0;
    const std::vector<CCorvaneIcon*> icons = Icons();
    for (CCorvaneIcon* icon : icons) {
        icon->ResetExecutionOrder();
        icon->SyncRecordPosition();
        icon->ClearVisitMark();
    }
    // Walks the whole icon list once for each predicate, keeping list order within a pass.
    const auto numberWhere = [&](auto&& wanted) {
        for (CCorvaneIcon* icon : icons)
            if (wanted(*icon))
                icon->AssignExecutionOrder(*this);
    };
    numberWhere([](const CCorvaneIcon& i) { return i.TypeCode() == kTypeProgram; });
    numberWhere([](const CCorvaneIcon& i) { return i.TypeCode() == kTypeClock; });
    numberWhere([](const CCorvaneIcon& i) { return i.TypeCode() == kTypeModbusClient; });
    numberWhere([](const CCorvaneIcon& i) { return !i.IsHardwareLayout(); });
    numberWhere([](const CCorvaneIcon& i) { return i.IsHardwareLayout(); });
}

std::variant<std::vector<std::uint8_t>, std::string> CNetDoc::BuildSaveImage()
{
    NumberForSave();
    // The numbered icons in execution order, then any the numbering left
    // out (those on a cycle) in list order: a save keeps every icon.
    std::vector<CCorvaneIcon*> order = Icons();
    // Unnumbered icons (negative order) get the largest key. For example, orders 3, -1 and 1 sort
    // to 1, 3, -1. stable_sort keeps list order among equal keys.
    std::stable_sort(order.begin(), order.end(), [](const CCorvaneIcon* a, const CCorvaneIcon* b) {
        const auto key = [](const CCorvaneIcon* i) {
            return i->GetExecutionOrder() < 0 ? std::numeric_limits<int>::max() : i->GetExecutionOrder();
        };
        return key(a) < key(b);
    });
    // The Program icon heads the file whatever the numbering made of it:
    // opening refuses a file that does not start with it.
    if (CGlobalIcon* program = ProgramIcon()) {
        const auto at = std::find(order.begin(), order.end(), program);
        // Rotating moves the Program icon to the front and shifts the icons before it back by one,
        // keeping their order.
        std::rotate(order.begin(), at, at + 1);
    }
    ordered_ = order;
    std::vector<std::vector<std::uint8_t>> records;
    for (CCorvaneIcon* icon : order) {
        // Each icon's record position is resynchronised before it is stored.
        icon->SyncRecordPosition();
        auto stored = icon->StoreRecord(TransferMode::Save);
        if (auto* error = std::get_if<RecordError>(&stored)) {
            const std::string name = Cp1252ToUtf8(icon->Header().name);
            return "Net File Could Not be Saved: icon '" + name + "' " + error->Describe();
        }
        records.push_back(std::move(std::get<std::vector<std::uint8_t>>(stored)));
    }
    auto image = BuildNetImage(records);
    if (std::holds_alternative<NetImageError>(image))
        return std::string("Program net size exceeds maximum limit");
    // An image that opening would refuse is never written over a file.
    auto reread = StageNetImage(std::get<std::vector<std::uint8_t>>(image));
    // The reason opening gives is appended under the refusal line so the user sees why.
    if (const auto* refusal = std::get_if<OpenRefusal>(&reread))
        return "The net was not saved: the saved file would not open again.\n" + refusal->text;
    return std::move(std::get<std::vector<std::uint8_t>>(image));
}

// Cancelled and Failed both become false.
bool CNetDoc::SaveNetFile(bool usePath, const std::filesystem::path& path)
{
    return SaveNetFileAs(usePath, path) == SaveResult::Saved;
}

// Returns Cancelled only when the dialog is dismissed. Failed comes with a notice already shown.
// Saved means written, or handed over for conversion.
CNetDoc::SaveResult CNetDoc::SaveNetFileAs(bool usePath, const std::filesystem::path& path)
{
    if (GetObjectCount() == 0) {
        services_.ShowNotice("Net contains no icons and can not be saved", NetNoticeCaption::SaveFile);
        return SaveResult::Failed;
    }
    std::filesystem::path chosen = path;
    // The dialog is shown when usePath is false, when no path is given, or when the path holds a
    // wildcard.
    bool dialog = !usePath || path.empty() || path.string().find('*') != std::string::npos;
    // With no path, the default is the net folder plus the title without ".nt3" plus ".nt3". For
    // example, a title of "Plant" or "Plant.nt3" both give "Plant.nt3".
    if (path.empty())
        chosen = services_.NetFileFolder() / (StripNetExtension(Title()) + ".nt3");
    if (dialog) {
        FileDialogRequest request;
        request.open = false;
        request.folder = chosen.parent_path().string();
        // The dialog suggests the file name only for a net read from the logger or while naming;
        // otherwise it offers the "*.nt3" pattern.
        request.fileName = !fromLogger_ && !naming_ ? std::string("*.nt3") : chosen.filename().string();
        request.filter = std::string(kSaveFilter);
        request.defaultExtension = "nt3";
        request.overwritePrompt = true;
        const auto result = Application::Instance().Prompts().ShowFileDialog(request);
        if (!result || result->paths.empty())
            return SaveResult::Cancelled;
        chosen = result->paths.front();
        fromLogger_ = false;
    }
    // A .quv choice, in any case, goes to ConvertNet and is reported as Saved. The path name, the
    // recent list and the modified flag are left as they were.
    if (Lower(chosen.extension().string()) == ".quv") {
        services_.ConvertNet(chosen);
        return SaveResult::Saved;
    }
    services_.SetNetFileFolder(chosen.parent_path());
    // The Program icon is moved to the front and given the file name before the image is built, so
    // its record carries that name.
    if (CGlobalIcon* program = ProgramIcon()) {
        MoveToFront(*program);
        program->SetSavedFileName(chosen.filename().string());
    }
    auto image = BuildSaveImage();
    if (auto* refusal = std::get_if<std::string>(&image)) {
        services_.ShowNotice(*refusal, NetNoticeCaption::SaveFile);
        return SaveResult::Failed;
    }
    // The write is atomic; on failure the path name and the modified flag stay unchanged.
    if (const FileError error = WriteFileAtomically(chosen, std::get<std::vector<std::uint8_t>>(image))) {
        services_.ShowNotice("Net File " + chosen.string() + " Could Not be Saved", NetNoticeCaption::SaveFile);
        return SaveResult::Failed;
    }
    SetPathName(chosen);
    // Only .nt3 files are added to the recent list, since the dialog accepts other names too.
    if (Lower(chosen.extension().string()) == ".nt3")
        services_.AddRecentNet(chosen);
    SetModified(false);
    return SaveResult::Saved;
}

bool CNetDoc::OpenNetFile(bool fromLogger, bool havePath, std::filesystem::path& path)
{
    // If there are unsaved changes, declining the save prompt cancels the open.
    if (IsModified() && !SaveModified())
        return false;
    messages_.clear();
    loading_ = true;
    // A logger net with no path is read from the download file in the working folder.
    if (!havePath && fromLogger) {
        path = services_.WorkingFolder() / kDownloadFileName;
    } else if (!havePath) {
        FileDialogRequest request;
        request.open = true;
        request.folder = services_.NetFileFolder().string();
        request.filter = std::string(kOpenFilter);
        request.defaultExtension = "nt3;bin";
        request.fileMustExist = true;
        const auto result = Application::Instance().Prompts().ShowFileDialog(request);
        if (!result || result->paths.empty())
            return false;
        path = result->paths.front();
        services_.SetNetFileFolder(path.parent_path());
    }
    const std::string extension = Lower(path.extension().string());
    if (extension != ".nt3" && extension != ".bin") {
        services_.ShowNotice(
            "*" + path.extension().string() + " file cannot be opened as Program Net", NetNoticeCaption::OpenFile);
        return false;
    }
    // The read is capped at kMaxNetFileBytes.
    const FileContents contents = ReadWholeFile(path, kMaxNetFileBytes);
    if (contents.error) {
        services_.ShowNotice(path.string() + " File Could Not be Opened", NetNoticeCaption::OpenFile);
        return false;
    }
    if (const auto refusal = LoadNetImage(contents.bytes, fromLogger)) {
        // A CRC refusal comes as a notice; any other refusal is shown in an error box.
        if (refusal->notice) {
            services_.ShowNotice(refusal->text, NetNoticeCaption::OpenFile);
        } else {
            MessageBoxRequest request;
            request.text = refusal->text;
            request.icon = MessageBoxIcon::Error;
            Application::Instance().Prompts().ShowMessageBox(request);
        }
        return false;
    }
    // A downloaded image is deleted once it has been read in; one that was
    // refused is kept for a look.
    if (path.filename() == kDownloadFileName && !services_.KeepRawDownloads()) {
        std::error_code ignored;
        std::filesystem::remove(path, ignored);
    }
    fromLogger_ = fromLogger;
    // Every file of the net's pages is asked of the logger again, or taken
    // from this computer: nothing an earlier net fetched is this net's.
    pageSources_.Start(fromLogger ? NetSource::Logger : NetSource::File);
    if (fromLogger) {
        // A net from the logger is named after its Program icon, in the net folder.
        SetPathName(services_.NetFileFolder() / (GetProgramIconName() + ".nt3"));
    } else {
        SetPathName(path);
        if (extension == ".nt3")
            services_.AddRecentNet(path);
    }
    SetModified(false);
    RefreshWebIconPages();
    return true;
}

// Parses the image and builds every icon, with links checked and module switches noted, without
// touching the document. LoadNetImage adopts the result, and BuildSaveImage uses it to prove a
// save would open again.
std::variant<CNetDoc::StagedNet, CNetDoc::OpenRefusal> CNetDoc::StageNetImage(std::span<const std::uint8_t> image)
{
    const auto parsed = ParseNetImage(image);
    if (const auto* error = std::get_if<NetImageError>(&parsed)) {
        // A CRC mismatch is a notice; any other parse error refuses with its reason.
        if (error->fault == NetImageFault::CrcMismatch)
            return OpenRefusal{"CRC error: Program Net may not be correct.", true};
        return OpenRefusal{"Not a valid net file\n" + error->Reason(), false};
    }
    const std::vector<std::span<const std::uint8_t>>& records = std::get<NetImageRecords>(parsed).records;

    StagedNet staged;
    // The first record is kept as the Program record, whose version and option fields LoadNetImage
    // reads.
    staged.programRecord = records.front();
    staged.modules = std::make_unique<CHardwarePoll>();
    // offset follows each record's absolute position after the length prefix, so a field error
    // points into the whole image. For example, with a first record of 120 bytes, a bad field at
    // byte 8 of the second record reports kNetImageLengthSize plus 128.
    std::size_t offset = kNetImageLengthSize;
    for (const auto record : records) {
        const std::uint16_t type = RecordTypeCode(record);
        const std::uint16_t subtype = SubtypeFromRecord(record, type);
        std::unique_ptr<CCorvaneIcon> icon = CreateIcon(type, subtype);
        // A record for which CreateIcon gives no icon is skipped, but its bytes still count toward
        // offset.
        if (icon) {
            if (const auto error = FillIconFromRecord(*icon, record, type, subtype)) {
                NetImageError damaged{NetImageFault::BadRecord, offset + error->offset, error->field};
                return OpenRefusal{"Not a valid net file\n" + damaged.Reason(), false};
            }
            // Module channel records also mark their module and switch settings in the staged
            // poll.
            if (type == kTypeModuleChannel)
                NoteModuleChannel(*icon, record, *staged.modules);
            staged.icons.push_back({std::move(icon), record});
        }
        offset += record.size();
    }

    // Links name their source by id, so an id belongs to one icon only.
    std::set<std::uint16_t> ids;
    // Id 0 is exempt here; LoadNetImage gives such icons new ids once the net is in place.
    for (const StagedIcon& item : staged.icons) {
        const std::uint16_t id = item.icon->UniqueId();
        if (id != 0 && !ids.insert(id).second)
            return OpenRefusal{"Not a valid net file\nTwo icons have the id " + std::to_string(id), false};
    }
    // A link from an id no icon has would tie itself to whichever icon
    // is given that id later; the Program icon has no inputs to link.
    for (StagedIcon& item : staged.icons) {
        CCorvaneIcon& icon = *item.icon;
        const bool program = dynamic_cast<CGlobalIcon*>(&icon) != nullptr;
        bool dropped = false;
        for (int slot : {kEnableSlot, kTriggerSlot}) {
            InputLink& link = *icon.RecordLink(slot);
            // Every connected enable or trigger link on the Program icon is dropped. Other icons
            // only lose the ones whose source id is unknown.
            if (link.IsConnected() && (program || !ids.contains(link.sourceId))) {
                ClearInputLink(link);
                dropped = true;
            }
        }
        const std::span<InputLink> links = icon.GetInputLinks();
        for (InputLink& link : links) {
            if (link.IsConnected() && !ids.contains(link.sourceId)) {
                ClearInputLink(link);
                dropped = true;
            }
        }
        // Connectors set up while the record was read took their types, and
        // the links their format flags, from the links as they stood: set up
        // again without the dropped ones, as reading the saved net would, the
        // net saves alike from now on.
        if (dropped) {
            const std::uint16_t type = RecordTypeCode(item.record);
            const SpecialInputs special = SpecialInputsOf(type, SubtypeFromRecord(item.record, type), item.record);
            icon.ConfigureChannels(special.trigger, special.enable, special.select);
        }
    }
    return staged;
}

std::optional<CNetDoc::OpenRefusal> CNetDoc::LoadNetImage(std::span<const std::uint8_t> image, bool fromLogger)
{
    // Every record is read into a new icon before the net is touched.
    auto stagedOrRefusal = StageNetImage(image);
    if (auto* refusal = std::get_if<OpenRefusal>(&stagedOrRefusal))
        return std::move(*refusal);
    StagedNet& staged = std::get<StagedNet>(stagedOrRefusal);

    const std::span<const std::uint8_t> program = staged.programRecord;
    // The option byte is applied only if the Program record is long enough to hold it.
    if (const auto option = RecordU8(program, kNetOptionByteOffset))
        services_.SetNetOptionByte(*option);
    // A version mismatch only shows a warning; it does not refuse the file.
    if (auto warning = services_.CheckNetVersion(
            RecordU32(program, kModelWordOffset).value_or(0), RecordU32(program, kSecondVersionOffset).value_or(0)))
        services_.ShowNotice(*warning, NetNoticeCaption::VersionWarning);

    // The current net is discarded only now, after staging has succeeded, so a refused file leaves
    // it intact.
    DeleteObjects(true);
    messages_.clear();
    ordered_.clear();
    CHardwarePoll& poll = GetHardwarePoll();
    // The document's poll is replaced with the module mask and slot values from the staged module
    // records.
    poll.Reset();
    poll.SetModuleMask(staged.modules->GetModuleMask());
    for (int slot = 0; slot < CHardwarePoll::kSlotCount; ++slot)
        poll.SetModuleValue(slot, staged.modules->GetModuleValue(slot));
    std::vector<CCorvaneIcon*> icons;
    for (StagedIcon& item : staged.icons) {
        icons.push_back(item.icon.get());
        AddObject(std::move(item.icon));
    }
    // Ids are reset from the loaded icons, after all of them are added and before any icon with id
    // 0 takes a new one, so the ids handed out follow from the loaded ones.
    ResetIdsFromIcons();
    for (CCorvaneIcon* icon : icons)
        if (icon->UniqueId() == 0)
            icon->SetUniqueId(TakeNextIconId());
    for (CCorvaneIcon* icon : icons)
        icon->SetPositionFromRecord();
    // Connectors are laid out after positions are set. Inputs whose data type adapts then take
    // their flags from the laid-out connections.
    LayoutAllIconConnectors();
    for (CCorvaneIcon* icon : icons)
        for (int slot = 0; slot < icon->TotalInputs(); ++slot)
            if ((icon->Input(slot).GetDataType() & data_type::kAdapts) != 0)
                icon->SyncConnectorFlags(slot);
    // For a net from the logger, the hardware is queried again and the results are copied into the
    // Program icon; a failed query is silently skipped.
    if (fromLogger) {
        if (CGlobalIcon* programIcon = ProgramIcon();
            programIcon != nullptr && services_.QueryHardware(GetHardwarePoll()))
            programIcon->CopyPollResults(GetHardwarePoll());
    }
    // The MQTT rate notice is armed again for the newly loaded net.
    mqttNotice_ = true;
    UpdateAllViews(nullptr);
    return std::nullopt;
}

// Records a module channel in poll and sets the icon's bitmap. A record too short for any of the
// three fields changes nothing.
void CNetDoc::NoteModuleChannel(CCorvaneIcon& icon, std::span<const std::uint8_t> record, CHardwarePoll& poll)
{
    const auto address = RecordU8(record, kModuleAddressOffset);
    const auto channel = RecordU8(record, kModuleChannelOffset);
    const auto range = RecordU16(record, kModuleRangeOffset);
    if (!address || !channel || !range)
        return;
    // An address below the slot count sets its bit in the mask. For example, address 3 sets
    // 0x0008.
    if (*address < CHardwarePoll::kSlotCount)
        poll.SetModuleMask(static_cast<std::uint16_t>(poll.GetModuleMask() | (1u << *address)));
    // Only bits 3 to 5 of the range word count. A channel of 0xFF leaves the switch settings
    // unchanged, but the bitmap is still set.
    const std::uint16_t rangeBits = static_cast<std::uint16_t>(*range & 0x38);
    if (*channel != 0xFF)
        poll.SetModuleValue(*address, SetChannelSwitches(poll.GetModuleValue(*address), *channel, rangeBits));
    icon.SetBitmapId(ModuleChannelBitmap(rangeBits));
}

}  // namespace corvane
