/*
 * Implements the net document's icon handling and queries: icons are made by the factory, filled
 * from their records and added to the document, then found again by walking Icons() in document
 * order. Several queries pick icons by TypeCode() and read words at fixed offsets from each icon's
 * saved record. millisecondClock_ is shared between RescanMillisecondClocks and
 * ConfirmSampleRateChange, so the confirmation relies on the cached result of earlier scans.
 * Findings go into messages_ through AppendMessage unless quiet_ is set. The answer to the save
 * question is kept in saveOutcome_ for SaveQuestionOutcome.
 */
#include "netdoc/CNetDoc.h"

#include "base/Cp1252.h"
#include "base/TickTime.h"
#include "netdoc/CGlobalIcon.h"
#include "netdoc/IconFactory.h"
#include "netdoc/NetIconRoles.h"
#include "netdoc/RecordFields.h"
#include "netdoc/WebPageCache.h"
#include "netmodel/CCorvaneIcon.h"
#include "platform/Application.h"
#include "platform/PromptSink.h"
#include "shell/LoggerFileNames.h"

#include <algorithm>

namespace corvane {
namespace {

// Icon type codes, compared against TypeCode() to pick icons by kind.
constexpr std::uint16_t kTypeClock = 2;
constexpr std::uint16_t kTypeDelay = 264;
constexpr std::uint16_t kTypeWarmup = 266;
constexpr std::uint16_t kTypeDataTag = 80;
constexpr std::uint16_t kTypeWebIcon = 69;
constexpr std::uint16_t kTypeModuleChannel = 32;
// Byte offsets in an icon's saved record, read with RecordU32 and RecordU16; a record too short
// for them yields nullopt.
constexpr std::size_t kFirstTicksOffset = 72;
constexpr std::size_t kSecondTicksOffset = 76;
constexpr std::size_t kDataTagBitsOffset = 74;
// Longest message line kept; a 300-character line keeps its first 259 characters and the rest is
// dropped, not wrapped.
constexpr std::size_t kMessageLineLimit = 259;

// Returns the prompt sink's button id, which SaveModified compares against kIdYes, kIdNo and
// kIdCancel.
int ShowNetDocBox(std::string text, MessageBoxButtons buttons, MessageBoxIcon icon)
{
    MessageBoxRequest request;
    request.text = std::move(text);
    request.buttons = buttons;
    request.icon = icon;
    return Application::Instance().Prompts().ShowMessageBox(request);
}

}  // namespace

CNetDoc::CNetDoc(NetDocServices& services, const IconFactory& factory) : services_(services), factory_(factory)
{
    SetTitle(kDefaultTitle);
    SetDocSize({5000, 5000});
}

CNetDoc::~CNetDoc() = default;

// Type 258 with an undefined statistics subtype is refused here with a warning box and null,
// before the factory is asked.
std::unique_ptr<CCorvaneIcon> CNetDoc::CreateIcon(std::uint16_t typeCode, std::uint16_t subtype)
{
    if (typeCode == 258 && !IsDefinedStatisticsSubtype(subtype)) {
        ShowNetDocBox("Undefined Min/Max/Avg icon type", MessageBoxButtons::Ok, MessageBoxIcon::Warning);
        return nullptr;
    }
    return factory_.Create(typeCode, subtype);
}

std::optional<RecordError> CNetDoc::FillIconFromRecord(
    CCorvaneIcon& icon, std::span<const std::uint8_t> record, std::uint16_t typeCode, std::uint16_t subtype)
{
    // The subtype is applied before the record loads, so the load sees the subtype's setup; on a
    // load error the channels are left unconfigured.
    icon.ApplySubtype(subtype);
    const auto loaded = icon.LoadRecord(record);
    if (const auto* error = std::get_if<RecordError>(&loaded))
        return *error;
    const SpecialInputs special = SpecialInputsOf(typeCode, subtype, record);
    icon.ConfigureChannels(special.trigger, special.enable, special.select);
    return std::nullopt;
}

// icon must be non-null. On a refusal it is reset, so the caller's pointer comes back null.
std::optional<RecordError> CNetDoc::LoadIconFromRecord(std::unique_ptr<CCorvaneIcon>& icon,
    std::span<const std::uint8_t> record, std::uint16_t typeCode, std::uint16_t subtype, bool add)
{
    if (const auto error = FillIconFromRecord(*icon, record, typeCode, subtype)) {
        icon.reset();
        return error;
    }
    if (typeCode == kTypeModuleChannel)
        NoteModuleChannel(*icon, record, GetHardwarePoll());
    if (add) {
        // The reference is taken before the move, because AddObject empties icon; an icon still at
        // id 0 receives a fresh id only after it is added.
        CCorvaneIcon& added = *icon;
        AddObject(std::move(icon));
        if (added.UniqueId() == 0)
            added.SetUniqueId(TakeNextIconId());
    }
    return std::nullopt;
}

// Returns the first CGlobalIcon in document order, or null when there is none.
CGlobalIcon* CNetDoc::ProgramIcon() const
{
    for (CCorvaneIcon* icon : Icons())
        if (auto* program = dynamic_cast<CGlobalIcon*>(icon))
            return program;
    return nullptr;
}

int CNetDoc::GetProgramLoggerType() const
{
    const CGlobalIcon* program = ProgramIcon();
    return program != nullptr ? program->GetLoggerType() : 0;
}

std::string CNetDoc::GetProgramIconName() const
{
    const CCorvaneIcon* program = ProgramIcon();
    // The header name is stored as Windows-1252 bytes and converted for display.
    return program != nullptr ? Cp1252ToUtf8(program->Header().name) : "NO-PROGRAM-ICON";
}

// Stops without touching this document's state if the base refuses; otherwise icons, messages and
// the ordered list are emptied and the poll is reset before the document is marked unmodified.
bool CNetDoc::OnNewDocument()
{
    if (!CCorvaneDoc::OnNewDocument())
        return false;
    DeleteObjects(true);
    messages_.clear();
    ordered_.clear();
    loading_ = true;
    fromLogger_ = false;
    pageSources_.Start(NetSource::File);
    naming_ = true;
    mqttNotice_ = true;
    SetTitle(kDefaultTitle);
    GetHardwarePoll().Reset();
    SetModified(false);
    return true;
}

bool CNetDoc::OnOpenDocument(const std::filesystem::path& path)
{
    std::filesystem::path chosen = path;
    return OpenNetFile(false, true, chosen);
}

bool CNetDoc::OnSaveDocument(const std::filesystem::path& path) { return SaveNetFile(true, path); }

bool CNetDoc::SaveModified()
{
    // ".nt3" is appended unless the title already ends with it: "ProgramNet" becomes
    // "ProgramNet.nt3", while "a.nt3" is left as it is.
    std::string name = Title();
    if (name.size() < 4 || name.substr(name.size() - 4) != ".nt3")
        name += ".nt3";
    // With no changes, no question is asked and the outcome is 0.
    if (!IsModified()) {
        saveOutcome_ = 0;
        return true;
    }
    const int answer
        = ShowNetDocBox("Would you like to save the changes made to the currently open Net (" + name + ") first?",
            MessageBoxButtons::YesNoCancel, MessageBoxIcon::Question);
    switch (answer) {
    case kIdYes: {
        // A Save As window cancelled after Yes cancels as the question's
        // Cancel does; a save that failed has told its own notice.
        const SaveResult result = SaveNetFileAs(false, PathName());
        // Saved maps to 0, Cancelled to 2 and Failed to 1, matching the codes for the question's
        // own answers.
        saveOutcome_ = result == SaveResult::Saved ? 0 : result == SaveResult::Cancelled ? 2 : 1;
        return result == SaveResult::Saved;
    }
    case kIdNo: saveOutcome_ = 0; return true;
    case kIdCancel: saveOutcome_ = 2; return false;
    // Any answer other than the three buttons counts as 1.
    default: saveOutcome_ = 1; return false;
    }
}

int CNetDoc::AppendMessage(std::string_view text)
{
    // When quiet, nothing is added and the index of the last existing line comes back (-1 when
    // there are no messages).
    if (quiet_)
        return static_cast<int>(messages_.size()) - 1;
    std::size_t start = 0;
    // "ab\ncd" adds "ab", "cd" and then the blank line; "ab\n" adds "ab" and the blank line,
    // because start reaches the end; empty text adds only the blank line.
    while (!text.empty() && start < text.size()) {
        const std::size_t end = text.find('\n', start);
        const std::string_view piece
            = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        messages_.emplace_back(piece.substr(0, kMessageLineLimit));
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    messages_.emplace_back();
    return static_cast<int>(messages_.size()) - 1;
}

// Clears the given bits from every Data Tag icon that is a DataTagRole: bits 0x7 with bit 0x4
// become 0x3. Always returns 0.
int CNetDoc::ClearDataTagFlag(int bit)
{
    for (CCorvaneIcon* icon : Icons())
        if (icon->TypeCode() == kTypeDataTag)
            if (auto* tag = dynamic_cast<DataTagRole*>(icon))
                tag->SetAssignmentBits(static_cast<std::uint16_t>(tag->AssignmentBits() & ~bit));
    return 0;
}

int CNetDoc::RescanMillisecondClocks(bool rescan, const CCorvaneIcon* skip)
{
    // Without a rescan the cached result of the last scan comes back.
    if (!rescan)
        return millisecondClock_;
    millisecondClock_ = 0;
    for (CCorvaneIcon* icon : Icons()) {
        // One millisecond clock is enough, so the scan stops at the first.
        if (millisecondClock_ == 1)
            break;
        if (icon == skip)
            continue;
        const std::uint16_t type = icon->TypeCode();
        if (type != kTypeClock && type != kTypeDelay && type != kTypeWarmup)
            continue;
        const std::vector<std::uint8_t> record = SavedRecordOf(*icon);
        // Warmup icons carry one tick value and clock and delay icons two; a value the record
        // can't supply is skipped.
        std::vector<std::optional<std::uint32_t>> ticks{RecordU32(record, kFirstTicksOffset)};
        if (type != kTypeWarmup)
            ticks.push_back(RecordU32(record, kSecondTicksOffset));
        for (const auto& value : ticks)
            if (value && GetBestTimeUnit(*value, 0) == 0)
                millisecondClock_ = 1;
    }
    return millisecondClock_;
}

void CNetDoc::ConfirmSampleRateChange(int oldUnit, int newUnit, std::string& text, const CCorvaneIcon* icon)
{
    text.clear();
    // Unit 0 means milliseconds and any other unit means seconds, so a change from 2 to 5 asks
    // nothing.
    const bool newMilliseconds = newUnit == 0;
    const bool oldMilliseconds = oldUnit == 0;
    if (newMilliseconds == oldMilliseconds)
        return;
    if (newMilliseconds) {
        // The warning is shown only when no millisecond clock is known, and the flag is set at
        // once, before the user answers.
        if (millisecondClock_ != 0)
            return;
        text = "NOTE: Millisecond Clock Resolution should only be used for sub-second sampling applications, "
               "as battery life will be drastically reduced. "
               "Additionally, ms Rate logging sessions will automatically halt after approximately 248 days "
               "due to an internal counter overflow.   Accept Change?";
        millisecondClock_ = 1;
        return;
    }
    // Leaving milliseconds rescans without this icon; the rounding notice appears only when no
    // other millisecond clock remains.
    if (RescanMillisecondClocks(true, icon) == 0)
        text = "Notice: Sample rates will be rounded to the nearest one-second interval during upload.  "
               "Accept rate change?";
}

bool CNetDoc::ConnectedSourceExists(const CCorvaneIcon& icon) const
{
    // Only the first input link counts: a source id of 0 or an id with no matching icon gives
    // false.
    const auto links = icon.GetInputLinks();
    return !links.empty() && links[0].sourceId != 0 && FindIconById(links[0].sourceId) != nullptr;
}

int CNetDoc::CountConnectedDataTags() const
{
    int count = 0;
    for (const CCorvaneIcon* icon : Icons())
        if (icon->TypeCode() == kTypeDataTag && ConnectedSourceExists(*icon))
            ++count;
    return count;
}

bool CNetDoc::UpdateNetCache(std::string_view fileName)
{
    if (webPageCache_ == nullptr)
        return false;
    for (CCorvaneIcon* icon : Icons())
        if (icon->TypeCode() == kTypeWebIcon && WebIconPageFileName(icon->Name()) == fileName)
            return webPageCache_->Refresh(*icon, fileName, pageSources_);
    return false;
}

void CNetDoc::RefreshWebIconPages()
{
    if (webPageCache_ == nullptr)
        return;
    std::vector<std::string> names;
    for (const CCorvaneIcon* icon : Icons())
        if (icon->TypeCode() == kTypeWebIcon)
            names.push_back(WebIconPageFileName(icon->Name()));
    // Each name goes through UpdateNetCache, so two web icons sharing a page name both resolve to
    // the first of them.
    for (const std::string& name : names)
        (void)UpdateNetCache(name);
}

bool CNetDoc::GetDataTagChannels(std::size_t capacity, std::vector<DataTagChannel>& channels) const
{
    channels.clear();
    // A capacity of 0 gives false with channels empty; otherwise the result is true with at most
    // capacity entries.
    if (capacity == 0)
        return false;
    for (CCorvaneIcon* icon : Icons()) {
        if (channels.size() >= capacity)
            break;
        if (icon->TypeCode() != kTypeDataTag || !ConnectedSourceExists(*icon))
            continue;
        const InputLink& link = icon->GetInputLinks()[0];
        // Never null here, since ConnectedSourceExists has just found this source.
        const CCorvaneIcon* source = FindIconById(link.sourceId);
        DataTagChannel channel;
        channel.iconId = icon->UniqueId();
        channel.tagName = icon->Header().name;
        if (link.sourceOutput < source->OutputCount()) {
            const OutputEntry& entry = source->GetOutputEntries()[link.sourceOutput];
            // The label is the output's bytes up to the first zero byte, or all of them when there
            // is none.
            channel.sourceLabel.assign(entry.data.begin(), std::find(entry.data.begin(), entry.data.end(), 0));
            if (entry.flags != 0) {
                const auto word = RecordU16(SavedRecordOf(*icon), 72);
                // Flags of 0 leave the kind at 0; otherwise bit 0x800 of the word at offset 72
                // gives 1, and a clear bit or an unreadable word gives 2.
                channel.valueKind = word && (*word & 0x800) != 0 ? 1 : 2;
            }
        }
        channels.push_back(std::move(channel));
    }
    return true;
}

std::vector<DataTagInfo> CNetDoc::CollectDataTagIcons() const
{
    std::vector<DataTagInfo> tags;
    for (CCorvaneIcon* icon : Icons()) {
        if (icon->TypeCode() != kTypeDataTag)
            continue;
        // Assignment bits fall back to 0 when the record is too short to hold the word.
        const auto bits = RecordU16(SavedRecordOf(*icon), kDataTagBitsOffset);
        tags.push_back({icon->Header().name, icon->UniqueId(), bits.value_or(0)});
    }
    return tags;
}

}  // namespace corvane
