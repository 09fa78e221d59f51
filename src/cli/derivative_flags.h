#pragma once

#include "cli/request.h"
#include "core/view/press_document.h"

#include <QString>

#include <optional>
#include <vector>

namespace quillon::cli {

// --derivative, --tangent X0, --normal X0, --tangent-through X,Y and --area A,B: whether
// the word is one of them, and whether it takes a value.
bool isDerivativeFlag(const QString& word);
bool takesValue(const QString& flag);
// The derivative unit's step the flag asks of its plot; nothing, with the error, for a
// value that is not two numbers where it needs them.
std::optional<std::map<QString, QString>> derivativeStepOf(const QString& flag, const QString& value, QString* error);

// The presses of one plot of the command line: its own, then the derivative unit's steps
// over it.
std::vector<Press> pressesOf(const PlotRequest& plot);

// The derivative unit's table of monotonicity of the last curve on the canvas, as CSV;
// nothing, with the reason, where it has none.
std::optional<QString> monotonicityCsv(const Canvas& canvas, QString* reason);

} // namespace quillon::cli
