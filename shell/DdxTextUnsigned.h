#pragma once

#include <cstdint>
#include <string_view>

namespace corvane {

class DataExchange;

// An unsigned number exchanged with an edit without any check: saving reads
// the edit's whole text as a decimal number (leading blanks skipped, the
// digits up to the first other character taken, none giving 0, a number
// beyond 32 bits giving 4294967295); loading writes the value in decimal.
// Taking the value never refuses.
void DDX_TextUnsigned(DataExchange& exchange, int editId, std::uint32_t& value);

// The conversion that saving applies.
std::uint32_t DecimalTextToUnsigned(std::string_view text);

}  // namespace corvane
