// Feeds arbitrary text to the display-controls library's readers: as a
// page's Control text and as a control's settings text. Whatever settings
// are read must be written and read back unchanged, for every kind.
#include "omcontrols/ControlKinds.h"
#include "omcontrols/ControlSettings.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace corvane::omc;
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    const ControlTextResult control = ParseControlText(text);
    if (control.Ok() && control.control.size && (control.control.size->width <= 0 || control.control.size->height <= 0))
        std::abort();

    std::string error;
    const ControlProperties read = ReadControlSettings(text, &error);
    if (read.pens.size() > static_cast<std::size_t>(kMaxPens) || read.segments < 1 || read.segments > 64
        || read.spanSeconds < kMinChartSpanSeconds || read.spanSeconds > kMaxChartSpanSeconds)
        std::abort();
    for (const ControlKindInfo& info : ControlKindTable()) {
        const std::string written = WriteControlSettings(info.kind, read);
        const ControlProperties again = ReadControlSettings(written, &error);
        if (!error.empty() || WriteControlSettings(info.kind, again) != written)
            std::abort();
    }
    return 0;
}
