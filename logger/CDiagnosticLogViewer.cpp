#include "logger/CDiagnosticLogViewer.h"

#include "base/Cp1252.h"
#include "data/DiagnosticEventTime.h"
#include "data/DiagnosticFileCheck.h"
#include "data/DiagnosticFileReader.h"
#include "platform/Application.h"
#include "platform/ListViewControl.h"
#include "platform/ProgressControl.h"
#include "platform/PromptSink.h"
#include "res/DiagnosticLogDialogs.h"
#include "res/DiagnosticLogIds.h"

#include <algorithm>
#include <fstream>
#include <limits>
#include <string>

namespace corvane {

namespace {

constexpr int kDescriptionWidth = 380;
// The shape of every event time text that shows a time.
constexpr std::string_view kEventTimeShape = "00/00/0000  00:00:00.000";
constexpr int kProgressStep = 1024;

// The progress bar's range is an int: a file size is held to it.
int ProgressUnits(std::uint64_t bytes)
{
    return static_cast<int>(std::min<std::uint64_t>(bytes, std::numeric_limits<int>::max()));
}

// The "Event Time" column's width, so that no time is cut: the times
// differ only in their digits, so the widest is the shape filled with the
// font's widest digit; the text of a time that could not be shown is
// longer still in most fonts.
int EventTimeColumnWidth(const ListViewControl& list)
{
    int width = list.GetCellWidthFor(kUnconvertibleEventTimeText);
    for (char digit = '0'; digit <= '9'; ++digit) {
        std::string text(kEventTimeShape);
        std::replace(text.begin(), text.end(), '0', digit);
        width = std::max(width, list.GetCellWidthFor(text));
    }
    return std::max(width, list.GetCellWidthFor("Event Time"));
}

struct SavedFileReading {
    std::string refusal;  // why nothing of the file can be listed
    DiagnosticFileVerdict verdict;
};

SavedFileReading ReadSavedFile(const std::filesystem::path& path, std::ifstream& in)
{
    SavedFileReading reading;
    in.open(path, std::ios::binary);
    if (!in) {
        reading.refusal = "Can't open .dlf file";
        return reading;
    }
    reading.verdict = CheckDiagnosticFile(in);
    const DiagnosticFileVerdict& verdict = reading.verdict;
    if (verdict.problem)
        reading.refusal = path.string() + " is not a diagnostic log file: " + verdict.problem->Describe() + ".";
    else if (verdict.characters == 0)
        reading.refusal = path.string() + " is empty: it holds no diagnostic events.";
    else if (verdict.cutLine && verdict.wholeLines == 0)
        reading.refusal = path.string() + " ends early, inside line " + std::to_string(*verdict.cutLine)
            + ": it holds no whole diagnostic event.";
    return reading;
}

// Says where a cut file ends, after its whole events are listed.
std::string CutFileText(const std::filesystem::path& path, const DiagnosticFileVerdict& verdict)
{
    std::string text = path.string() + " ends early at line " + std::to_string(verdict.cutLine.value_or(0))
        + ": that line is cut short. ";
    if (verdict.wholeLines == 1)
        return text + "The event before it is listed.";
    return text + "The " + std::to_string(verdict.wholeLines) + " events before it are listed.";
}

}  // namespace

std::string CDiagnosticLogViewer::SavedFileRefusal(const std::filesystem::path& path)
{
    std::ifstream in;
    return ReadSavedFile(path, in).refusal;
}

CDiagnosticLogViewer::CDiagnosticLogViewer(Window* parent) : Dialog(res::kDiagnosticLogViewerDialog, parent)
{
    On(Notification::Clicked, kIdHelp,
        [this](NotifyEvent&) { Application::Instance().Prompts().ShowHelp(Handle(), kHelpTopic); });
}

bool CDiagnosticLogViewer::OnInitDialog()
{
    Dialog::OnInitDialog();
    if (auto* list = GetControlAs<ListViewControl>(res::kIdcDiagnosticEventList)) {
        list->InsertColumn(0, "Event Time", EventTimeColumnWidth(*list));
        list->InsertColumn(1, "Description", kDescriptionWidth);
    }
    Application::Instance().PostMessage(Handle(), DisplayMode ? kDisplayMessage : kConvertMessage);
    return true;
}

std::intptr_t CDiagnosticLogViewer::OnMessage(Message& message)
{
    if (message.id == kConvertMessage || message.id == kDisplayMessage) {
        Control* list = GetControl(res::kIdcDiagnosticEventList);
        if (list != nullptr)
            list->Show(false);
        if (message.id == kConvertMessage)
            ConvertRawLog();
        else
            LoadSavedFile();
        if (list != nullptr)
            list->Show(true);
        finished_ = true;
        return 0;
    }
    return Dialog::OnMessage(message);
}

void CDiagnosticLogViewer::AddRow(std::string_view timeText, std::string_view description)
{
    auto* list = GetControlAs<ListViewControl>(res::kIdcDiagnosticEventList);
    if (list == nullptr)
        return;
    const int row = list->InsertItem(list->GetItemCount(), Cp1252ToUtf8(timeText));
    list->SetItemText(row, 1, Cp1252ToUtf8(description));
}

void CDiagnosticLogViewer::FileProblem(std::string_view text)
{
    MessageBoxRequest request;
    request.owner = Handle();
    request.text = std::string(text);
    request.caption = "File open problem";
    request.icon = MessageBoxIcon::Warning;
    (void)Application::Instance().Prompts().ShowMessageBox(request);
}

void CDiagnosticLogViewer::ConvertRawLog()
{
    const std::string raw = FilePath.string();
    // The saved file's name is the raw file's without its last character (the "~").
    const std::filesystem::path saved
        = raw.empty() ? std::filesystem::path() : std::filesystem::path(raw.substr(0, raw.size() - 1));
    std::error_code sizeError;
    const std::uintmax_t size = std::filesystem::file_size(FilePath, sizeError);
    auto* progress = GetControlAs<ProgressControl>(res::kIdcDiagnosticViewerProgress);
    if (progress != nullptr && !sizeError) {
        progress->SetRange(0, ProgressUnits(size));
        progress->SetStep(kProgressStep);
        progress->SetPos(0);
        progress->Show(true);
    }
    bool errorShown = false;
    DiagnosticConvertEvents events;
    events.row = [this](std::string_view timeText, std::string_view text) { AddRow(timeText, text); };
    events.block = [progress](std::uint64_t) {
        if (progress != nullptr)
            progress->StepIt();
    };
    // A damaged block is reported once per conversion; the blocks after it
    // are still converted.
    events.negativeTime = [this, &errorShown] {
        if (errorShown)
            return;
        errorShown = true;
        MessageBoxRequest request;
        request.owner = Handle();
        request.text = "Error";
        (void)Application::Instance().Prompts().ShowMessageBox(request);
    };
    conversion_ = ConvertDiagnosticLogFile(FilePath, saved, events);
    if (progress != nullptr)
        progress->Show(false);
    switch (conversion_->status) {
    case DiagnosticConvertStatus::Done: break;
    case DiagnosticConvertStatus::RawOpenFailed:
    case DiagnosticConvertStatus::ReadFailed: FileProblem("Problem opening logger binary file"); break;
    case DiagnosticConvertStatus::OutputOpenFailed:
    case DiagnosticConvertStatus::WriteFailed: FileProblem("Problem opening text output file"); break;
    }
}

void CDiagnosticLogViewer::LoadSavedFile()
{
    // The whole file is checked first: a file that is no diagnostic log
    // (or holds no whole event) is refused by name, and nothing of it is
    // listed.
    std::ifstream in;
    const SavedFileReading reading = ReadSavedFile(FilePath, in);
    if (!reading.refusal.empty()) {
        FileProblem(reading.refusal);
        return;
    }
    in.clear();
    in.seekg(0);
    if (!in) {
        FileProblem("Can't open .dlf file");
        return;
    }
    std::error_code sizeError;
    const std::uintmax_t size = std::filesystem::file_size(FilePath, sizeError);
    auto* progress = GetControlAs<ProgressControl>(res::kIdcDiagnosticViewerProgress);
    if (progress != nullptr) {
        progress->SetRange(0, sizeError ? 0 : ProgressUnits(size));
        progress->SetStep(kProgressStep);
        progress->SetPos(0);
        progress->Show(true);
    }
    // Only whole lines are events: a line the file's end cut short is not listed.
    DiagnosticFileReader reader(in);
    std::uint64_t counted = 0;
    std::uint64_t listed = 0;
    while (listed < reading.verdict.wholeLines) {
        const auto row = reader.Next();
        if (!row)
            break;
        ++listed;
        // The bar steps once per 1024 characters read.
        while (reader.CharactersRead() - counted >= kProgressStep) {
            counted += kProgressStep;
            if (progress != nullptr)
                progress->StepIt();
        }
        AddRow(row->time, row->description);
    }
    if (progress != nullptr)
        progress->Show(false);
    if (reading.verdict.cutLine) {
        if (Control* list = GetControl(res::kIdcDiagnosticEventList))
            list->Show(true);  // the events stand behind the box that says where the file ends
        FileProblem(CutFileText(FilePath, reading.verdict));
    }
}

}  // namespace corvane
