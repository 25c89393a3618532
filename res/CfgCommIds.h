/*
 * Ids of the communication page's controls, which CfgCommDialogs.cpp assigns to its templates.
 * They are listed by value rather than by their place on the page.
 */
#pragma once

namespace corvane::res {

// The "Email / FTP / MQTT / Comm" page of the logger configuration sheet.
inline constexpr int kDialogCfgCommPage = 460;
// Each id appears once here and once in the page's control table.
inline constexpr int kIdcCommCertDelete = 1257;
inline constexpr int kIdcCommResetPorts = 1678;
inline constexpr int kIdcCommHttpPort = 1679;
inline constexpr int kIdcCommQuvPort = 1680;
inline constexpr int kIdcCommCertList = 1832;
inline constexpr int kIdcCommCertToFile = 1835;
inline constexpr int kIdcCommEmailServer = 1847;
inline constexpr int kIdcCommFtpServer = 1848;
inline constexpr int kIdcCommFtpCert = 1892;
inline constexpr int kIdcCommWebServer = 1942;
inline constexpr int kIdcCommMqttServer = 1961;
inline constexpr int kIdcCommEmailCert = 1964;
inline constexpr int kIdcCommMqttCerts = 1965;
inline constexpr int kIdcCommMqtt = 1980;

}  // namespace corvane::res
