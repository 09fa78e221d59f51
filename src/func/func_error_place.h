#pragma once

#include "func/func_plots.h"

#include <optional>

namespace quillon {

// Where the fields' first text that cannot be read goes wrong, as its message counts:
// the field and its character (from 1). None when every text reads. Read as the press
// reads them, in func_plots.cpp.
struct FieldPlace {
    const char* field;
    int character;
};
std::optional<FieldPlace> errorPlace(const FuncFields& fields);

} // namespace quillon
