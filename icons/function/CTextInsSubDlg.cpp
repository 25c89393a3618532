/*
 * Runs the LCD message entry dialog. The message edit shows UTF-8 with LF line breaks, while the
 * dialog keeps the accepted message as Windows-1252 with CR LF; the helpers here convert both the
 * text and caret offsets between the two forms. Each message edit, format change or insert builds
 * an LcdMessageLayout from the rows' insert widths and reflows the message. A result that fits is
 * accepted and the preview rebuilt; one that does not is rolled back. OK runs the code page checks
 * and then writes the message, preview, insert texts and per-line inserts into context_.
 */
#include "icons/function/CTextInsSubDlg.h"

#include "base/Cp1252.h"
#include "icons/function/CLCDtextIcon.h"
#include "icons/function/LcdMessageTail.h"
#include "platform/Application.h"
#include "platform/ButtonControl.h"
#include "platform/EditControl.h"
#include "platform/ListBoxControl.h"
#include "platform/PromptSink.h"
#include "res/LcdMessageEntryDialog.h"
#include "res/ResourceIds.h"
#include "shell/CodePageCheck.h"

#include <algorithm>
#include <vector>

namespace corvane {
namespace {

// Character limit set on the message edit.
constexpr std::size_t kMessageEditLimit = 6035;
constexpr std::size_t kShownNameLimit = 22;
// Inputs 0 to 9 are listed, which also keeps every row's input inside the 10-slot width and
// expansion arrays.
constexpr int kMaxInputNumber = 9;  // a marker holds one digit

// The message edit shows lines separated by LF; the message keeps CR LF
// and Windows-1252 text.
std::string ModelFromEdit(std::string_view utf8)
{
    std::string model;
    // Any CR already in the text is dropped and each LF becomes CR LF, so "a\r\nb" and "a\nb" both
    // give "a\r\nb".
    for (const char c : Utf8ToCp1252(utf8)) {
        if (c == '\r')
            continue;
        if (c == '\n')
            model += '\r';
        model += c;
    }
    return model;
}

std::string EditFromModel(std::string_view model)
{
    std::string bytes;
    // A CR followed by LF is skipped and a lone CR becomes LF, so "a\r\nb" and "a\rb" both show as
    // "a\nb".
    for (std::size_t i = 0; i < model.size(); ++i) {
        if (model[i] == '\r' && i + 1 < model.size() && model[i + 1] == '\n')
            continue;
        bytes += model[i] == '\r' ? '\n' : model[i];
    }
    return Cp1252ToUtf8(bytes);
}

// The message offset of an edit position (the edit counts UTF-16 units).
std::size_t ModelOffset(std::string_view utf8, int units)
{
    // Walks the UTF-8 text one character at a time. A four-byte sequence counts as two UTF-16
    // units and every other character as one. Each character adds 1 to the offset, except LF,
    // which adds 2 for CR LF, and CR, which adds 0 because ModelFromEdit drops it. For example,
    // "é\nb" at 2 units reaches offset 3, just past the CR LF in the model.
    std::size_t offset = 0;
    int seen = 0;
    for (std::size_t i = 0; i < utf8.size() && seen < units;) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        std::size_t length = 1;
        if ((lead & 0xE0) == 0xC0)
            length = 2;
        else if ((lead & 0xF0) == 0xE0)
            length = 3;
        else if ((lead & 0xF8) == 0xF0)
            length = 4;
        seen += length == 4 ? 2 : 1;
        if (lead != '\r')
            offset += lead == '\n' ? 2 : 1;
        i += length;
    }
    return offset;
}

// The edit position of a message offset.
int EditOffset(std::string_view model, std::size_t offset)
{
    // Counts the model bytes before offset, skipping a CR that starts a CR LF pair so each line
    // break counts once. For example, "ab\r\ncd" at offset 4 gives 3, the edit position before c.
    int units = 0;
    for (std::size_t i = 0; i < offset && i < model.size(); ++i)
        if (!(model[i] == '\r' && i + 1 < model.size() && model[i + 1] == '\n'))
            ++units;
    return units;
}

std::string EntryLabel(const OutputEntry& entry)
{
    // The label is the entry's data up to its first 0 byte, or all of it when there is none.
    const auto end = std::find(entry.data.begin(), entry.data.end(), std::uint8_t{0});
    return Cp1252ToUtf8(std::string(entry.data.begin(), end));
}

}  // namespace

CTextInsSubDlg::CTextInsSubDlg(const CLCDtextIcon& icon, const LcdMessageContext& context, Window* parent)
    : Dialog(res::kLcdMessageEntryDialog, parent), icon_(icon), context_(context), texts_(context.inputTexts)
{
    On(Notification::Changed, res::kIdcLcdMessage, [this](NotifyEvent&) { OnMessageChanged(); });
    On(Notification::Changed, res::kIdcLcdFormatLow, [this](NotifyEvent&) { OnFormatChanged(true); });
    On(Notification::Changed, res::kIdcLcdFormatHigh, [this](NotifyEvent&) { OnFormatChanged(false); });
    On(Notification::Clicked, res::kIdcLcdInsert, [this](NotifyEvent&) { OnInsert(); });
    On(Notification::SelectionChanged, res::kIdcLcdInputList, [this](NotifyEvent&) { OnSelectInput(); });
    On(Notification::Clicked, res::kIdcLcdModeEdit, [this](NotifyEvent&) { OnView(View::Edit); });
    On(Notification::Clicked, res::kIdcLcdModeNumbers, [this](NotifyEvent&) { OnView(View::Numbers); });
    On(Notification::Clicked, res::kIdcLcdModeNames, [this](NotifyEvent&) { OnView(View::Names); });
}

CTextInsSubDlg::~CTextInsSubDlg() = default;

std::string_view CTextInsSubDlg::CaptionFor(int lineCount)
{
    // A three-line context gets the conditional caption; every other count gets the
    // event-triggered one.
    return lineCount == 3 ? "Conditional LCD Message; Message Entry" : "Event Triggered LCD Message; Message Entry";
}

std::string CTextInsSubDlg::LayoutWarning(int lineCount)
{
    return "That would exceed the maximum " + std::to_string(lineCount) + " lines of "
        + std::to_string(LcdMessageContext::kColumns) + " characters, with one insert per line";
}

EditControl* CTextInsSubDlg::Edit(int id) const
{
    return GetControlAs<EditControl>(id);
}

LcdMessageLayout CTextInsSubDlg::MakeLayout() const
{
    // Slots without a row keep kNotAnInput; each row's width comes from its insert texts and
    // whether it shows a number.
    std::array<int, 10> widths{};
    widths.fill(LcdMessageLayout::kNotAnInput);
    for (const InputRow& row : rows_)
        widths[static_cast<std::size_t>(row.input)] =
            LcdMessageLayout::InsertWidth(row.data, texts_[static_cast<std::size_t>(row.input)]);
    return LcdMessageLayout(context_.lineCount, widths);
}

bool CTextInsSubDlg::OnInitDialog()
{
    SetCaption(CaptionFor(context_.lineCount));
    // A two-line context counts as latched when choosing which inputs are value inputs.
    const bool latched = context_.lineCount == 2;
    const auto links = icon_.GetInputLinks();
    for (int input = 0; input <= kMaxInputNumber && input < icon_.TotalInputs(); ++input) {
        if (!LcdMessageTail::IsValueInput(latched, input))
            continue;
        InputRow row;
        row.input = input;
        row.data = icon_.IsDataInput(input);
        const InputLink& link = links[static_cast<std::size_t>(input)];
        // A source is only looked up for a connected link; a link whose id finds no icon leaves
        // the row unlinked.
        const CCorvaneIcon* source = link.IsConnected() ? icon_.FindIconById(link.sourceId) : nullptr;
        if (source != nullptr) {
            row.linked = true;
            row.sourceName = Cp1252ToUtf8(source->Header().name);
            // An output index past the source's output count gives an empty label.
            const std::string label = link.sourceOutput < source->OutputCount()
                ? EntryLabel(source->GetOutputEntries()[link.sourceOutput])
                : std::string();
            row.text = std::to_string(input);
            row.text.append(" ").append(row.sourceName).append(" ").append(label);
            LcdInsertTexts& texts = texts_[static_cast<std::size_t>(input)];
            // A linked number input with no integer pattern gets two integer digits, plus one
            // decimal digit if its decimals are empty too, so the insert has a width. These show
            // in the preview as "##.#".
            if (row.data && texts.low.empty()) {
                texts.low.assign(2, 'x');
                if (texts.high.empty())
                    texts.high.assign(1, 'x');
            }
        }
        rows_.push_back(row);
    }

    // typed_ holds the UTF-8 texts the format edits show; opened_ keeps a snapshot so the code
    // page check only judges texts that were changed.
    for (std::size_t i = 0; i < texts_.size(); ++i)
        typed_[i] = {Cp1252ToUtf8(texts_[i].low), Cp1252ToUtf8(texts_[i].high)};
    opened_ = typed_;

    // The stored message is tidied and reflowed with the caret at its end. If that does not fit,
    // the tidied text is kept unchanged; lineInserts_ is taken from the reflow either way.
    const std::string tidy = LcdMessageLayout::Tidy(context_.message);
    const LcdMessageLayout::Result laid = MakeLayout().Reflow(tidy, tidy.size());
    accepted_ = laid.fits ? laid.text : tidy;
    acceptedCaret_ = accepted_.size();
    lineInserts_ = laid.lineInserts;

    const bool result = Dialog::OnInitDialog();
    if (EditControl* message = Edit(res::kIdcLcdMessage))
        message->SetLimitText(kMessageEditLimit);
    for (const int id : {res::kIdcLcdFormatLow, res::kIdcLcdFormatHigh})
        if (EditControl* format = Edit(id))
            format->SetLimitText(LcdInsertTexts::kLimit);
    if (auto* editView = GetControlAs<ButtonControl>(res::kIdcLcdModeEdit))
        editView->SetCheck(1);
    // openedMessage_ is taken from the reflowed message the edit actually shows, so the check in
    // AcceptsTypedMessage compares against what the user saw at opening.
    SetMessageText(accepted_, acceptedCaret_);
    openedMessage_ = EditFromModel(accepted_);
    if (auto* list = GetControlAs<ListBoxControl>(res::kIdcLcdInputList)) {
        for (const InputRow& row : rows_)
            list->AddString(row.text);
        const auto first = std::find_if(rows_.begin(), rows_.end(), [](const InputRow& row) { return row.linked; });
        // The first linked row is selected; with none, -1 leaves the list unselected and
        // SelectedRow returns null.
        selectedRow_ = first == rows_.end() ? -1 : static_cast<int>(first - rows_.begin());
        list->SetCurSel(selectedRow_);
    }
    ShowSelection();
    OnView(View::Edit);
    return result;
}

void CTextInsSubDlg::SetMessageText(const std::string& model, std::size_t caret)
{
    EditControl* message = Edit(res::kIdcLcdMessage);
    if (message == nullptr)
        return;
    // updating_ stays set around SetText so that OnMessageChanged ignores the Changed notification
    // this raises.
    updating_ = true;
    message->SetText(EditFromModel(model));
    const int at = EditOffset(model, caret);
    message->SetSel(at, at);
    updating_ = false;
}

void CTextInsSubDlg::Accept(const LcdMessageLayout::Result& result, bool rewrite)
{
    accepted_ = result.text;
    acceptedCaret_ = result.caret;
    lineInserts_ = result.lineInserts;
    // With rewrite false, the edit already shows the accepted text, and the user's caret is left
    // alone.
    if (rewrite)
        SetMessageText(accepted_, acceptedCaret_);
    RebuildPreview();
}

void CTextInsSubDlg::OnMessageChanged()
{
    EditControl* message = Edit(res::kIdcLcdMessage);
    if (updating_ || message == nullptr)
        return;
    const std::string shown = message->GetText();
    // A character the logger cannot store stays as typed until OK refuses
    // it or the user takes it out; the message is laid out again then.
    if (FindCharWithoutCp1252Form(shown))
        return;
    const std::string model = ModelFromEdit(shown);
    // The edit's caret, counted in UTF-16 units, is turned into a model offset so the reflow can
    // carry the caret along when text moves.
    const LcdMessageLayout::Result laid = MakeLayout().Reflow(model, ModelOffset(shown, message->CaretPosition()));
    if (!laid.fits) {
        // The change does not fit the display: the message stays as it was.
        SetMessageText(accepted_, acceptedCaret_);
        return;
    }
    // The edit is only rewritten when the reflow changed the text.
    Accept(laid, laid.text != model);
}

void CTextInsSubDlg::OnFormatChanged(bool low)
{
    const InputRow* row = SelectedRow();
    if (updating_ || row == nullptr || !row->linked)
        return;
    LcdInsertTexts& texts = texts_[static_cast<std::size_t>(row->input)];
    LcdInsertTexts& words = typed_[static_cast<std::size_t>(row->input)];
    // Both the stored and the typed texts are snapshotted, so a format that does not fit can be
    // fully undone.
    const LcdInsertTexts before = texts;
    const LcdInsertTexts wordsBefore = words;
    LcdInsertTexts typed;
    if (EditControl* edit = Edit(res::kIdcLcdFormatLow)) {
        words.low = edit->GetText();
        // Cut to kLimit after conversion to Windows-1252.
        typed.low = Utf8ToCp1252(words.low, LcdInsertTexts::kLimit);
    }
    if (EditControl* edit = Edit(res::kIdcLcdFormatHigh)) {
        words.high = edit->GetText();
        typed.high = Utf8ToCp1252(words.high, LcdInsertTexts::kLimit);
    }
    if (row->data) {
        // Only the lengths of a number's patterns count: they show as 'x's.
        const auto [integer, decimals] = LcdMessageLayout::FitNumberPattern(
            static_cast<int>(typed.low.size()), static_cast<int>(typed.high.size()), low);
        typed = {
            std::string(static_cast<std::size_t>(integer), 'x'), std::string(static_cast<std::size_t>(decimals), 'x')};
    }
    texts = typed;
    // The accepted message is reflowed with the new widths, since a wider insert can push a line
    // past the display.
    const LcdMessageLayout::Result laid = MakeLayout().Reflow(accepted_, acceptedCaret_);
    if (!laid.fits) {
        // Both copies are restored and the fields shown again, so the refused format vanishes from
        // the edits.
        texts = before;
        words = wordsBefore;
        ShowFormatTexts();
        ShowLayoutWarning();
        return;
    }
    ShowFormatTexts();
    // A message kept as typed (see OnMessageChanged) is not written over.
    Accept(laid, laid.text != accepted_ && !MessageHoldsForeignText());
}

void CTextInsSubDlg::OnInsert()
{
    const InputRow* row = SelectedRow();
    EditControl* message = Edit(res::kIdcLcdMessage);
    if (row == nullptr || !row->linked || message == nullptr || !AcceptsTypedMessage())
        return;
    const std::string shown = message->GetText();
    const std::string model = ModelFromEdit(shown);
    // The caret is clamped to the model size before splitting.
    const std::size_t caret = std::min(ModelOffset(shown, message->CaretPosition()), model.size());
    // For example, input 3 put in at caret 5 of "Temp  C" gives "Temp ^3 C", with the new caret at
    // 7, just after the marker.
    std::string marker(1, '^');
    marker.append(std::to_string(row->input));
    const std::string inserted = model.substr(0, caret) + marker + model.substr(caret);
    const LcdMessageLayout::Result laid = MakeLayout().Reflow(inserted, caret + marker.size());
    if (!laid.fits) {
        ShowLayoutWarning();
        return;
    }
    Accept(laid, true);
}

void CTextInsSubDlg::OnSelectInput()
{
    if (const auto* list = GetControlAs<ListBoxControl>(res::kIdcLcdInputList))
        selectedRow_ = list->GetCurSel();
    ShowSelection();
}

const CTextInsSubDlg::InputRow* CTextInsSubDlg::SelectedRow() const
{
    if (selectedRow_ < 0 || static_cast<std::size_t>(selectedRow_) >= rows_.size())
        return nullptr;
    return &rows_[static_cast<std::size_t>(selectedRow_)];
}

void CTextInsSubDlg::ShowSelection()
{
    const InputRow* row = SelectedRow();
    // A number shows its integer and decimal patterns around a "." label; an on/off input shows
    // its low and high texts.
    const bool data = row != nullptr && row->data;
    if (Control* label = GetControl(res::kIdcLcdFormatLowLabel))
        label->SetText(data ? "" : "Low->");
    if (Control* label = GetControl(res::kIdcLcdFormatHighLabel))
        label->SetText(data ? "." : "High->");
    if (Control* description = GetControl(res::kIdcLcdFormatDescription))
        description->SetText(data ? "Input Value Numerical Formatting to use in message:"
                                  : "Input Value Terminology to use in message: i.e. [false] [true]");
    // Only a linked row can have its formats edited or be inserted.
    const bool usable = row != nullptr && row->linked;
    for (const int id : {res::kIdcLcdFormatLow, res::kIdcLcdFormatHigh, res::kIdcLcdInsert})
        if (Control* control = GetControl(id))
            control->Enable(usable);
    ShowFormatTexts();
}

void CTextInsSubDlg::ShowFormatTexts()
{
    const InputRow* row = SelectedRow();
    // A number's patterns as the dialog keeps them; an on/off input's texts
    // as typed.
    LcdInsertTexts shown;
    // A number's patterns come from texts_, so the edits show the 'x' counts after
    // FitNumberPattern adjusted them; an on/off input's texts come from typed_ exactly as typed.
    if (row != nullptr && row->data) {
        const LcdInsertTexts& texts = texts_[static_cast<std::size_t>(row->input)];
        shown = {Cp1252ToUtf8(texts.low), Cp1252ToUtf8(texts.high)};
    } else if (row != nullptr) {
        shown = typed_[static_cast<std::size_t>(row->input)];
    }
    updating_ = true;
    // SetText is only called when the text differs, so the caret is kept while the user types.
    if (EditControl* edit = Edit(res::kIdcLcdFormatLow); edit != nullptr && edit->GetText() != shown.low)
        edit->SetText(shown.low);
    if (EditControl* edit = Edit(res::kIdcLcdFormatHigh); edit != nullptr && edit->GetText() != shown.high)
        edit->SetText(shown.high);
    updating_ = false;
}

void CTextInsSubDlg::OnView(View view)
{
    view_ = view;
    // The message edit is shown only in the Edit view; both test views show the preview instead.
    if (Control* message = GetControl(res::kIdcLcdMessage))
        message->Show(view == View::Edit);
    if (Control* preview = GetControl(res::kIdcLcdMessagePreview))
        preview->Show(view != View::Edit);
    RebuildPreview();
}

void CTextInsSubDlg::RebuildPreview()
{
    // One expansion per input slot; slots without a row stay empty.
    std::array<std::string, 10> expansions{};
    for (const InputRow& row : rows_) {
        std::string& shown = expansions[static_cast<std::size_t>(row.input)];
        const LcdInsertTexts& texts = texts_[static_cast<std::size_t>(row.input)];
        if (view_ == View::Names) {
            // In the Names view, each insert shows its source name, cut to 22 bytes of
            // Windows-1252.
            shown = Utf8ToCp1252(row.sourceName, kShownNameLimit);
        } else if (!row.data) {
            // An on/off insert shows the longer of its two texts; on a tie, the low text.
            shown = texts.low.size() >= texts.high.size() ? texts.low : texts.high;
        } else {
            // One '#' per integer digit, then a '.' and one '#' per decimal when there are
            // decimals: "xx" and "x" give "##.#".
            shown = std::string(texts.low.size(), '#');
            if (!texts.high.empty())
                shown.append(1, '.').append(texts.high.size(), '#');
        }
    }
    // preview_ is rebuilt in whichever view is current, so in the Names view it holds source
    // names; OnOK passes on whatever it holds.
    preview_ = MakeLayout().Preview(accepted_, expansions);
    if (EditControl* preview = Edit(res::kIdcLcdMessagePreview))
        preview->SetText(EditFromModel(preview_));
}

void CTextInsSubDlg::ShowLayoutWarning()
{
    MessageBoxRequest request;
    request.owner = Handle();
    request.text = LayoutWarning(context_.lineCount);
    request.caption = "Warning";
    request.buttons = MessageBoxButtons::Ok;
    request.icon = MessageBoxIcon::Warning;
    Application::Instance().Prompts().ShowMessageBox(request);
}

bool CTextInsSubDlg::MessageHoldsForeignText() const
{
    const EditControl* message = Edit(res::kIdcLcdMessage);
    return message != nullptr && FindCharWithoutCp1252Form(message->GetText()).has_value();
}

bool CTextInsSubDlg::AcceptsTypedMessage()
{
    const EditControl* message = Edit(res::kIdcLcdMessage);
    if (message == nullptr)
        return true;
    const std::vector<PageText> typed{{{res::kIdcLcdMessage, "Message"}, message->GetText(), openedMessage_, true}};
    return AcceptsTypedTexts(*this, {}, typed);
}

bool CTextInsSubDlg::AcceptsTypedInsertTexts()
{
    // Number rows are skipped because their texts are only 'x' patterns. The first row with a
    // problem is selected so its fields show the text, and AcceptsTypedTexts then decides; later
    // rows are not checked in that call.
    for (std::size_t at = 0; at < rows_.size(); ++at) {
        const InputRow& row = rows_[at];
        if (row.data)
            continue;
        const auto input = static_cast<std::size_t>(row.input);
        const std::vector<PageText> typed{{{res::kIdcLcdFormatLow, "Low"}, typed_[input].low, opened_[input].low},
            {{res::kIdcLcdFormatHigh, "High"}, typed_[input].high, opened_[input].high}};
        if (FindCodePageProblems({}, typed).empty())
            continue;
        selectedRow_ = static_cast<int>(at);
        if (auto* list = GetControlAs<ListBoxControl>(res::kIdcLcdInputList))
            list->SetCurSel(selectedRow_);
        ShowSelection();
        return AcceptsTypedTexts(*this, {}, typed);
    }
    return true;
}

void CTextInsSubDlg::OnOK()
{
    if (!AcceptsTypedMessage() || !AcceptsTypedInsertTexts())
        return;
    // The layout finishes the accepted message before it is handed over.
    const LcdMessageLayout layout = MakeLayout();
    context_.message = layout.Finish(accepted_);
    context_.preview = preview_;
    context_.inputTexts = texts_;
    // All three slots are reset and only the first lineCount are copied, so lines the display
    // lacks stay -1.
    context_.lineInserts = {-1, -1, -1};
    for (int line = 0; line < context_.lineCount; ++line)
        context_.lineInserts[static_cast<std::size_t>(line)] = lineInserts_[static_cast<std::size_t>(line)];
    EndDialog(kIdOk);
}

}  // namespace corvane
