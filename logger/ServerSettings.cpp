/*
 * Reads and writes the mail, file-transfer and MQTT server settings in the configuration image,
 * and checks the values the settings dialog edits. Mail and file transfer share one layout spread
 * over six items each, found through ServerKeys. MQTT keeps retries, minutes, port and server name
 * in one item, and the disabled flag and heartbeat in the switch item. Each Refuse function
 * compares edited values with those as opened and lets through any value left as the logger held
 * it. Each returns only its first problem, with the field to focus.
 */
#include "logger/ServerSettings.h"

#include "base/Cp1252.h"
#include "logger/ConfigImage.h"
#include "logger/ConfigItemReply.h"
#include "shell/CodePageCheck.h"
#include "shell/SettingProblem.h"

#include <array>
#include <variant>
#include <vector>

namespace corvane {

namespace {

// Where the mail and file-transfer values live.
struct ServerKeys {
    std::uint8_t server;
    std::uint8_t user;
    std::uint8_t password;
    std::uint8_t port;
    std::uint8_t security;
    std::uint8_t retry;
};

// The keys in field order: server, user, password, port, security, retry. The retry item holds the
// retry count at offset 0 and the minutes at offset 2.
constexpr ServerKeys kMailKeys{79, 80, 81, 82, 83, 67};
constexpr ServerKeys kFileTransferKeys{84, 85, 86, 87, 88, 68};

constexpr std::uint8_t kMqttKey = 72;
constexpr std::uint8_t kMqttSwitchKey = kMqttSwitchItem;
constexpr std::size_t kMqttNameOffset = 6;
// PutText cuts to the field size minus one, so the name written is at most kMqttServerNameLimit
// bytes.
constexpr std::size_t kMqttNameField = kMqttServerNameLimit + 1;

// These sizes are used for reading the mail and file-transfer texts. Writing uses each text's own
// limit plus one instead.
constexpr std::size_t kNameField = 64;
constexpr std::size_t kPasswordField = 128;

// The security value that selects port 22. Any other file-transfer value maps to 21.
constexpr int kSecuritySftp = 2;

std::string TextOf(const ConfigImage& image, std::uint8_t key, std::size_t offset, std::size_t size)
{
    return Cp1252ToUtf8(image.Text(key, offset, size));
}

void PutText(ConfigImage& image, std::uint8_t key, std::size_t offset, std::size_t size, std::string_view text)
{
    // The converted text is at most size - 1 Windows-1252 bytes, so it never fills the whole
    // field.
    image.SetText(key, offset, size, Utf8ToCp1252(text, size - 1));
}

const ServerKeys* KeysOf(char kind)
{
    switch (kind) {
    case kServerKindMail: return &kMailKeys;
    case kServerKindFileTransfer: return &kFileTransferKeys;
    // Only mail and file transfer have ServerKeys. MQTT is handled before any lookup, and any
    // other kind gets nullptr.
    default: return nullptr;
    }
}

}  // namespace

bool IsServerKind(char kind)
{
    return kind == kServerKindMail || kind == kServerKindFileTransfer || kind == kServerKindMqtt;
}

// Every kind other than MQTT, unknown kinds included, gets kServerNameLimit.
std::size_t ServerNameLimit(char kind) { return kind == kServerKindMqtt ? kMqttServerNameLimit : kServerNameLimit; }

std::optional<ServerSettings> ReadServerSettings(const ConfigImage& image, char kind)
{
    ServerSettings settings;
    if (kind == kServerKindMqtt) {
        settings.retries = image.U16(kMqttKey, 0);
        settings.minutes = image.U16(kMqttKey, 2);
        settings.port = image.U16(kMqttKey, 4);
        settings.serverName = TextOf(image, kMqttKey, kMqttNameOffset, kMqttNameField);
        // Any nonzero byte 0 of the switch item reads as disabled; the heartbeat is the 16-bit
        // value at offset 2.
        settings.mqttDisabled = image.U8(kMqttSwitchKey, 0) != 0;
        settings.heartbeat = image.U16(kMqttSwitchKey, 2);
        return settings;
    }
    const ServerKeys* keys = KeysOf(kind);
    if (keys == nullptr)
        return std::nullopt;
    settings.serverName = TextOf(image, keys->server, 0, kNameField);
    settings.userName = TextOf(image, keys->user, 0, kNameField);
    settings.password = TextOf(image, keys->password, 0, kPasswordField);
    // Mail and file transfer store the port as 32 bits, while MQTT stores it as 16 bits at offset
    // 4.
    settings.port = image.U32(keys->port, 0);
    // A choice the radio group cannot show is kept as the logger gave it.
    settings.security = static_cast<int>(image.U32(keys->security, 0));
    settings.retries = image.U16(keys->retry, 0);
    settings.minutes = image.U16(keys->retry, 2);
    return settings;
}

bool WriteServerSettings(ConfigImage& image, char kind, const ServerSettings& settings)
{
    if (kind == kServerKindMqtt) {
        // The values are cast to 16 bits, so anything above 65535 keeps only its low 16 bits.
        image.SetU16(kMqttKey, 0, static_cast<std::uint16_t>(settings.retries));
        image.SetU16(kMqttKey, 2, static_cast<std::uint16_t>(settings.minutes));
        image.SetU16(kMqttKey, 4, static_cast<std::uint16_t>(settings.port));
        PutText(image, kMqttKey, kMqttNameOffset, kMqttNameField, settings.serverName);
        image.SetU8(kMqttSwitchKey, 0, settings.mqttDisabled ? 1 : 0);
        image.SetU16(kMqttSwitchKey, 2, static_cast<std::uint16_t>(settings.heartbeat));
        return true;
    }
    const ServerKeys* keys = KeysOf(kind);
    if (keys == nullptr)
        return false;
    // The field size passed is the limit plus one, so each text is cut to its limit in bytes.
    PutText(image, keys->server, 0, kServerNameLimit + 1, settings.serverName);
    PutText(image, keys->user, 0, kServerUserNameLimit + 1, settings.userName);
    PutText(image, keys->password, 0, kServerPasswordLimit + 1, settings.password);
    image.SetU32(keys->port, 0, settings.port);
    image.SetU32(keys->security, 0, static_cast<std::uint32_t>(settings.security));
    image.SetU16(keys->retry, 0, static_cast<std::uint16_t>(settings.retries));
    image.SetU16(keys->retry, 2, static_cast<std::uint16_t>(settings.minutes));
    return true;
}

std::optional<ServerSettings> ServerSettingsAsOpened(const ConfigImage& image, char kind)
{
    std::optional<ServerSettings> settings = ReadServerSettings(image, kind);
    // A zero port from the logger is replaced by the standard port for the security read. Mail
    // with security 0 opens at 587, any other security at 465. MQTT ports are kept as read.
    if (settings && kind != kServerKindMqtt && settings->port == 0)
        settings->port = StandardServerPort(kind, settings->security);
    return settings;
}

bool WriteServerSettingsAsOpened(ConfigImage& image, char kind)
{
    std::optional<ServerSettings> settings = ServerSettingsAsOpened(image, kind);
    if (!settings)
        return false;
    // Writes back exactly what opening would show, so a zero port is stored as its standard
    // replacement.
    return WriteServerSettings(image, kind, *settings);
}

std::optional<std::vector<std::uint8_t>> SwitchedMqttItem(std::span<const std::uint8_t> readReply, bool disabled)
{
    // Only a reply for kMqttSwitchItem holding at least kMqttSwitchItemSize bytes is accepted. A
    // longer value is cut to that size.
    const auto read = ReadConfigItemReply(readReply);
    const auto* item = std::get_if<ConfigItemValue>(&read);
    if (item == nullptr || item->key != kMqttSwitchItem || item->value.size() < kMqttSwitchItemSize)
        return std::nullopt;
    std::vector<std::uint8_t> value(item->value.begin(), item->value.begin() + kMqttSwitchItemSize);
    // Only the disabled byte changes; the heartbeat and the other bytes go back as the logger sent
    // them.
    value[0] = disabled ? 1 : 0;
    return value;
}

std::span<const std::uint8_t> ServerSettingsKeys(char kind)
{
    // The arrays are static, so the returned span stays valid after the call. They list the keys
    // in ServerKeys field order.
    static constexpr std::array<std::uint8_t, 6> kMailItems{
        kMailKeys.server, kMailKeys.user, kMailKeys.password, kMailKeys.port, kMailKeys.security, kMailKeys.retry};
    static constexpr std::array<std::uint8_t, 6> kFileTransferItems{kFileTransferKeys.server, kFileTransferKeys.user,
        kFileTransferKeys.password, kFileTransferKeys.port, kFileTransferKeys.security, kFileTransferKeys.retry};
    static constexpr std::array<std::uint8_t, 2> kMqttItems{kMqttKey, kMqttSwitchKey};
    switch (kind) {
    case kServerKindMail: return kMailItems;
    case kServerKindFileTransfer: return kFileTransferItems;
    case kServerKindMqtt: return kMqttItems;
    // An unknown kind gets an empty span.
    default: return {};
    }
}

std::string_view ServerSettingsCaption(char kind)
{
    switch (kind) {
    case kServerKindMail: return "Email (SMTP) Settings";
    case kServerKindFileTransfer: return "FTP Server Settings";
    case kServerKindMqtt: return "MQTT settings";
    default: return {};
    }
}

std::uint32_t StandardServerPort(char kind, int security)
{
    switch (kind) {
    // Every mail security value other than 0 counts as secured.
    case kServerKindMail: return security == 0 ? 587 : 465;
    case kServerKindFileTransfer: return security == kSecuritySftp ? 22 : 21;
    case kServerKindMqtt: return 443;
    default: return 0;
    }
}

std::string StandardPortQuestion(char kind, int security, std::uint32_t port)
{
    std::string_view standard;
    switch (kind) {
    case kServerKindMail:
        standard = security == 0 ? "The standard unsecured email port number is 587."
                                 : "The standard secured email port number is 465.";
        break;
    case kServerKindFileTransfer:
        standard = security == kSecuritySftp ? "The standard SFTP port number is 22."
                                             : "The standard FTP/FTPS port number is 21.";
        break;
    case kServerKindMqtt: standard = "The standard AWS MQTT port number is 443."; break;
    default: return {};
    }
    // For example, mail with security 0 and port 25 gives "The standard unsecured email port
    // number is 587. Change 25 to 587?". Unknown kinds return an empty string.
    return std::string(standard) + " Change " + std::to_string(port) + " to "
        + std::to_string(StandardServerPort(kind, security)) + "?";
}

namespace {

bool InRangeOrAsOpened(std::int64_t value, std::int64_t opened, std::int64_t minimum, std::int64_t maximum)
{
    // The opened value passes even when out of range, so an untouched unusual value is not
    // refused. For example, with opened 9000 and maximum 100, 9000 passes but 200 is refused.
    return value == opened || (value >= minimum && value <= maximum);
}

// An empty text is refused only when the logger held a non-empty one, so a field that was already
// empty may stay empty.
bool TextRequired(std::string_view text, std::string_view opened) { return text.empty() && !opened.empty(); }

std::string RequiredText(std::string_view what) { return "A \"" + std::string(what) + "\" value is required."; }

// The range refusal. When the logger holds a value outside the range (and
// the dialog would pass it as it is), the text says why that value passed
// while the changed one does not.
std::string RangeText(std::string_view text, std::int64_t opened, std::int64_t minimum, std::int64_t maximum)
{
    std::string result(text);
    // The note is added only for an out-of-range opened value. For example, opened 0 with range 1
    // through 10 adds a line naming 0 and 1 through 10.
    if (opened < minimum || opened > maximum)
        result += "\n\nThis applies to a changed value: the " + std::to_string(opened)
            + " the logger holds is accepted as it is, but any other value must lie from " + std::to_string(minimum)
            + " through " + std::to_string(maximum) + ".";
    return result;
}

}  // namespace

std::optional<ServerRefusal> RefuseServerRetries(const ServerSettings& edited, const ServerSettings& opened)
{
    // Retries are checked before minutes, so when both are out of range only the retries refusal
    // comes back.
    if (!InRangeOrAsOpened(edited.retries, opened.retries, 0, kServerMaxRetries))
        return ServerRefusal{ServerField::Retries,
            RangeText("Valid number of retries ranges from 0 through " + std::to_string(kServerMaxRetries),
                opened.retries, 0, kServerMaxRetries),
            "Retry Parameters"};
    if (!InRangeOrAsOpened(edited.minutes, opened.minutes, 0, kServerMaxMinutes))
        return ServerRefusal{ServerField::Minutes,
            RangeText("Valid retry interval ranges from 0 through " + std::to_string(kServerMaxMinutes) + " minutes",
                opened.minutes, 0, kServerMaxMinutes),
            "Interval Parameters"};
    return std::nullopt;
}

std::optional<ServerRefusal> RefuseServerAccount(
    char kind, const ServerSettings& edited, std::string_view verify, const ServerSettings& opened)
{
    const bool account = kind == kServerKindMail || kind == kServerKindFileTransfer;
    if (account) {
        // A password left as opened, with a verification equal to it, passes even when it is
        // empty.
        const bool asOpened = edited.password == opened.password && verify == edited.password;
        if (!asOpened && (edited.password.empty() || verify.empty() || edited.password != verify)) {
            // An empty password is typed in its own field, else its verification.
            const ServerField field = edited.password.empty() ? ServerField::Password : ServerField::Verify;
            return ServerRefusal{field, std::string(kServerPasswordMismatchText), {}};
        }
        // The password is checked first, then the user name. The server name check that follows
        // applies to every kind, MQTT included.
        if (TextRequired(edited.userName, opened.userName))
            return ServerRefusal{ServerField::UserName, RequiredText("User name"), {}};
    }
    if (TextRequired(edited.serverName, opened.serverName))
        return ServerRefusal{ServerField::ServerName, RequiredText("Server name"), {}};
    return std::nullopt;
}

std::optional<ServerRefusal> RefuseServerTexts(char kind, const ServerSettings& edited, const ServerSettings& opened)
{
    const bool account = kind == kServerKindMail || kind == kServerKindFileTransfer;
    // The shared check judges only the texts the user changed; each text's
    // field stands in for its control and comes back with its problem.
    std::vector<PageText> texts{
        {{static_cast<int>(ServerField::ServerName), "Server Name"}, edited.serverName, opened.serverName}};
    if (account) {
        texts.push_back({{static_cast<int>(ServerField::UserName), "User Name"}, edited.userName, opened.userName});
        texts.push_back({{static_cast<int>(ServerField::Password), "Password"}, edited.password, opened.password});
    }
    // Only these texts are given, with no other controls. The first problem found decides the
    // refusal.
    const std::vector<SettingProblem> problems = FindCodePageProblems({}, texts);
    if (problems.empty())
        return std::nullopt;
    // controlId holds the ServerField value set above as an int, so it converts back to the field
    // to focus.
    return ServerRefusal{static_cast<ServerField>(problems.front().controlId), problems.front().text,
        std::string(kSettingProblemsCaption)};
}

std::optional<ServerRefusal> RefuseServerPort(const ServerSettings& edited, const ServerSettings& opened)
{
    // The kind plays no part here, so every kind shares kServerMinPort through kServerMaxPort and
    // the as-opened pass.
    if (InRangeOrAsOpened(edited.port, opened.port, kServerMinPort, kServerMaxPort))
        return std::nullopt;
    return ServerRefusal{ServerField::Port,
        RangeText(
            "Server Port must be between " + std::to_string(kServerMinPort) + " and " + std::to_string(kServerMaxPort),
            opened.port, kServerMinPort, kServerMaxPort),
        "Configuration Error"};
}

}  // namespace corvane
