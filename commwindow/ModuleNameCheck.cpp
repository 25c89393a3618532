/*
 * Gives the message refusing a module name that is blank or longer than the module keeps, or an
 * empty string when the name may be sent.
 */
#include "commwindow/ModuleNameCheck.h"

#include "base/Cp1252.h"

namespace corvane {

std::string CheckModuleName(std::string_view name)
{
    // Only spaces and tabs count as blanks, and an empty name is refused too.
    if (name.find_first_not_of(" \t") == std::string_view::npos)
        return "Module name: enter a name; it cannot be empty.";
    const std::size_t length = Cp1252Length(name);
    if (length > kModuleNameLimit)
        return "Module name: the module keeps at most " + std::to_string(kModuleNameLimit)
            + " characters; this name has " + std::to_string(length) + ".";
    return {};
}

}  // namespace corvane
