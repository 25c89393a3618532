#pragma once

#include "platform/Window.h"

#include <functional>
#include <string>
#include <string_view>

namespace corvane {

class CReplyMessage;
class CWebFileImage;
class StatusSink;

// Sends a finished web file image to the logger: a hidden window that takes
// the replies of the upload's requests and makes the next one, with the
// status bar's progress running meanwhile. An error reply or a time-out ends
// the upload with a box naming the step ("Starting", "Sending" or
// "Verifying"); the image is then reset. When the upload ends, the status
// pane shows again what it showed before. UI thread only.
class CWebImageUploader final : public Window {
public:
    static constexpr std::string_view kCaption = "Web Page Upload";
    static constexpr std::string_view kProgressText = "Uploading web pages";
    // The outcome, once: true when the logger took the image.
    using Done = std::function<void(bool uploaded)>;

    CWebImageUploader(CWebFileImage& image, StatusSink* status);
    ~CWebImageUploader() override;

    // Starts the upload; false (nothing sent) when it could not start.
    bool Start(Done done = {});
    bool Running() const { return running_; }

    std::intptr_t OnMessage(Message& message) override;

private:
    void OnReply(const CReplyMessage& reply);
    void Fail(std::string_view why);
    void Finish(bool uploaded);
    std::string StepName() const;

    CWebFileImage& image_;
    StatusSink* status_;
    Done done_;
    // Pane 1's text before the upload, shown again when it ends.
    std::string shownBefore_;
    bool running_ = false;
};

}  // namespace corvane
