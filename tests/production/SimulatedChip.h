#pragma once

#include "ScratchFolder.h"
#include "platform/SharedLibrary.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <string_view>

namespace corvane::test {

// The path of the simulated chip library, or of its variant that lacks an entry.
inline std::string SimulatedChipLibrary(std::string_view without = {})
{
    std::string path = CORVANE_SIMULATED_CHIP_DIR;
    path += "/simulated-chip";
    if (!without.empty()) {
        path += "-without-";
        path += without;
    }
    path += "/libftd2xx.so";
    return path;
}

// The simulated chip (or a variant), held loaded for the test so the file
// and faults it is given stay while the code under test loads and releases
// it; its EEPROM file lies in a scratch folder.
class SimulatedChip {
public:
    explicit SimulatedChip(std::string_view without = {}) : library_(SimulatedChipLibrary(without))
    {
        EXPECT_TRUE(module_.Load(library_)) << module_.ErrorText();
        configure_ = module_.ResolveFunction<void(const char*, const char*)>("SimulatedUsbChip_Configure");
        openDevices_ = module_.ResolveFunction<int()>("SimulatedUsbChip_OpenDevices");
        Configure("");
    }

    // Acts out the faults listed ("no-device", "program", ...; comma-separated).
    void Configure(std::string_view faults)
    {
        if (configure_ != nullptr)
            configure_(File().c_str(), std::string(faults).c_str());
    }

    const std::string& Library() const { return library_; }
    std::string File() const { return (scratch_.Path() / "eeprom.txt").string(); }
    int OpenDevices() const { return openDevices_ != nullptr ? openDevices_() : -1; }

    // The chip's stored fields by name; empty when it was never programmed.
    std::map<std::string, std::string> Stored() const
    {
        std::map<std::string, std::string> fields;
        std::ifstream in(File());
        for (std::string line; std::getline(in, line);) {
            const std::size_t equals = line.find('=');
            if (equals != std::string::npos)
                fields[line.substr(0, equals)] = line.substr(equals + 1);
        }
        return fields;
    }

    // Stores fields as the chip keeps them.
    void Store(const std::map<std::string, std::string>& fields) const
    {
        std::ofstream out(File(), std::ios::trunc);
        for (const auto& [name, value] : fields)
            out << name << '=' << value << '\n';
    }

private:
    ScratchFolder scratch_;
    std::string library_;
    SharedLibrary module_;
    void (*configure_)(const char*, const char*) = nullptr;
    int (*openDevices_)() = nullptr;
};

// What a programmed and verified chip keeps, as the simulated chip stores it.
inline std::map<std::string, std::string> GoodChipFields(std::string serialNumber)
{
    return {{"SerialNumber", std::move(serialNumber)}, {"Description", "Ombrelix"}, {"Manufacturer", "Tarnwick"},
        {"VendorId", "1027"}, {"ProductId", "24577"}};
}

}  // namespace corvane::test
