#pragma once

#include "platform/PropertySheet.h"

#include <memory>

namespace corvane {

class CEngineAccuracyTestPage;
class CEngineCalibrationPage;
class CEngineMiscTestPage;
class CMeterIo;
class EngineTestServices;

// The wizard of the engineering tests: the accuracy test, the calibration
// and the miscellaneous hardware tests, in that order. Each page lets the
// technician on once all its confirmation boxes are checked; on the last
// page that is Finish.
class CEngineTestWizard : public PropertySheet {
public:
    explicit CEngineTestWizard(EngineTestServices& services, Window* parent = nullptr);
    ~CEngineTestWizard() override;

    CEngineAccuracyTestPage& Accuracy() { return accuracy_; }
    CEngineCalibrationPage& Calibration() { return calibration_; }
    CEngineMiscTestPage& Misc() { return misc_; }

    std::intptr_t OnMessage(Message& message) override;

private:
    CEngineTestWizard(EngineTestServices& services, Window* parent, std::shared_ptr<CMeterIo> meter);

    CEngineAccuracyTestPage& accuracy_;
    CEngineCalibrationPage& calibration_;
    CEngineMiscTestPage& misc_;
};

}  // namespace corvane
