#pragma once

// The tests' own GPIB library with a meter on its bus.
#include "platform/SharedLibrary.h"

#include <gtest/gtest.h>

#include <string>

namespace corvane::test {

// The tests' GPIB library of a variant ("full", "without_ibrd", ...).
inline std::string SimulatedLibrary(const std::string& variant)
{
    return std::string(CORVANE_SIM_GPIB_DIR) + "/" + variant + "/libgpib.so.0";
}

// The meter on the simulated bus, reached through a handle of the test's
// own on the same library file, so the library and its state stay while
// CMeterIo loads and releases it.
class SimulatedMeter {
public:
    explicit SimulatedMeter(const std::string& variant = "full")
    {
        EXPECT_TRUE(library_.Load(SimulatedLibrary(variant))) << library_.ErrorText();
        set_ = library_.ResolveFunction<void(double, int)>("SimMeterSet");
        setReply_ = library_.ResolveFunction<void(const char*, long, int)>("SimMeterSetReply");
        takeAtMost_ = library_.ResolveFunction<void(long)>("SimMeterTakeAtMost");
        commands_ = library_.ResolveFunction<const char*()>("SimMeterCommands");
        timeout_ = library_.ResolveFunction<int()>("SimMeterTimeout");
        EXPECT_TRUE(set_ && setReply_ && takeAtMost_ && commands_ && timeout_);
        Set(0.0, true);
    }

    // Also forgets the commands taken so far.
    void Set(double reading, bool present) { set_(reading, present ? 1 : 0); }
    void SetReply(const std::string& bytes, bool error)
    {
        setReply_(bytes.data(), static_cast<long>(bytes.size()), error ? 1 : 0);
    }
    void TakeAtMost(long bytes) { takeAtMost_(bytes); }
    std::string Commands() const { return commands_(); }
    int TimeoutCode() const { return timeout_(); }

private:
    SharedLibrary library_;
    void (*set_)(double, int) = nullptr;
    void (*setReply_)(const char*, long, int) = nullptr;
    void (*takeAtMost_)(long) = nullptr;
    const char* (*commands_)() = nullptr;
    int (*timeout_)() = nullptr;
};

}  // namespace corvane::test
