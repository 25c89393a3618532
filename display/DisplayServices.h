#pragma once

namespace corvane {

class CControlHandler;
class CDataCache;

// How the views of display pages reach the program's one binding of the
// display-controls library (kept by the main frame) and its one value
// cache (kept by the application). Either may be null: before the main
// frame exists, after it has gone, or in a program built without them.
class DisplayServices {
public:
    virtual ~DisplayServices() = default;
    virtual CControlHandler* ControlHandler() const = 0;
    virtual CDataCache* DataCache() const = 0;
};

}  // namespace corvane
