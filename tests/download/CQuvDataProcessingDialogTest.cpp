/*
 * Tests the dialog that converts a raw logger file into a text file, using faked services, file
 * prompts and a scratch downloads folder. Each test writes a generated logger session as a raw
 * file and queues the answers the file dialogs will give. It then runs the dialog modally while a
 * posted message drives its buttons once. The first file prompt picks the raw input and the second
 * picks the output. Results are judged by the prompts recorded, the files left in the downloads
 * folder, the heads line written, the message box and the status text.
 */
#include "download/CQuvDataProcessingDialog.h"

#include "DownloadTestServices.h"
#include "PinnedTimeZone.h"
#include "PlatformTestSupport.h"
#include "ScratchFolder.h"

#include "loggersim/LoggedSessionGenerator.h"
#include "loggersim/LoggerState.h"
#include "platform/ButtonControl.h"
#include "res/TimeFormatIds.h"
#include "tests/platform/TestOutput.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace corvane {
namespace c_quv_data_processing_dialog_test {
namespace {

// 2024-03-15 10:00:00 UTC.
constexpr std::uint32_t kSessionStart = 1710496800;

// Builds a raw file's bytes: the head records, then each record of a 50-scan session starting at
// kSessionStart from a fresh logger state, appended until Next returns false.
std::vector<std::uint8_t> RawSession()
{
    LoggedSessionPlan plan;
    plan.startSeconds = kSessionStart;
    plan.scanCount = 50;
    LoggedSessionGenerator session(LoggerState::Fresh(), plan);
    std::vector<std::uint8_t> bytes = session.HeadRecords();
    LoggedSessionGenerator::Record record;
    while (session.Next(record))
        bytes.insert(bytes.end(), record.begin(), record.end());
    return bytes;
}

// Reads in binary so bytes compare unchanged, line endings included; a file that cannot be opened
// yields an empty string.
std::string ReadBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The line of the column heads (the one naming the Elapsed column).
std::string HeadsLine(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    for (std::string line; std::getline(in, line);) {
        if (line.find("Elapsed") != std::string::npos)
            return line;
    }
    // No line names Elapsed, so a starts_with check against a non-empty head then fails.
    return {};
}

// Keeps bare file names, not paths. The iterator does not recurse, so the taken.csv folder counts
// as one name and its contents are not listed.
std::set<std::string> FileNames(const std::filesystem::path& folder)
{
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

// One answer for a queued file prompt, choosing a single path.
FileDialogResult Chosen(const std::filesystem::path& path)
{
    FileDialogResult result;
    result.paths = {path.string()};
    return result;
}

class TimeFormatDialog : public test::PlatformTest {
protected:
    // scratch is declared before services, so its folder exists when services takes its path; the
    // pinned zone keeps local-time columns independent of the machine running the test.
    TimeFormatDialog() : services(scratch.Path()), zone("<+02>-2") {}

    // Writes the raw session under the name in the downloads folder.
    std::filesystem::path WriteRaw(std::string_view name)
    {
        const std::filesystem::path path = services.downloads / name;
        const std::vector<std::uint8_t> bytes = RawSession();
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return path;
    }

    // Runs the dialog; while it shows, drive is called once.
    int Run(CQuvDataProcessingDialog& dialog, const std::function<void()>& drive)
    {
        test::RecordingWindow driver;
        // The posted message is handled by the dialog's own modal loop, so drive runs while the
        // dialog is open; if the dialog ended before showing, drive is skipped.
        driver.onMessage = [&](Message&) {
            if (dialog.IsOpen())
                drive();
            // A dialog left open would block DoModal forever, so it is ended with kIdAbort after
            // the failure is recorded.
            if (dialog.IsOpen()) {
                ADD_FAILURE() << "the dialog stayed open";
                dialog.EndDialog(kIdAbort);
            }
            return std::intptr_t{0};
        };
        driver.PostMessage(kUserMessage);
        return dialog.DoModal();
    }

    test::ScratchFolder scratch;
    test::DownloadTestServices services;
    test::PinnedTimeZone zone;
};

// No answer is queued, so the open prompt is cancelled; the dialog returns kIdCancel without
// showing, and no folder is remembered.
TEST_F(TimeFormatDialog, AsksForTheRawFileFirstAndWithoutOneNeverShows)
{
    CQuvDataProcessingDialog dialog(services);
    bool shown = false;
    EXPECT_EQ(Run(dialog, [&] { shown = true; }), kIdCancel);
    EXPECT_FALSE(shown);
    ASSERT_EQ(Prompts().fileDialogs.size(), 1u);
    const FileDialogRequest& request = Prompts().fileDialogs[0];
    EXPECT_TRUE(request.open);
    EXPECT_EQ(request.defaultExtension, "XID");
    EXPECT_EQ(request.filter, "Raw Data Files (*.xid)|*.xid||");
    EXPECT_EQ(request.fileName, (services.downloads / "*.xid").string());
    EXPECT_TRUE(services.chosenFolders.empty());
}

TEST_F(TimeFormatDialog, ConvertsTheChosenRawFileIntoTheChosenTextFileAndLeavesTheRawFileAsItWas)
{
    // One row per outcome: a successful conversion for each separator, a cancelled save, and each
    // refusal or failure with the box it should show.
    struct Case {
        const char* name;
        const char* input;                  // the raw file chosen
        std::optional<std::string> output;  // the file chosen to save; none: cancelled
        int radio;
        const char* heads;  // the start of the heads line written; empty: no output
        const char* box;    // the start of the box shown; empty: none
    };
    const Case cases[] = {
        {"comma separated, UTC", "session.xid", "utc.csv", res::kIdcTimeFormatUtc, "UTC Date,UTC Time,Elapsed,",
            "Data Conversion Complete\n\nWritten to:\n"},
        {"tab separated, local", "session.xid", "local.tsv", res::kIdcTimeFormatLocal,
            "Local Date\tLocal Time\tElapsed", "Data Conversion Complete\n\nWritten to:\n"},
        {"space justified, both", "session.xid", "both.txt", res::kIdcTimeFormatBoth, "                 UTC Date ",
            "Data Conversion Complete\n\nWritten to:\n"},
        {"save cancelled", "session.xid", std::nullopt, res::kIdcTimeFormatLocal, "", ""},
        {"raw output", "session.xid", "copy.xid", res::kIdcTimeFormatLocal, "",
            "A raw data file is converted into a text file."},
        {"unknown type", "session.xid", "data.dat", res::kIdcTimeFormatLocal, "", "Unknown output file type \"dat.\""},
        {"onto the raw file", "raw.txt", "raw.txt", res::kIdcTimeFormatLocal, "",
            "The converted data cannot be written over the raw data file"},
        {"folder missing", "session.xid", "gone/out.csv", res::kIdcTimeFormatLocal, "", "Can't open "},
        // The whole conversion is written and then cannot take the name: nothing is left of it.
        {"name taken by a folder", "session.xid", "taken.csv", res::kIdcTimeFormatLocal, "",
            "The converted data could not be saved"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty downloads folder holding a taken.csv directory, so the
        // "name taken by a folder" case finds its output name occupied.
        std::filesystem::remove_all(services.downloads);
        std::filesystem::create_directories(services.downloads / "taken.csv");
        const std::filesystem::path input = WriteRaw(c.input);
        const std::string rawBytes = ReadBytes(input);
        // Taken after the raw file is written, so it holds the raw file and taken.csv; failed
        // cases must leave exactly this set.
        const std::set<std::string> before = FileNames(services.downloads);
        Prompts().messageBoxes.clear();
        Prompts().fileDialogs.clear();
        // The first answer opens the raw file; the second is the save choice, or nullopt to cancel
        // the save.
        Prompts().fileDialogAnswers = {Chosen(input)};
        if (c.output)
            Prompts().fileDialogAnswers.push_back(Chosen(services.downloads / *c.output));
        else
            Prompts().fileDialogAnswers.push_back(std::nullopt);
        // Reset to Local so the later check shows the radio clicked, not a value left by the
        // previous case.
        services.timeColumns = TimeColumns::Local;
        services.status.messages.clear();

        CQuvDataProcessingDialog dialog(services);
        EXPECT_EQ(Run(dialog,
                      [&] {
                          // Continue closes the dialog with kIdOk in every case, even when the
                          // save is cancelled or fails.
                          dialog.GetControlAs<ButtonControl>(c.radio)->Click();
                          dialog.GetControlAs<ButtonControl>(res::kIdcTimeFormatContinue)->Click();
                      }),
            kIdOk);
        // Relies on the three radio ids lying in TimeColumns order from Local; clicking the Local
        // radio gives a difference of zero, which must convert to TimeColumns::Local.
        EXPECT_EQ(services.timeColumns, static_cast<TimeColumns>(c.radio - res::kIdcTimeFormatLocal));
        // The second prompt is always the save prompt, whether or not anything is written.
        ASSERT_EQ(Prompts().fileDialogs.size(), 2u);
        const FileDialogRequest& save = Prompts().fileDialogs[1];
        EXPECT_FALSE(save.open);
        EXPECT_EQ(save.defaultExtension, "txt");
        EXPECT_EQ(
            save.filter, "Comma separated (*.csv)|*.csv|Tab separated (*.tsv)|*.tsv|Space justified (*.txt)|*.txt||");

        EXPECT_EQ(ReadBytes(input), rawBytes) << "the raw file is only read";
        std::set<std::string> expected = before;
        // A non-empty heads entry marks a case where the text file is written.
        if (*c.heads != '\0') {
            const std::filesystem::path output = services.downloads / *c.output;
            EXPECT_EQ(dialog.OutputPath(), output);
            EXPECT_TRUE(HeadsLine(output).starts_with(c.heads)) << HeadsLine(output);
            // Written text files begin with the unit id, ahead of the heads line.
            EXPECT_EQ(ReadBytes(output).substr(0, 8), "UNIT ID:");
            expected.insert(*c.output);
        } else {
            EXPECT_TRUE(dialog.OutputPath().empty());
        }
        // Only the output name may be added; a failed write leaves no partial or temporary file
        // behind.
        EXPECT_EQ(FileNames(services.downloads), expected) << "no partial or temporary file is left";
        if (*c.box == '\0') {
            EXPECT_TRUE(Prompts().messageBoxes.empty());
        } else {
            ASSERT_EQ(Prompts().messageBoxes.size(), 1u);
            EXPECT_TRUE(Prompts().messageBoxes[0].text.starts_with(c.box)) << Prompts().messageBoxes[0].text;
            EXPECT_EQ(Prompts().messageBoxes[0].caption, CQuvDataProcessingDialog::kBoxCaption);
        }
        if (*c.heads != '\0') {
            EXPECT_EQ(services.status.Last(), "Data Conversion Complete");
            // Success shows one box ending with the full output path.
            EXPECT_TRUE(Prompts().messageBoxes[0].text.ends_with(dialog.OutputPath().string()))
                << "the box names the file written";
            EXPECT_FALSE(services.status.progress) << "the bar goes with the conversion";
        } else {
            // Outcomes that write nothing must not report completion in the status text.
            EXPECT_NE(services.status.Last(), "Data Conversion Complete");
        }
    }
}

TEST_F(TimeFormatDialog, ShowsTheApplicationsTimeChoiceOffersHelpAndCancelTouchesNothing)
{
    const std::filesystem::path input = WriteRaw("session.xid");
    services.timeColumns = TimeColumns::Both;
    Prompts().fileDialogAnswers = {Chosen(input)};
    CQuvDataProcessingDialog dialog(services);
    std::vector<int> checks;
    EXPECT_EQ(Run(dialog,
                  [&] {
                      // Reads the radio checks in the order Local, UTC, Both; the application's
                      // choice is Both, so only the third is set.
                      for (const int id : {res::kIdcTimeFormatLocal, res::kIdcTimeFormatUtc, res::kIdcTimeFormatBoth})
                          checks.push_back(dialog.GetControlAs<ButtonControl>(id)->GetCheck());
                      // Saves a picture of the dialog as it shows to the test output folder.
                      EXPECT_TRUE(dialog.SaveImage(test::OutputFile("TimeFormatDialog.png").string()));
                      // Help records kHelpTopic in helpIds; the UTC click that follows is then
                      // discarded by Cancel.
                      dialog.GetControlAs<ButtonControl>(kIdHelp)->Click();
                      dialog.GetControlAs<ButtonControl>(res::kIdcTimeFormatUtc)->Click();
                      dialog.GetControlAs<ButtonControl>(kIdCancel)->Click();
                  }),
        kIdCancel);
    EXPECT_EQ(checks, (std::vector<int>{0, 0, 1}));
    EXPECT_EQ(Prompts().helpIds, std::vector<std::uint32_t>{CQuvDataProcessingDialog::kHelpTopic});
    EXPECT_EQ(services.timeColumns, TimeColumns::Both) << "Cancel keeps the application's choice";
    // Cancel closes the dialog before any save prompt, so only the open prompt was recorded.
    EXPECT_EQ(Prompts().fileDialogs.size(), 1u) << "no output was asked for";
    EXPECT_EQ(FileNames(services.downloads), std::set<std::string>{"session.xid"});
    // Choosing the raw file records its path once in chosenFolders, unlike the first test, where
    // no file was chosen.
    EXPECT_EQ(services.chosenFolders, std::vector<std::string>{input.string()});
}

}  // namespace
}  // namespace c_quv_data_processing_dialog_test
}  // namespace corvane
