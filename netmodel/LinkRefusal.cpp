/*
 * Builds the status-bar texts that say why a dragged link cannot end where it was released. The
 * checks run in a fixed order: same icon, then same side, then the connector types. Equal types
 * join, and so does an adapting type against a data or logic type.
 */
#include "netmodel/LinkRefusal.h"

#include "netmodel/ConnectorTypes.h"

namespace corvane {

const char* DataTypeName(int type)
{
    // Logic is tested before data, so a type with both bits is named logic; a type with neither
    // bit is named special.
    if ((type & data_type::kLogic) != 0)
        return "logic";
    if ((type & data_type::kData) != 0)
        return "data";
    return "special";
}

std::string LinkRefusal(const LinkEnds& ends)
{
    if (ends.sameIcon)
        return "No link: an icon cannot link to itself.";
    if (ends.sameSide)
        return "No link: a link joins an output to an input.";
    constexpr int kDataOrLogic = data_type::kData | data_type::kLogic;
    const int source = ends.sourceType;
    const int target = ends.targetType;
    if (source == target)
        return {};
    if ((source & data_type::kAdapts) != 0 && (target & kDataOrLogic) != 0)
        return {};
    if ((target & data_type::kAdapts) != 0 && (source & kDataOrLogic) != 0)
        return {};
    std::string text = "No link: ";
    text += DataTypeName(source);
    text += " and ";
    text += DataTypeName(target);
    text += " connectors do not join.";
    return text;
}

std::string NoConnectorRefusal(const std::string& iconName, bool iconHasInputs)
{
    std::string text = "No link: ";
    text += iconName;
    text += iconHasInputs ? " takes links on its connectors only." : " has no inputs.";
    return text;
}

}  // namespace corvane
