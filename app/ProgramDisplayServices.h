#pragma once

#include "display/DisplayServices.h"

namespace corvane {

class CCorvaneApp;

// The display services as the application gives them: the main frame's
// binding and the application's cache, whichever exist at the time.
class ProgramDisplayServices final : public DisplayServices {
public:
    explicit ProgramDisplayServices(const CCorvaneApp& app) : app_(app) {}

    CControlHandler* ControlHandler() const override;
    CDataCache* DataCache() const override;

private:
    const CCorvaneApp& app_;
};

}  // namespace corvane
