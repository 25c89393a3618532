#pragma once

namespace corvane {

class CommWindowCommandHost;

// "Production Utilities", in the Logger menu only while the Admin setting
// ShowProduction is on: the chooser of the production tools (Program USB,
// the engineering test wizard).
class ProductionCommands {
public:
    static constexpr int kCommand = 40007;

    explicit ProductionCommands(CommWindowCommandHost& host) : host_(host) {}

    // Puts the command at the end of the Logger menu, once, when the
    // setting is on.
    void AddMenuItem();
    void OnProductionUtilities();

private:
    bool SettingOn() const;

    CommWindowCommandHost& host_;
};

}  // namespace corvane
