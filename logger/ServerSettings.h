#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace corvane {

class ConfigImage;

// The values of the server settings dialog for one kind of server, as the
// dialog edits them (texts in UTF-8), and where they live in the
// configuration image:
//   'C' e-mail:        items 79 to 83 (server, user, password, port,
//                      security) and item 67 (retries, minutes);
//   'D' file transfer: items 84 to 88 and item 68;
//   'F' MQTT:          item 72 (retries, minutes, port, server name from
//                      byte 6) and item 73 (byte 0 the MQTT-disabled flag,
//                      the heartbeat at byte 2).
struct ServerSettings {
    std::string serverName;
    std::string userName;
    std::string password;
    std::uint32_t port = 0;
    // E-mail: 0 unsecured, 1 SSL/TLS. File transfer: 0 FTP, 1 FTPS, 2 SFTP.
    int security = 0;
    int retries = 0;
    int minutes = 0;
    int heartbeat = 0;
    bool mqttDisabled = false;

    bool operator==(const ServerSettings&) const = default;
};

inline constexpr char kServerKindMail = 'C';
inline constexpr char kServerKindFileTransfer = 'D';
inline constexpr char kServerKindMqtt = 'F';

// The longest texts the dialog takes, in Windows-1252 characters: a mail
// or file-transfer server name 63, the MQTT server name as its item holds
// it, 127.
inline constexpr std::size_t kServerNameLimit = 63;
inline constexpr std::size_t kMqttServerNameLimit = 127;
inline constexpr std::size_t kServerUserNameLimit = 63;
inline constexpr std::size_t kServerPasswordLimit = 127;

bool IsServerKind(char kind);

// The longest server name of the kind.
std::size_t ServerNameLimit(char kind);

// The kind's values out of the image; nullopt for an unknown kind.
std::optional<ServerSettings> ReadServerSettings(const ConfigImage& image, char kind);

// The values the dialog opens with: the kind's values out of the image,
// with a mail or file-transfer port of 0 shown as the standard port of the
// security choice; nullopt for an unknown kind.
std::optional<ServerSettings> ServerSettingsAsOpened(const ConfigImage& image, char kind);

// Writes the kind's values into the image: texts cut to their limits (the
// MQTT server name to 127 characters) and always NUL-terminated, numbers
// into their fields. The fields of other kinds, the values a kind does not
// hold, and byte 1 of item 73 are left as they are. False, and nothing
// written, for an unknown kind.
bool WriteServerSettings(ConfigImage& image, char kind, const ServerSettings& settings);

// Writes into the image what the dialog's OK writes when the user changed
// nothing: the values as it opened with them (ServerSettingsAsOpened), an
// MQTT heartbeat outside 1 to 60 minutes as held. A send tells an item the user
// changed in the dialog from one that the dialog only rewrote (a port of 0
// made the standard port, the MQTT switch stored as 0 or 1, a text ended
// at its NUL) by this. False, and nothing written, for an unknown kind.
bool WriteServerSettingsAsOpened(ConfigImage& image, char kind);

// The key and size of the MQTT switch item (byte 0 the MQTT-disabled flag,
// the heartbeat at byte 2).
inline constexpr std::uint8_t kMqttSwitchItem = 73;
inline constexpr std::size_t kMqttSwitchItemSize = 4;

// The value that switches MQTT at once out of the logger's answer to a read
// of the switch item (u16 key, then the value): the item as the logger
// holds it with only byte 0 set to the MQTT-disabled flag, so a heartbeat
// another program set stays. Nothing when the answer is not the switch
// item or holds fewer than its 4 bytes.
std::optional<std::vector<std::uint8_t>> SwitchedMqttItem(std::span<const std::uint8_t> readReply, bool disabled);

// The items that hold the kind's values (none for an unknown kind).
std::span<const std::uint8_t> ServerSettingsKeys(char kind);

// The dialog's caption for the kind.
std::string_view ServerSettingsCaption(char kind);

// The standard port of a kind and security choice: e-mail secured 465,
// unsecured 587; file transfer SFTP 22, FTP and FTPS 21; MQTT 443.
std::uint32_t StandardServerPort(char kind, int security);

// The question that offers the standard port in place of port.
std::string StandardPortQuestion(char kind, int security, std::uint32_t port);

// The limits of the values the user types.
inline constexpr int kServerMaxRetries = 10;
inline constexpr int kServerMaxMinutes = 60;
inline constexpr std::uint32_t kServerMinPort = 2;
inline constexpr std::uint32_t kServerMaxPort = 65535;

inline constexpr std::string_view kServerPasswordMismatchText
    = "The passwords in the Password and Verify\nfields do not match.";

// The field a refusal of the server settings names; the dialog puts the
// focus on it.
enum class ServerField { ServerName, Port, UserName, Password, Verify, Retries, Minutes };

struct ServerRefusal {
    ServerField field = ServerField::ServerName;
    std::string text;
    std::string caption;

    bool operator==(const ServerRefusal&) const = default;
};

// Every rule below passes a value as the logger holds it (as the dialog
// opened with it): the logger ships values the rules would refuse (300
// minutes between retries, no server, no password), and writing a value
// back unchanged cannot harm it. A value the user changed must meet the
// rule.

// The retries (0 to 10) and the minutes between them (0 to 60).
std::optional<ServerRefusal> RefuseServerRetries(const ServerSettings& edited, const ServerSettings& opened);

// The passwords (mail and file transfer): both non-empty and equal; a
// password left as it was passes when its verification still equals it.
// Then the required texts: the user name (mail and file transfer) and the
// server name (all kinds).
std::optional<ServerRefusal> RefuseServerAccount(
    char kind, const ServerSettings& edited, std::string_view verify, const ServerSettings& opened);

// The texts the logger stores (the server name, and for mail and file
// transfer the user name and the password), in that order: each must hold
// only characters the logger can store, no control character (a pasted tab
// or line break) and none without a Windows-1252 form
// (FindTextTheLoggerCannotStore); the refusal names the field, with the
// caption of a configuration page's problems. A text as the logger holds
// it passes, as above.
std::optional<ServerRefusal> RefuseServerTexts(char kind, const ServerSettings& edited, const ServerSettings& opened);

// The port: 2 to 65535.
std::optional<ServerRefusal> RefuseServerPort(const ServerSettings& edited, const ServerSettings& opened);

}  // namespace corvane
