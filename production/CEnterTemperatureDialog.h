#pragma once

#include "platform/Dialog.h"

namespace corvane {

// "Enter Temperature": the technician types the actual temperature in
// degrees Celsius; OK stores it through the caller's pointer, read the
// forgiving way (no number gives 0), Cancel leaves it.
class CEnterTemperatureDialog : public Dialog {
public:
    CEnterTemperatureDialog(float* temperature, Window* parent = nullptr);

protected:
    void OnOK() override;

private:
    float* temperature_;
};

}  // namespace corvane
