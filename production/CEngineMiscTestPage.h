#pragma once

#include "production/CEngineTestPage.h"
#include "production/FrontPanelKeySteps.h"
#include "production/MemoryCardSteps.h"

#include <cstdint>
#include <string_view>

namespace corvane {

// The engineering test page of the logger's miscellaneous hardware
// (dialog 501): its outputs, LCD, Tevlink and serial-port loopbacks,
// memory, front-panel buttons and memory card, each started by its button,
// and the lithium battery and digital (frequency) inputs in dialogs of
// their own. The logger's test result texts are read by the test in
// progress; outcomes are told in message boxes, the technician's steps
// asked through the production box.
class CEngineMiscTestPage : public CEngineTestPage {
public:
    // The test in progress, which reads the logger's texts.
    static constexpr int kTestFrontPanel = 0;
    static constexpr int kTestVoltages = 1;
    static constexpr int kTestMemoryCard = 2;
    static constexpr int kTestUnused = 3;  // no button starts it
    static constexpr int kTestSerialLoopback = 4;
    static constexpr int kTestTevlinkLoopback = 5;
    static constexpr int kTestNone = 6;

    // meter: the wizard's bench meter; none: the page loads its own.
    explicit CEngineMiscTestPage(EngineTestServices& services, std::shared_ptr<CMeterIo> meter = nullptr);

    int TestInProgress() const { return test_; }
    int FrontPanelStep() const { return frontPanel_.Step(); }
    int MemoryCardStep() const { return memoryCard_.Step(); }

protected:
    bool OnSetActive() override;
    void OnReply(const CReplyMessage& reply) override;
    void OnTestResult(std::string_view text) override;

private:
    void ToggleOutputs();
    void RunLcdTest();
    void RunLoopbackTest();
    void RunMemoryTest();
    void RunFrontPanelTest();
    void RunLithiumTest();
    void RunDigitalInputsTest();
    void RunMemoryCardTest();

    void OnFrontPanelText(std::string_view text);
    void OnVoltageText(std::string_view text);
    void OnMemoryCardText(std::string_view text);
    void OnTevlinkLoopbackText(std::string_view text);
    void OnSerialLoopbackText(std::string_view text);
    // Carries out what a memory-card step asks for.
    void CarryOut(MemoryCardSteps::Action action, std::string_view text);

    // An outcome, in a message box.
    void Tell(std::string_view text, std::string_view caption = {});
    void SendTest(std::uint16_t code);

    int test_ = kTestNone;
    FrontPanelKeySteps frontPanel_;
    MemoryCardSteps memoryCard_;
};

}  // namespace corvane
