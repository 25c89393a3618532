/*
 * Runs the Program USB dialog. The constructor binds the Program button to OnProgram, which takes
 * the typed serial number and stores it through the opener's pointer. It then writes and verifies
 * the chip through a UsbChipProgrammer made for that press alone. The outcome is shown in a box,
 * and programmed_ records success for Programmed(). ShowButtons hides Cancel and Program around
 * the chip work and shows them again after every outcome.
 */
#include "production/CProgramUSBDialog.h"

#include "platform/Application.h"
#include "platform/Control.h"
#include "platform/EditControl.h"
#include "platform/PromptSink.h"
#include "production/SerialNumberEntry.h"
#include "production/UsbChipProgrammer.h"
#include "res/ProgramUsbDialog.h"
#include "res/ProgramUsbIds.h"

#include <utility>

namespace corvane {

namespace {

constexpr std::string_view kErrorCaption = "Programming Error";

// "<text> (error <code>)".
std::string WithCode(std::string_view text, int code)
{
    // For example, WithCode("Problem Verifying USB Device", 3) gives "Problem Verifying USB Device
    // (error 3)".
    std::string line(text);
    line += " (error ";
    line += std::to_string(code);
    line += ')';
    return line;
}

}  // namespace

CProgramUSBDialog::CProgramUSBDialog(std::int32_t* serialNumber, std::string library, Window* parent)
    : Dialog(res::kProgramUsbDialog, parent), serialNumber_(serialNumber), library_(std::move(library))
{
    On(Notification::Clicked, res::kIdcProgramUsbProgram, [this](NotifyEvent&) { OnProgram(); });
}

CProgramUSBDialog::~CProgramUSBDialog() = default;

bool CProgramUSBDialog::OnInitDialog()
{
    const bool shown = Dialog::OnInitDialog();
    // A missing edit control leaves the dialog open without the 12-character limit.
    if (auto* edit = GetControlAs<EditControl>(res::kIdcProgramUsbSerialNumber))
        edit->SetLimitText(kSerialNumberLimit);
    return shown;
}

void CProgramUSBDialog::OnProgram()
{
    const Control* edit = GetControl(res::kIdcProgramUsbSerialNumber);
    const std::string typed = edit != nullptr ? edit->GetText() : std::string();
    // An empty field aborts before the opener's number or programmed_ change, so an earlier
    // success still shows in Programmed().
    if (typed.empty()) {
        ShowBox("Please enter the serial number before\nprogramming the USB device.", "Programming Aborted",
            MessageBoxIcon::Warning);
        return;
    }
    // The number is stored before the chip is touched, so the opener gets it even when programming
    // then fails.
    if (serialNumber_ != nullptr)
        *serialNumber_ = SerialNumberOfText(typed);
    programmed_ = false;
    // The buttons stay hidden while the chip is written and read, so neither
    // is pressed again meanwhile, and come back however the press ends.
    ShowButtons(false);

    // The programmer lives only for this press; errors it reports itself come up as boxes under
    // the same caption as the ones below.
    UsbChipProgrammer programmer(
        library_, [this](const std::string& text) { ShowBox(text, kErrorCaption, MessageBoxIcon::Error); });
    const int written = programmer.WriteEeprom(kChipSerialText);
    // kOpenFailed gets its own text about the connection; any other failure code is shown in the
    // text, and the chip's reason, when it gives one, follows after a blank line.
    if (written != usb_chip_code::kDone) {
        std::string text = written == usb_chip_code::kOpenFailed
            ? std::string("Problem Communicating with USB Device\n\nIs it connected to PC ??")
            : WithCode("Problem Programming USB Device", written);
        if (!programmer.ChipReason().empty()) {
            text += "\n\n";
            text += programmer.ChipReason();
        }
        ShowBox(std::move(text), kErrorCaption, MessageBoxIcon::Error);
    } else if (const int verified = programmer.ReadEeprom(kChipSerialText); verified != usb_chip_code::kDone) {
        ShowBox(WithCode("Problem Verifying USB Device", verified), "Verification Error", MessageBoxIcon::Error);
    } else {
        ShowBox("USB Device Programmed And Verified", "Programming Successful", MessageBoxIcon::Information);
        programmed_ = true;
    }
    ShowButtons(true);
}

void CProgramUSBDialog::ShowButtons(bool show)
{
    for (const int id : {static_cast<int>(kIdCancel), res::kIdcProgramUsbProgram}) {
        if (Control* button = GetControl(id))
            button->Show(show);
    }
}

void CProgramUSBDialog::ShowBox(std::string text, std::string_view caption, MessageBoxIcon icon)
{
    MessageBoxRequest box;
    box.owner = Handle();
    box.text = std::move(text);
    box.caption = std::string(caption);
    box.icon = icon;
    (void)Application::Instance().Prompts().ShowMessageBox(box);
}

}  // namespace corvane
