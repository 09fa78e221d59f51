#pragma once

#include "cli/request.h"

#include <QString>

#include <optional>

namespace quillon::cli {

// --slider FIELD=FROM:TO:STEP: a slider kept on a field of the last plot in the session
// written (-o FILE.quillon), at the field's value, with the usual sweep.
bool isSliderFlag(const QString& word);

// The checks once every word is read, which make the sliders kept; a usage error's
// message, or nothing.
std::optional<QString> checkSliders(Request& request);

} // namespace quillon::cli
