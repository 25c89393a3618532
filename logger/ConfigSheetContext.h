#pragma once

#include "logger/LoggerModel.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace corvane {

class AdvisorySuppressions;
class CConnectionDetails;
class ConfigImage;
class StatusSink;

// What the pages of the logger configuration sheet share: the sheet's
// configuration image, the connection (identification block, rights, the
// requests a page sends at once), the logger's model, the status bar, the
// diagnostics log and the advisory boxes' do-not-show-again choices. The
// sheet provides it; tests fake it. It outlives the pages.
class ConfigSheetContext {
public:
    virtual ~ConfigSheetContext() = default;

    virtual ConfigImage& Image() = 0;
    virtual CConnectionDetails& Connection() = 0;
    virtual LoggerModel Model() const = 0;
    virtual StatusSink& Status() = 0;
    virtual void WriteDiagnosticLine(std::string_view line) = 0;
    virtual AdvisorySuppressions& Advisories() = 0;
    // A page has written one byte of an item to the logger at once, outside
    // the sheet's send, the rest of the item as the logger held it: the
    // logger holds that byte now.
    virtual void ItemByteSentAtOnce(std::uint8_t /*key*/, std::size_t /*offset*/, std::uint8_t /*value*/) {}
};

}  // namespace corvane
