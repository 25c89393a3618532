/*
 * Tests the functions that move server settings between a ServerSettings value and a ConfigImage
 * for the three kinds 'C', 'D' and 'F'; any other character is refused. Each kind owns its own
 * item keys, and snapshots of every field show that a write touches only those keys. The tests
 * cover text limits and code page, the values a fresh image gives, the MQTT switch item built from
 * a reply, and the standard ports. They also cover the refusal functions, which take the edited
 * settings and the settings the dialog opened with, so a value the logger already holds passes
 * unchanged.
 */
#include "logger/ServerSettings.h"

#include "logger/ConfigImage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace corvane {
namespace server_settings_test {
namespace {

std::vector<std::uint8_t> Bytes(const ConfigImage& image, std::uint8_t key)
{
    const auto field = image.GetItemField(key);
    return {field.begin(), field.end()};
}

// Every field of the image, to see which ones a write touched.
std::vector<std::vector<std::uint8_t>> AllFields(const ConfigImage& image)
{
    // Fields are taken in KeyTable order, so index i here matches KeyTable()[i].key in the
    // comparisons below.
    std::vector<std::vector<std::uint8_t>> fields;
    for (const ConfigKeyField& field : ConfigImage::KeyTable())
        fields.push_back(Bytes(image, field.key));
    return fields;
}

ServerSettings Sample()
{
    // Every value differs from a fresh image's, so a write of Sample changes each field it covers.
    ServerSettings s;
    s.serverName = "mail.example.org";
    s.userName = "logger7";
    s.password = "s3cret";
    s.port = 2525;
    s.security = 1;
    s.retries = 3;
    s.minutes = 15;
    return s;
}

TEST(ServerSettings, EachKindWritesItsOwnFieldsAndReadsThemBack)
{
    struct Case {
        char kind;
        std::vector<std::uint8_t> touched;
    };
    // Mail writes keys 79 to 83 and 67, FTP writes 84 to 88 and 68, and MQTT writes only 72 and
    // 73.
    const std::vector<Case> cases = {
        {'C', {79, 80, 81, 82, 83, 67}},
        {'D', {84, 85, 86, 87, 88, 68}},
        {'F', {72, 73}},
    };
    for (const Case& c : cases) {
        ServerSettings written = Sample();
        // MQTT is written with no user name, password or security, so the value read back can
        // equal the one written; heartbeat and the switch are set so that item 73 changes.
        if (c.kind == 'F') {
            written.userName.clear();
            written.password.clear();
            written.security = 0;
            written.heartbeat = 12;
            written.mqttDisabled = true;
        }
        ConfigImage image;
        const auto before = AllFields(image);
        ASSERT_TRUE(WriteServerSettings(image, c.kind, written)) << c.kind;
        const auto after = AllFields(image);
        // A key must change exactly when it is in the kind's list; a change outside the list or a
        // missed key fails.
        for (std::size_t i = 0; i < before.size(); ++i) {
            const std::uint8_t key = ConfigImage::KeyTable()[i].key;
            const bool expected = std::find(c.touched.begin(), c.touched.end(), key) != c.touched.end();
            EXPECT_EQ(before[i] != after[i], expected) << c.kind << " key " << int(key);
        }
        EXPECT_EQ(ReadServerSettings(image, c.kind), written) << c.kind;
    }
}

TEST(ServerSettings, FieldsHoldTheValuesAtTheirOffsets)
{
    ConfigImage image;
    ServerSettings mail = Sample();
    ASSERT_TRUE(WriteServerSettings(image, 'C', mail));
    EXPECT_EQ(image.Text(79, 0, 64), "mail.example.org");
    EXPECT_EQ(image.Text(80, 0, 64), "logger7");
    EXPECT_EQ(image.Text(81, 0, 128), "s3cret");
    EXPECT_EQ(image.U32(82, 0), 2525u);
    EXPECT_EQ(image.U32(83, 0), 1u);
    // Item 67 holds retries then minutes as little-endian 16-bit values: 3 becomes 3, 0 and 15
    // becomes 15, 0.
    EXPECT_EQ(Bytes(image, 67), (std::vector<std::uint8_t>{3, 0, 15, 0}));

    ServerSettings mqtt;
    mqtt.serverName = "broker";
    mqtt.port = 8883;
    mqtt.retries = 2;
    mqtt.minutes = 9;
    mqtt.heartbeat = 30;
    mqtt.mqttDisabled = true;
    // Byte 1 of item 73 is preset to 0x5A so the MQTT write can be shown to keep it.
    image.SetU8(73, 1, 0x5A);
    ASSERT_TRUE(WriteServerSettings(image, 'F', mqtt));
    const auto item72 = Bytes(image, 72);
    EXPECT_EQ(std::vector<std::uint8_t>(item72.begin(), item72.begin() + 6),
        (std::vector<std::uint8_t>{2, 0, 9, 0, 0xB3, 0x22}));
    EXPECT_EQ(image.Text(72, 6, 128), "broker");
    // Byte 1 of the switch item is the logger's own.
    EXPECT_EQ(Bytes(image, 73), (std::vector<std::uint8_t>{1, 0x5A, 30, 0}));
    // Enabling MQTT again writes 0 to byte 0 of the switch item.
    mqtt.mqttDisabled = false;
    ASSERT_TRUE(WriteServerSettings(image, 'F', mqtt));
    EXPECT_EQ(image.U8(73, 0), 0);
}

TEST(ServerSettings, TextsAreCutToTheirLimitsAndKeepTheirNul)
{
    struct Case {
        char kind;
        std::string ServerSettings::*text;
        std::uint8_t key;
        std::size_t offset;
        std::size_t fieldEnd;  // one past the last byte of the text's area
        std::size_t limit;
    };
    // Each limit is one less than the text's area, leaving room for the NUL; the MQTT name's area
    // runs from offset 6 to 134, which is 128 bytes.
    const std::vector<Case> cases = {
        {'C', &ServerSettings::serverName, 79, 0, 64, 63},
        {'C', &ServerSettings::userName, 80, 0, 64, 63},
        {'C', &ServerSettings::password, 81, 0, 128, 127},
        {'D', &ServerSettings::serverName, 84, 0, 64, 63},
        {'D', &ServerSettings::userName, 85, 0, 64, 63},
        {'D', &ServerSettings::password, 86, 0, 128, 127},
        {'F', &ServerSettings::serverName, 72, 6, 134, 127},
    };
    for (const Case& c : cases) {
        // Lengths one under, at, one over and far over the limit; for a server name of 63
        // characters, 103 characters are cut to 63.
        for (const std::size_t length : {c.limit - 1, c.limit, c.limit + 1, c.limit + 40}) {
            ConfigImage image;
            // A longer old value must not show through behind the new one.
            image.SetText(c.key, c.offset, c.fieldEnd - c.offset, std::string(200, 'o'));
            ServerSettings settings = Sample();
            settings.*c.text = std::string(length, 'x');
            ASSERT_TRUE(WriteServerSettings(image, c.kind, settings));
            // kept is what the field may hold, for example min(128, 127) = 127 for a mail password
            // 128 characters long.
            const std::size_t kept = std::min(length, c.limit);
            EXPECT_EQ(image.Text(c.key, c.offset, c.fieldEnd - c.offset), std::string(kept, 'x'))
                << c.kind << " key " << int(c.key) << " length " << length;
            const auto field = Bytes(image, c.key);
            // Every byte after the text must be zero, so none of the old 'o' fill may remain.
            for (std::size_t i = c.offset + kept; i < c.fieldEnd; ++i)
                ASSERT_EQ(field[i], 0) << "key " << int(c.key) << " byte " << i;
        }
    }
}

TEST(ServerSettings, TextsAreWindows1252InTheImageAndUtf8InTheDialog)
{
    ConfigImage image;
    ServerSettings settings = Sample();
    settings.userName = "Jos\xC3\xA9";  // é
    ASSERT_TRUE(WriteServerSettings(image, 'D', settings));
    // The two UTF-8 bytes of é become the single byte 0xE9 at index 3, and the NUL follows at
    // index 4.
    EXPECT_EQ(Bytes(image, 85)[3], 0xE9);
    EXPECT_EQ(Bytes(image, 85)[4], 0);
    EXPECT_EQ(ReadServerSettings(image, 'D')->userName, "Jos\xC3\xA9");
}

TEST(ServerSettings, AFreshImageOpensWithTheRetryDefaultsAndNoPort)
{
    const ConfigImage image;
    // Mail and FTP read 5 retries and 300 minutes from an all-zero image; MQTT reads as a default
    // ServerSettings.
    for (const char kind : {'C', 'D'}) {
        const auto settings = ReadServerSettings(image, kind);
        ASSERT_TRUE(settings);
        EXPECT_EQ(settings->retries, 5);
        EXPECT_EQ(settings->minutes, 300);
        EXPECT_EQ(settings->port, 0u);
        EXPECT_EQ(settings->serverName, "");
    }
    EXPECT_EQ(ReadServerSettings(image, 'F'), ServerSettings{});
}

TEST(ServerSettings, AnUnknownKindReadsNothingAndWritesNothing)
{
    ConfigImage image;
    const auto before = AllFields(image);
    // Kinds are upper case only, so 'c' is refused like 'A', 'E' and '\0'.
    for (const char kind : {'A', 'E', 'c', '\0'}) {
        EXPECT_FALSE(IsServerKind(kind));
        EXPECT_FALSE(ReadServerSettings(image, kind)) << kind;
        EXPECT_FALSE(WriteServerSettings(image, kind, Sample())) << kind;
        EXPECT_EQ(ServerSettingsCaption(kind), "");
    }
    // No unknown kind wrote a byte.
    EXPECT_EQ(AllFields(image), before);
}

// The MQTT switch written at once is the logger's item as read again with
// only byte 0 changed; an answer that is not that item, whole, gives nothing.
TEST(ServerSettings, TheSwitchedMqttItemKeepsTheHeartbeatTheLoggerHolds)
{
    using Bytes = std::vector<std::uint8_t>;
    // A reply is the key byte, one more byte, then the four value bytes; the result is those value
    // bytes with byte 0 set to 1 for disabled or 0 for enabled.
    const struct {
        const char* what;
        Bytes reply;
        bool disabled;
        std::optional<Bytes> value;
    } cases[] = {
        {"disabled, heartbeat 7 kept", {73, 0, 0, 0, 7, 0}, true, Bytes{1, 0, 7, 0}},
        {"enabled, byte 1 kept", {73, 0, 1, 5, 30, 0}, false, Bytes{0, 5, 30, 0}},
        {"another item", {72, 0, 0, 0, 7, 0}, true, std::nullopt},
        {"a value cut short", {73, 0, 0, 0, 7}, true, std::nullopt},
        {"a key cut short", {73}, true, std::nullopt},
        {"no data", {}, true, std::nullopt},
    };
    // A reply for key 72, one with three of the four value bytes, one with only the key, and an
    // empty one each give nothing.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(SwitchedMqttItem(c.reply, c.disabled), c.value);
    }
}

TEST(ServerSettings, StandardPortsAndTheQuestionsThatOfferThem)
{
    struct Case {
        char kind;
        int security;
        std::uint32_t port;
        const char* question;
    };
    const std::vector<Case> cases = {
        {'C', 0, 587, "The standard unsecured email port number is 587. Change 25 to 587?"},
        {'C', 1, 465, "The standard secured email port number is 465. Change 25 to 465?"},
        {'D', 0, 21, "The standard FTP/FTPS port number is 21. Change 25 to 21?"},
        {'D', 1, 21, "The standard FTP/FTPS port number is 21. Change 25 to 21?"},
        {'D', 2, 22, "The standard SFTP port number is 22. Change 25 to 22?"},
        {'F', 0, 443, "The standard AWS MQTT port number is 443. Change 25 to 443?"},
    };
    // Mail's port depends on security, FTP gives 21 for security 0 and 1 and 22 for 2, and the
    // question names the current port 25 beside the standard one.
    for (const Case& c : cases) {
        EXPECT_EQ(StandardServerPort(c.kind, c.security), c.port) << c.kind << c.security;
        EXPECT_EQ(StandardPortQuestion(c.kind, c.security, 25), c.question);
    }
    EXPECT_EQ(ServerSettingsCaption('C'), "Email (SMTP) Settings");
    EXPECT_EQ(ServerSettingsCaption('D'), "FTP Server Settings");
    EXPECT_EQ(ServerSettingsCaption('F'), "MQTT settings");
}

// Each rule passes the value the dialog opened with, whatever it is, and
// holds a changed value to its limits; the first broken rule is the refusal.
TEST(ServerSettings, RulesPassTheLoggersOwnValuesAndHoldChangedOnesToTheirLimits)
{
    // Retries 5 and minutes 300 are what the image defaults give, and 300 lies outside the 0 to 60
    // a changed value may take.
    ServerSettings shipped;  // as a fresh logger holds mail settings
    shipped.port = 587;
    shipped.retries = 5;
    shipped.minutes = 300;
    const std::string mismatch = "The passwords in the Password and Verify\nfields do not match.";
    const std::string retries = "Valid number of retries ranges from 0 through 10";
    const std::string minutes = "Valid retry interval ranges from 0 through 60 minutes";
    // The logger's 300 passes as it is, so the refusal of another value says why.
    const std::string minutesBesideHeld = minutes
        + "\n\nThis applies to a changed value: the 300 the logger holds is accepted as it is, but any other value "
          "must lie from 0 through 60.";
    const std::string port = "Server Port must be between 2 and 65535";
    struct Case {
        const char* what;
        char kind;
        void (*edit)(ServerSettings&);
        std::string verify;
        std::optional<ServerField> field;  // nothing: accepted
        std::string text;
    };
    // Minutes 61 and 299 are both refused with the text about the held 300, while retries 11 gets
    // the plain text because the held 5 is inside the range.
    const std::vector<Case> cases = {
        {"as shipped", 'C', [](ServerSettings&) {}, "", std::nullopt, ""},
        {"as shipped (MQTT)", 'F', [](ServerSettings&) {}, "", std::nullopt, ""},
        {"retries 10", 'C', [](ServerSettings& s) { s.retries = 10; }, "", std::nullopt, ""},
        {"retries 11", 'C', [](ServerSettings& s) { s.retries = 11; }, "", ServerField::Retries, retries},
        {"retries -1", 'D', [](ServerSettings& s) { s.retries = -1; }, "", ServerField::Retries, retries},
        {"minutes 0", 'C', [](ServerSettings& s) { s.minutes = 0; }, "", std::nullopt, ""},
        {"minutes 60", 'C', [](ServerSettings& s) { s.minutes = 60; }, "", std::nullopt, ""},
        {"minutes 61", 'F', [](ServerSettings& s) { s.minutes = 61; }, "", ServerField::Minutes, minutesBesideHeld},
        {"minutes 299", 'D', [](ServerSettings& s) { s.minutes = 299; }, "", ServerField::Minutes, minutesBesideHeld},
        {"retries before minutes", 'C',
            [](ServerSettings& s) {
                s.retries = 11;
                s.minutes = 61;
            },
            "", ServerField::Retries, retries},
        {"a server name alone", 'C', [](ServerSettings& s) { s.serverName = "smtp.example.org"; }, "", std::nullopt,
            ""},
        {"a password not verified", 'C', [](ServerSettings& s) { s.password = "pw"; }, "", ServerField::Verify,
            mismatch},
        {"a password verified", 'D', [](ServerSettings& s) { s.password = "pw"; }, "pw", std::nullopt, ""},
        {"a verification alone", 'C', [](ServerSettings&) {}, "pw", ServerField::Password, mismatch},
        {"MQTT has no password", 'F', [](ServerSettings&) {}, "pw", std::nullopt, ""},
        {"port 1", 'C', [](ServerSettings& s) { s.port = 1; }, "", ServerField::Port, port},
        {"port 65536", 'F', [](ServerSettings& s) { s.port = 65536; }, "", ServerField::Port, port},
        {"port 65535", 'F', [](ServerSettings& s) { s.port = 65535; }, "", std::nullopt, ""},
    };
    // The rules run as retries, account, then port, and the first refusal stops the chain, as the
    // case with both retries and minutes out of range shows.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ServerSettings edited = shipped;
        c.edit(edited);
        std::optional<ServerRefusal> refusal = RefuseServerRetries(edited, shipped);
        if (!refusal)
            refusal = RefuseServerAccount(c.kind, edited, c.verify, shipped);
        if (!refusal)
            refusal = RefuseServerPort(edited, shipped);
        ASSERT_EQ(refusal.has_value(), c.field.has_value());
        if (refusal) {
            EXPECT_EQ(refusal->field, *c.field);
            EXPECT_EQ(refusal->text, c.text);
        }
    }

    // Every range says so when the logger holds a value outside it.
    ServerSettings outside = shipped;
    outside.retries = 12;
    outside.port = 1;
    ServerSettings changed = outside;
    changed.retries = 11;
    EXPECT_EQ(RefuseServerRetries(changed, outside)->text,
        retries
            + "\n\nThis applies to a changed value: the 12 the logger holds is accepted as it is, but any other "
              "value must lie from 0 through 10.");
    changed = outside;
    changed.port = 0;
    EXPECT_EQ(RefuseServerPort(changed, outside)->text,
        port
            + "\n\nThis applies to a changed value: the 1 the logger holds is accepted as it is, but any other "
              "value must lie from 2 through 65535.");

    // Names and passwords the logger holds must not be emptied.
    ServerSettings held = Sample();
    ServerSettings edited = held;
    edited.userName.clear();
    // The account refusals carry an empty third member, while the text refusals below carry a
    // title.
    EXPECT_EQ(RefuseServerAccount('C', edited, held.password, held),
        (ServerRefusal{ServerField::UserName, "A \"User name\" value is required.", ""}));
    edited = held;
    edited.serverName.clear();
    EXPECT_EQ(RefuseServerAccount('F', edited, "", held),
        (ServerRefusal{ServerField::ServerName, "A \"Server name\" value is required.", ""}));
    edited = held;
    edited.password.clear();
    // FTP's password, once cleared with an empty verify, is refused with the mismatch text on the
    // Password field.
    EXPECT_EQ(RefuseServerAccount('D', edited, "", held), (ServerRefusal{ServerField::Password, mismatch, ""}));
}

// Each text the logger stores is refused on its field when it holds a
// control character or a character outside the code page; one the logger
// already holds passes as it is.
TEST(ServerSettings, TextsTheLoggerCannotStoreAreRefusedOnTheirField)
{
    const std::string printable = "; use only printable characters of Western European text (Windows-1252).";
    const std::string codePage = "\"; use only characters of Western European text (Windows-1252).";
    const struct {
        const char* text;
        std::string refusal;  // after the field's name
    } bad[] = {
        {"smtp\texample", ": the logger cannot store a tab" + printable},
        {"smtp\r\nexample", ": the logger cannot store a line break" + printable},
        {"smtp\x07", ": the logger cannot store a control character (U+0007)" + printable},
        {"smtp.\xC5\x81\xC3\xB3"
         "d\xC5\xBA.pl",
            ": the logger cannot store \"\xC5\x81" + codePage},
    };
    const struct {
        ServerField field;
        const char* label;
        std::string ServerSettings::*text;
    } fields[] = {
        {ServerField::ServerName, "Server Name", &ServerSettings::serverName},
        {ServerField::UserName, "User Name", &ServerSettings::userName},
        {ServerField::Password, "Password", &ServerSettings::password},
    };
    const ServerSettings opened = Sample();
    // Every kind, field and bad text is tried, and each refusal names the field's label before the
    // reason.
    for (const char kind : {'C', 'D', 'F'}) {
        for (const auto& field : fields) {
            for (const auto& b : bad) {
                SCOPED_TRACE(std::string(1, kind) + " " + field.label + " " + b.text);
                ServerSettings edited = opened;
                edited.*field.text = b.text;
                const std::optional<ServerRefusal> refusal = RefuseServerTexts(kind, edited, opened);
                // MQTT asks for no user name or password.
                if (kind == 'F' && field.field != ServerField::ServerName) {
                    EXPECT_EQ(refusal, std::nullopt);
                    continue;
                }
                EXPECT_EQ(refusal, (ServerRefusal{field.field, field.label + b.refusal, "Configuration Error"}));
                // Held by the logger, it passes as it is.
                EXPECT_EQ(RefuseServerTexts(kind, edited, edited), std::nullopt);
            }
        }
    }
    // The three texts hold only characters that Windows-1252 has, so mail accepts them.
    ServerSettings edited = opened;
    edited.serverName = "smtp.caf\xC3\xA9.example";
    edited.userName = "Jos\xC3\xA9";
    edited.password = "p\xC3\xA4ss \xE2\x82\xAC";
    EXPECT_EQ(RefuseServerTexts('C', edited, opened), std::nullopt) << "Western European text";
    // The user name has a tab and the password is outside the code page; the refusal names the
    // user name, which is checked before the password.
    edited.userName = "a\tb";
    edited.password = "\xCE\xA9";
    EXPECT_EQ(RefuseServerTexts('D', edited, opened)->field, ServerField::UserName) << "the first field refused";
}

}  // namespace
}  // namespace server_settings_test
}  // namespace corvane
