/*
 * Checks that a logger state survives being written to its text file in a scratch folder and read
 * back, and that bad text is refused. SaveLoggerState and LoadLoggerState work on a folder path,
 * while ParseLoggerState and FormatLoggerState turn text into a state and back. Most tests
 * therefore either round-trip through the folder or feed single lines straight to the parser. A
 * load whose text fails to parse moves the file aside, returns a notice and yields the fresh
 * state.
 */
#include "loggersim/LoggerStateFile.h"

#include "loggersim/LoggerStateText.h"
#include "tests/platform/ScratchFolder.h"

#include <gtest/gtest.h>

namespace corvane {
namespace logger_state_file_test {
namespace {

using test::ScratchFolder;

// States are compared by their formatted text, so two states count as the same exactly when
// FormatLoggerState writes the same lines for both.
void ExpectSameState(const LoggerState& a, const LoggerState& b)
{
    EXPECT_EQ(FormatLoggerState(a), FormatLoggerState(b));
}

TEST(LoggerStateFileTest, AMissingFileGivesAFreshLogger)
{
    ScratchFolder folder;
    // An empty folder has no state file, which is not treated as damage: the notice stays empty
    // and the fresh state comes back with its 35 items.
    const LoadedLoggerState loaded = LoadLoggerState(folder.Path());
    EXPECT_TRUE(loaded.notice.empty());
    ExpectSameState(loaded.state, LoggerState::Fresh());
    EXPECT_EQ(loaded.state.PresentKeys().size(), 35u);
}

TEST(LoggerStateFileTest, EveryFieldAndItemSurvivesSaveAndLoad)
{
    ScratchFolder folder;
    LoggerState state = LoggerState::Fresh();
    state.unitName = "K\xF6hler Pump";  // Windows-1252 o-umlaut
    state.unitId = "ID 42";
    state.serialNumber = 987654;
    state.revision = "B2";
    state.hardwareType = 3;
    state.firmwareVersion = 0x02050103;
    state.statusWord = 0x00840001;
    state.running = true;
    state.clockOffsetSeconds = -3600;
    state.timeZoneMinutes = 300;
    state.daylightRule = 0x0001;
    state.netName = "Tank net";
    state.logUsedKb = 17;
    state.supplyVolts = 11.85f;
    state.temperatureC = -4.25f;
    state.passwordsOn = 1;
    state.fullAccess = 0;
    const std::uint8_t server[] = {'m', 'a', 'i', 'l', 0};
    // Item 79 is given five bytes here but reads back at its full 64, so items are stored padded
    // to their length.
    ASSERT_TRUE(state.SetItem(79, server));
    state.items.erase(22);  // a logger without calibration texts
    // A false result from SaveLoggerState is treated as success, and each round trip asserts it
    // before loading.
    ASSERT_FALSE(SaveLoggerState(folder.Path(), state));

    const LoadedLoggerState loaded = LoadLoggerState(folder.Path());
    EXPECT_TRUE(loaded.notice.empty()) << loaded.notice;
    ExpectSameState(loaded.state, state);
    EXPECT_EQ(loaded.state.unitName, "K\xF6hler Pump");
    EXPECT_FALSE(loaded.state.Item(22).has_value());
    EXPECT_EQ(loaded.state.Item(79)->size(), 64u);
    EXPECT_EQ(loaded.state.supplyVolts, 11.85f);
}

TEST(LoggerStateFileTest, ADamagedFileIsSetAsideAndTheLoggerStartsFresh)
{
    const struct {
        const char* why;
        const char* text;
    } cases[] = {
        {"unknown setting", "unit-name = A\ncolour = blue\n"},
        {"bad number", "serial-number = twelve\n"},
        {"no equals sign", "unit-name A\n"},
        {"text too long", "unit-id = 0123456789012345678901\n"},
        {"odd hex", "item.7 = 50003\n"},
        {"item too long", "item.91 = 0102\n"},
        {"not an item", "item.200 = 00\n"},
        {"twice", "run-state = stopped\nrun-state = enabled\n"},
        {"bad run state", "run-state = maybe\n"},
    };
    // Each case gets its own folder, so the move to .damaged never meets a file from an earlier
    // case.
    for (const auto& c : cases) {
        ScratchFolder folder;
        folder.Write(kLoggerStateFileName, c.text);
        const LoadedLoggerState loaded = LoadLoggerState(folder.Path());
        // The notice mentions the damage and a line, the file is moved aside under the .damaged
        // suffix, and the state is the fresh one.
        EXPECT_NE(loaded.notice.find("damaged"), std::string::npos) << c.why;
        EXPECT_NE(loaded.notice.find("line"), std::string::npos) << c.why;
        ExpectSameState(loaded.state, LoggerState::Fresh());
        EXPECT_FALSE(std::filesystem::exists(folder.Path() / kLoggerStateFileName)) << c.why;
        EXPECT_TRUE(std::filesystem::exists(folder.Path() / (std::string(kLoggerStateFileName) + ".damaged"))) << c.why;
    }
}

TEST(LoggerStateFileTest, ASecondDamagedFileDoesNotReplaceTheFirst)
{
    ScratchFolder folder;
    folder.Write(kLoggerStateFileName, "nonsense\n");
    (void)LoadLoggerState(folder.Path());
    folder.Write(kLoggerStateFileName, "more nonsense\n");
    const LoadedLoggerState loaded = LoadLoggerState(folder.Path());
    EXPECT_NE(loaded.notice.find(".damaged-2"), std::string::npos) << loaded.notice;
    EXPECT_TRUE(std::filesystem::exists(folder.Path() / (std::string(kLoggerStateFileName) + ".damaged")));
}

TEST(LoggerStateFileTest, MissingFieldsKeepFreshValuesAndCommentsAreSkipped)
{
    // Comment and blank lines are skipped, spaces around the value and a trailing carriage return
    // are trimmed, and item.91 = 02 sets the hardware type to 2.
    const ParsedLoggerState parsed = ParseLoggerState("# note\n\nunit-name =  Well 3 \r\nitem.91 = 02\n");
    ASSERT_TRUE(parsed.state.has_value()) << parsed.error;
    EXPECT_EQ(parsed.state->unitName, "Well 3");
    EXPECT_EQ(parsed.state->hardwareType, 2);
    // Settings the file leaves out keep their fresh values.
    EXPECT_EQ(parsed.state->serialNumber, LoggerState::Fresh().serialNumber);
    // Only the identity items are present when the file lists no others.
    EXPECT_EQ(parsed.state->PresentKeys(), (std::vector<std::uint8_t>{16, 17, 76, 91}));
}

TEST(LoggerStateFileTest, UsersSurviveSaveAndLoadAndReplaceTheFreshAdmin)
{
    ScratchFolder folder;
    LoggerState state = LoggerState::Fresh();
    // A fresh state has one user, admin, with password admin and every rights bit set.
    ASSERT_EQ(state.users.count("admin"), 1u);
    EXPECT_EQ(state.users["admin"].password, "admin");
    EXPECT_EQ(state.users["admin"].rights, ~std::uint64_t{0});
    state.users.clear();
    state.users["op.night"] = LoggerUser{"p\xE4ss", 0x8000000000010000ull, true};  // Windows-1252 a-umlaut
    state.users["kiosk"] = LoggerUser{"", 0x2000, false};
    // The pending login is set here but not saved, so the loaded state has none.
    state.pendingLogin = LoggerState::PendingLogin{"kiosk", "00", "11"};
    ASSERT_FALSE(SaveLoggerState(folder.Path(), state));

    const LoadedLoggerState loaded = LoadLoggerState(folder.Path());
    EXPECT_TRUE(loaded.notice.empty()) << loaded.notice;
    ExpectSameState(loaded.state, state);
    ASSERT_EQ(loaded.state.users.size(), 2u);
    EXPECT_EQ(loaded.state.users.at("op.night").password, "p\xE4ss");
    EXPECT_EQ(loaded.state.users.at("op.night").rights, 0x8000000000010000ull);
    EXPECT_FALSE(loaded.state.users.at("kiosk").challenge);
    EXPECT_FALSE(loaded.state.pendingLogin.has_value());

    // A logger without users stays without them.
    state.users.clear();
    ASSERT_FALSE(SaveLoggerState(folder.Path(), state));
    EXPECT_TRUE(LoadLoggerState(folder.Path()).state.users.empty());
    // The users line accepts only none, and none cannot be followed by a user line.
    for (const char* text : {"users = some\n", "users = none\nuser.a.password = p\n"})
        EXPECT_FALSE(ParseLoggerState(text).error.empty()) << text;
}

TEST(LoggerStateFileTest, ModbusUnitsSurviveSaveAndLoad)
{
    ScratchFolder folder;
    LoggerState state = LoggerState::Fresh();
    EXPECT_EQ(state.modbusUnits.at(1), ModbusUnit::Fresh());
    state.modbusUnits[1].holdingRegisters[5] = 0xBEEF;
    state.modbusUnits[1].coils[7] = true;
    // Unit numbers above 255 round-trip, as 300 shows; 65536 is refused further down.
    state.modbusUnits[300] = ModbusUnit{{true}, {}, {1, 2}, {0xFFFF}};
    ASSERT_FALSE(SaveLoggerState(folder.Path(), state));
    const LoadedLoggerState loaded = LoadLoggerState(folder.Path());
    EXPECT_TRUE(loaded.notice.empty()) << loaded.notice;
    EXPECT_EQ(loaded.state.modbusUnits, state.modbusUnits);

    // A file that lists no unit is a logger that reaches none.
    const ParsedLoggerState none = ParseLoggerState("unit-name = Bare\n");
    ASSERT_TRUE(none.state);
    EXPECT_TRUE(none.state->modbusUnits.empty());
}

TEST(LoggerStateFileTest, ModbusLinesWithBadValuesAreRefused)
{
    // Each line is fed alone and must make the whole parse fail.
    const char* const lines[] = {
        "modbus.1.coils = 0102",
        "modbus.1.holding = 0a0",  // half a register
        "modbus.1.inputs = zz00",
        "modbus.65536.coils = 1",
        "modbus.x.coils = 1",
        "modbus.1.colour = red",
        "modbus.coils = 1",
    };
    for (const char* line : lines)
        EXPECT_FALSE(ParseLoggerState(std::string(line) + "\n").state.has_value()) << line;
}

TEST(LoggerStateFileTest, RemoteValuesSurviveSaveAndLoadAndBadLinesAreRefused)
{
    ScratchFolder folder;
    LoggerState state = LoggerState::Fresh();
    state.remoteValues[60] = {0x00, 0x00, 0xF8, 0xC0};  // -7.75
    // Keys up to 65535 are accepted, and each value must be exactly four bytes written as eight
    // hex digits.
    state.remoteValues[65535] = {1, 0, 0, 0};
    ASSERT_FALSE(SaveLoggerState(folder.Path(), state));
    const LoadedLoggerState loaded = LoadLoggerState(folder.Path());
    EXPECT_TRUE(loaded.notice.empty()) << loaded.notice;
    EXPECT_EQ(loaded.state.remoteValues, state.remoteValues);

    const char* const lines[] = {
        "remote.60 = 0000f8",      // three bytes
        "remote.60 = 0000f8c000",  // five
        "remote.60 = zz00f8c0",
        "remote.65536 = 00000000",
        "remote.x = 00000000",
        "remote. = 00000000",
    };
    for (const char* line : lines)
        EXPECT_FALSE(ParseLoggerState(std::string(line) + "\n").state.has_value()) << line;
}

TEST(LoggerStateFileTest, UserLinesThatDoNotFitTheLoginAreRefused)
{
    // Names must be shorter than 24 bytes and passwords shorter than 20, and rights must fit in 64
    // bits.
    const char* const lines[] = {
        "user.abcdefghijklmnopqrstuvwx.password = x",  // 24-byte name
        "user.op.password = abcdefghijklmnopqrst",     // 20-byte password
        "user.op.rights = 0x1FFFFFFFFFFFFFFFF",
        "user.op.challenge = maybe",
        "user.op.colour = red",
        "user..password = x",
        "user.password = x",
    };
    for (const char* line : lines)
        EXPECT_FALSE(ParseLoggerState(std::string(line) + "\n").state.has_value()) << line;
}

TEST(LoggerStateFileTest, RuntimeMessagesAndBusyAnswersSurviveSaveAndLoad)
{
    ScratchFolder folder;
    LoggerState state = LoggerState::Fresh();
    // The busy count and the runtime messages are saved too, including a negative time and
    // Windows-1252 text.
    state.runBusyAnswers = 3;
    state.AddRuntimeMessage(1700000000, "Logging session halted by user");
    state.AddRuntimeMessage(-5, "Caf\xE9 reset");  // Windows-1252 text
    ASSERT_FALSE(SaveLoggerState(folder.Path(), state));
    const LoadedLoggerState loaded = LoadLoggerState(folder.Path());
    EXPECT_TRUE(loaded.notice.empty()) << loaded.notice;
    EXPECT_EQ(loaded.state.runtimeMessages, state.runtimeMessages);
    EXPECT_EQ(loaded.state.runBusyAnswers, 3u);

    // A line break cannot end up in the file; it comes back as a blank.
    state.runtimeMessages = {{10, "two\nlines"}};
    // Formatting replaces the line break with a space, so the message reads back as one line.
    const ParsedLoggerState parsed = ParseLoggerState(FormatLoggerState(state));
    ASSERT_TRUE(parsed.state);
    EXPECT_EQ(parsed.state->runtimeMessages, (std::vector<LoggerState::RuntimeMessage>{{10, "two lines"}}));

    // Message numbers must start at 0, come in order and not repeat, and each value must begin
    // with a number for the time.
    const char* const bad[] = {
        "runtime-message.1 = 5 out of order",
        "runtime-message.0 = soon text",
        "runtime-message.x = 5 text",
        "runtime-message.0 = 5 text\nruntime-message.0 = 6 again",
    };
    for (const char* text : bad)
        EXPECT_FALSE(ParseLoggerState(std::string(text) + "\n").state.has_value()) << text;
}

TEST(LoggerStateFileTest, TheTestBenchAndMessageModeSurviveSaveAndLoad)
{
    ScratchFolder folder;
    LoggerState state = LoggerState::Fresh();
    // The mode is signed, so -1 must survive the round trip.
    state.engineeringMessageMode = -1;
    LoggerTestBench& bench = state.testBench;
    bench.frequencies = {1.5f, 20000.0f, 0.0f, 99.25f};
    bench.panelStates = {"0c", "04", "0c"};
    bench.cardTexts = {"Caf\xE9 card", "Eject CF card"};  // Windows-1252 text
    bench.cardFails = true;
    bench.tevlinkFails = true;
    bench.serialFails = true;
    bench.cjcC = -3.5f;
    bench.referenceVolts = 2.4987f;
    bench.reportsUnregulated = true;
    bench.unregulatedVolts = 11.875f;
    bench.appliedVolts = 4.5f;
    bench.actualGain = 1.02f;
    bench.actualOffset = -0.01f;
    bench.reportedGain = 0.99f;
    bench.reportedOffset = 0.002f;
    ASSERT_FALSE(SaveLoggerState(folder.Path(), state));
    const LoadedLoggerState loaded = LoadLoggerState(folder.Path());
    EXPECT_TRUE(loaded.notice.empty()) << loaded.notice;
    EXPECT_EQ(loaded.state.engineeringMessageMode, -1);
    EXPECT_EQ(loaded.state.testBench, bench);

    // A bench whose card test has no texts keeps none.
    state.testBench.cardTexts.clear();
    // With no card texts the file still parses and yields an empty list, not a default one.
    const ParsedLoggerState empty = ParseLoggerState(FormatLoggerState(state));
    ASSERT_TRUE(empty.state) << empty.error;
    EXPECT_TRUE(empty.state->testBench.cardTexts.empty());

    // A state file from before the bench gives the fresh bench.
    const ParsedLoggerState old = ParseLoggerState("unit-name = Well 3\nrun-busy-answers = 2\n");
    ASSERT_TRUE(old.state) << old.error;
    EXPECT_EQ(old.state->testBench, LoggerTestBench{});
    EXPECT_EQ(old.state->engineeringMessageMode, 0);
}

TEST(LoggerStateFileTest, TestBenchLinesWithBadValuesAreRefused)
{
    // Frequencies need exactly four numbers and panel states two hex digits each. card-fails does
    // not take 1, and card texts are numbered from 0 and never mixed with card-texts = none, in
    // either order. The mode must fit a signed 32-bit value, which 2147483648 does not.
    const char* const texts[] = {
        "bench.frequencies = 1 2 3",
        "bench.frequencies = 1 2 3 x",
        "bench.panel-states = 0c 4",
        "bench.panel-states = 0c 004",
        "bench.card-fails = 1",
        "bench.cjc-c = warm",
        "bench.card-text.1 = out of order",
        "bench.card-text.x = text",
        "bench.card-texts = none\nbench.card-text.0 = text",
        "bench.card-text.0 = text\nbench.card-texts = none",
        "bench.card-texts = some",
        "bench.colour = red",
        "engineering-message-mode = 2147483648",
    };
    for (const char* text : texts)
        EXPECT_FALSE(ParseLoggerState(std::string(text) + "\n").state.has_value()) << text;
}

}  // namespace
}  // namespace logger_state_file_test
}  // namespace corvane
