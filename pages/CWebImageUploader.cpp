/*
 * Drives a finished image's upload from the window's messages. Start sends the first request
 * through UploadStep and marks the run. Each reply then either fails the run on an error flag or
 * asks UploadStep for the next request, and a time-out message fails it. Once the image's state is
 * 4 (verify sent), the next good reply makes one more UploadStep, which restores the retry time,
 * and the run ends as uploaded. Fail and Finish both end the run, restore the status pane and hand
 * the outcome to done at most once.
 */
#include "pages/CWebImageUploader.h"

#include "halvix/CReplyMessage.h"
#include "halvix/HalvixLib.h"
#include "halvix/HalvixMessages.h"
#include "pages/CWebFileImage.h"
#include "platform/Application.h"
#include "platform/PromptSink.h"
#include "shell/StatusHelpers.h"
#include "shell/StatusSink.h"

namespace corvane {

CWebImageUploader::CWebImageUploader(CWebFileImage& image, StatusSink* status) : image_(image), status_(status) {}

CWebImageUploader::~CWebImageUploader() = default;

bool CWebImageUploader::Start(Done done)
{
    // running_ is set only after the first request went out, so a refused start leaves replies and
    // time-outs ignored.
    if (running_)
        return false;
    done_ = std::move(done);
    if (image_.UploadStep(false, Handle()) != 1)
        return false;
    running_ = true;
    if (status_ != nullptr) {
        // The pane's text (such as the logger's run state) comes back when
        // the upload ends.
        shownBefore_ = status_->StatusMessage();
        SetStatusProgress(*status_, kProgressText, true);
    }
    return true;
}

std::string CWebImageUploader::StepName() const
{
    switch (image_.UploadState()) {
    // State 1 with no bytes counted yet means the start request's reply has not led to a block, so
    // a failure there is still named "Starting".
    case 1: return image_.BytesSent() == 0 ? "Starting" : "Sending";
    case 4: return "Verifying";
    default: return "Starting";
    }
}

std::intptr_t CWebImageUploader::OnMessage(Message& message)
{
    switch (message.id) {
    case kReplyMessage:
        // Replies arriving after the run ended, such as one late after a time-out, are dropped.
        if (const auto reply = message.TakePayload<CReplyMessage>(); reply && running_)
            OnReply(*reply);
        return 0;
    case kTimeoutMessage:
        if (running_)
            Fail("** TIMEOUT **");
        return 0;
    default: return Window::OnMessage(message);
    }
}

void CWebImageUploader::OnReply(const CReplyMessage& reply)
{
    if (reply.ErrorFlag()) {
        Fail(reply.ShownErrorText());
        return;
    }
    if (image_.UploadState() == 4) {
        // The logger took the image: the retry time goes back.
        (void)image_.UploadStep(true, Handle());
        Finish(true);
        return;
    }
    // Any result but 1 means no request went out, so no reply will come to continue the run.
    if (image_.UploadStep(true, Handle()) != 1)
        Fail("The request could not be sent");
}

void CWebImageUploader::Fail(std::string_view why)
{
    // Named before Reset, while the image's state still shows the step that failed.
    const std::string step = StepName();
    // The retry time raised for the upload goes back with the image.
    (void)CxSetRetryTime(image_.RetryTime());
    image_.Reset();
    MessageBoxRequest box;
    box.text = step + " the web page image failed:\n" + std::string(why);
    box.caption = std::string(kCaption);
    box.icon = MessageBoxIcon::Warning;
    // done hears the outcome before the box is shown.
    Finish(false);
    (void)Application::Instance().Prompts().ShowMessageBox(box);
}

void CWebImageUploader::Finish(bool uploaded)
{
    running_ = false;
    if (status_ != nullptr)
        SetStatusProgress(*status_, shownBefore_, false);
    if (done_) {
        // done_ is moved out and cleared before the call, and running_ is already false, so done
        // may Start a new upload without its new callback being wiped.
        const Done done = std::move(done_);
        done_ = {};
        done(uploaded);
    }
}

}  // namespace corvane
