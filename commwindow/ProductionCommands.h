#pragma once

namespace corvane {

class CommWindowCommandHost;

// "Production Utilities", in the Logger menu only while the Admin setting
// ShowProduction is on.
class ProductionCommands {
public:
    static constexpr int kCommand = 40007;

    explicit ProductionCommands(CommWindowCommandHost& host) : host_(host) {}

    // Puts the command at the end of the Logger menu, once, when the
    // setting is on.
    void AddMenuItem();
    void OnProductionUtilities();

private:
    bool Enabled() const;

    CommWindowCommandHost& host_;
};

}  // namespace corvane
