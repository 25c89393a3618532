#pragma once

#include <cstdlib>
#include <memory>

namespace corvane::testsupport {

// The one environment of a fuzz program (its toolkit and what the inputs
// share), with the shutdown the program's main gives its Application:
// Start, called from LLVMFuzzerInitialize before any input, makes it and
// then registers an exit handler that destroys it. Exit handlers run in the
// reverse order of their registration, so it goes while everything the
// toolkit made at its start still exists, as the program's Application
// goes when main returns, before any static is torn down.
template <class Environment> class FuzzEnvironment {
public:
    static void Start()
    {
        if (instance_)
            return;
        instance_ = std::make_unique<Environment>();
        std::atexit([] { instance_.reset(); });
    }
    static Environment& Get() { return *instance_; }

private:
    static inline std::unique_ptr<Environment> instance_;
};

}  // namespace corvane::testsupport
