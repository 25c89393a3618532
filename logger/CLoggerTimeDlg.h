#pragma once

#include "base/LoggerTimeZone.h"
#include "logger/CCommDialog.h"
#include "logger/LoggerClockRules.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace corvane {

class DataExchange;
class HiddenReconnectMaker;
class StatusSink;
class UsbLinkCheck;

// "Set Logger Clock": the logger's clock beside the PC's and UTC, and the
// update that sets the logger's clock to the PC's UTC time with the
// logger's UTC offset in hours and minutes, its daylight-saving rule and,
// on a logger with a network interface, Internet time with its server's
// name. "Logger time set" shows once the logger answered the time set;
// when its answer never comes, a box says the clock may not have been set.
// Each edit of the offset or the daylight-saving box reads the logger's
// state again so its clock shows under the choice; a refused offset puts
// the field and the shown clock back to the logger's own offset. The
// choices reach the logger and the program's logger time zone only through
// the update; Internet time needs a time server's name, and a name typed
// with a character the logger cannot store is refused before anything is
// sent (CodePageCheck.h). A change of Internet time resets the logger
// (CResetLoggerDialog) once the server name is written. In read-only mode
// (the logger enabled, or its run state not known) the update button is
// disabled; otherwise it is enabled once the logger's settings are read.
//
// The update reads the logger's clock settings again (and its time server)
// before it sets the clock: each setting changed in the dialog goes as the
// user set it, every other one as the logger holds it then, so that an
// update does not put back what another program changed meanwhile. A
// setting changed on both sides is named in a box once the update is done.
// When that read fails, nothing is sent. Only an Internet time change made
// in the dialog asks for and runs the reset.
class CLoggerTimeDlg : public CCommDialog {
public:
    static constexpr std::string_view kOffsetText
        = "Enter a UTC offset between -23:59 and +23:59: whole hours (such as 5 or -3), or hours and two-digit "
          "minutes (such as +5:30 or -3:30).";
    static constexpr std::string_view kTimeNotConfirmedText
        = "The logger did not answer the new time: its clock may not have been set.";
    static constexpr std::string_view kRebootText
        = "Changing NTP time sync requires a logger reboot.\n\nAllow state change and reboot?";
    static constexpr std::string_view kNoServerText
        = "Enter the name of a time server for Internet time synchronization.";
    static constexpr std::string_view kNotReadText
        = "The logger's clock settings could not be read; nothing was set.";
    static constexpr std::string_view kStateNotAskedText
        = "The logger's clock could not be asked for; the time shown is as it was.";

    // The PC's clock: UTC seconds and the milliseconds of that second.
    struct PcTime {
        std::int64_t seconds = 0;
        std::uint16_t milliseconds = 0;
    };

    CLoggerTimeDlg(CConnectionDetails& connection, LoggerTimeZone& timeZone, StatusSink& status,
        HiddenReconnectMaker& reconnects, UsbLinkCheck& usbLinkCheck, Window* parent = nullptr);
    ~CLoggerTimeDlg() override;

    // Before the dialog opens: the logger is enabled or would not tell, so
    // nothing is sent.
    void SetReadOnly(bool readOnly) { readOnly_ = readOnly; }
    bool IsReadOnly() const { return readOnly_; }

    std::uint16_t TimeRules() const { return timeRules_; }
    std::int32_t OffsetMinutes() const { return offsetMinutes_; }
    std::int32_t PcOffsetMinutes() const { return pcOffsetMinutes_; }
    bool DstEnabled() const { return dstEnabled_ != 0; }
    bool NtpEnabled() const { return ntpEnabled_ != 0; }
    bool NtpEnabledAtOpen() const { return ntpEnabledAtOpen_; }
    bool NtpSupported() const { return ntpSupported_; }
    // True when an Internet time change reset the logger and it did not
    // come back; the dialog then ends with kIdAbort.
    bool ResetFailed() const { return resetFailed_; }

protected:
    bool OnInitDialog() override;
    void DoDataExchange(DataExchange& exchange) override;
    void OnCommReply(std::unique_ptr<CReplyMessage> reply) override;
    void OnCommTimeout(std::uint16_t requestType) override;
    // The PC's clock now; the application's clock by default.
    virtual PcTime PcNow() const;
    // Runs the reset dialog; true when the logger is connected again.
    virtual bool RunResetDialog();

private:
    // The steps of an update after the button.
    enum class UpdateStep { Idle, ReadingState, ReadingServer, SettingTime, WritingServer };

    // Asks the logger for its clock; false when the request could not be sent.
    bool RequestState();
    // The box of a Refresh that could not ask the logger.
    void ShowStateNotAsked();
    void OnStateReply(const CReplyMessage& reply);
    void OnServerNameReply(const CReplyMessage& reply);
    // The reply or time-out of a request; true when it belongs to the
    // update under way rather than to what the dialog shows.
    bool TakeAnswer(std::uint16_t requestType);
    void OnTimeSetReply();
    void FinishUpdate();
    void OnOffsetChanged();
    void OnUpdateClock();
    void OnCheckStateReply(const CReplyMessage& reply);
    void OnCheckServerReply(const CReplyMessage& reply);
    // The read of the update could not tell the logger's settings.
    void CheckNotRead();
    void SetTime();
    // The update stops: the button is offered again.
    void EndUpdate();
    void EnableUpdateButton();
    // The time server field holds more than blanks.
    bool HasTimeServerName() const;
    // Members into the controls; the offset field keeps the user's text.
    void RefreshControls();
    // The offset field shows an offset the dialog did not read from it; the
    // change is not taken as an edit.
    void ShowOffsetInField(std::int32_t minutesWest);
    void SetText(int controlId, std::string_view text);

    LoggerTimeZone& timeZone_;
    StatusSink& status_;
    HiddenReconnectMaker& reconnects_;
    UsbLinkCheck& usbLinkCheck_;
    // The zone the dialog shows the logger's clock under: the logger's, then
    // the user's unsaved choices.
    LoggerTimeZone shownZone_;
    std::uint16_t timeRules_ = 0;
    int dstEnabled_ = 0;
    std::int32_t offsetMinutes_ = 0;
    // The offset the logger holds: read from it, or set by an update it
    // answered. A refused entry returns the field and the shown clock to it.
    std::int32_t loggerOffsetMinutes_ = 0;
    std::int32_t pcOffsetMinutes_ = 0;
    bool readOnly_ = false;
    int ntpEnabled_ = 0;
    bool ntpEnabledAtOpen_ = false;
    // The time server's name as the logger gave it.
    bool ntpSupported_ = false;
    bool firstState_ = true;
    // The dialog's own reads not yet answered: the states read for showing
    // and the first read of the time server.
    int stateReadsShown_ = 0;
    bool serverReadPending_ = false;
    // The logger's clock settings as the first reads gave them.
    ClockSettings asRead_;
    // The update under way: the dialog's choices at the button, the
    // logger's settings read again, and what was sent.
    UpdateStep updateStep_ = UpdateStep::Idle;
    ClockSettings chosen_;
    ClockSettings checked_;
    ClockUpdatePlan plan_;
    bool ntpChangedHere_ = false;
    bool refreshing_ = false;
    bool resetFailed_ = false;
    std::string loggerTimeText_;
    // The PC time sent with the time set, shown once the logger took it.
    std::int64_t timeSentSeconds_ = 0;
};

}  // namespace corvane
