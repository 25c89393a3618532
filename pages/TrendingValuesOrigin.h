#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace corvane {

// What a trending page's controls show, and where it came from: values
// reach the controls under one connect of a logger and stay on them until
// the page is emptied. The note over the page says when those values are
// no longer live values of the logger that is connected now.
class TrendingValuesOrigin {
public:
    static constexpr std::string_view kNotConnectedNote = "NOTE: Old Values - Logger Not Connected";
    static constexpr std::string_view kEarlierConnectionNote = "NOTE: Old Values - From an Earlier Connection";
    static constexpr std::string_view kLoggerStoppedNote = "NOTE: Old Values - Logger Stopped";

    // The connection as the page sees it now.
    struct Link {
        bool connected = false;
        std::uint32_t connectSerial = 0;  // CConnectionDetails::ConnectSerial
        bool loggerEnabled = false;
    };

    // Values of the logger under this connect reached the controls.
    void ValuesShown(std::uint32_t connectSerial);
    // The user stopped the values: they stay on the controls, but the user
    // knows they no longer move while this connect lasts.
    void Stopped() { stopped_ = true; }
    // The page's controls were replaced: they show no values.
    void Cleared();

    bool HasValues() const { return hasValues_; }

    // Empty while the controls show no values or live values of the
    // connected logger (or values the user stopped under this connect);
    // otherwise why they are old: no logger connected, values of an
    // earlier connect, or the logger stopped.
    std::string Note(const Link& link) const;

private:
    bool hasValues_ = false;
    bool stopped_ = false;
    std::uint32_t connectSerial_ = 0;
};

}  // namespace corvane
