#pragma once

#include "cli/request_flag.h"

#include <QString>

#include <optional>

namespace quillon::cli {

// The flags of a typed formula's parameters and of the transformation steps:
// --param NAME=VALUE (a parameter of the last plot) and --steps ORDER (the last plot's
// steps from y = sin x, one panel a step of a --sheet).
const RequestFlag* findParamFlag(const QString& word);

// The checks of those flags once every word is read, before the frames are made: each
// --param's letter and value put in the last plot's texts, then the steps laid out in the
// last panel's place. A usage error's message, or nothing.
std::optional<QString> checkParamFlags(Request& request);

} // namespace quillon::cli
