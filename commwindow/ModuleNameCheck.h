#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace corvane {

// A bus module keeps its name as at most 32 Windows-1252 characters.
constexpr std::size_t kModuleNameLimit = 32;

// Why a new module name cannot be sent, naming the field and the rule; empty
// when it can. A name of blanks only is empty; a name longer than the module
// keeps is refused rather than cut.
std::string CheckModuleName(std::string_view name);

}  // namespace corvane
