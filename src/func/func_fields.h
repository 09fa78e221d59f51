#pragma once

#include "core/plot/dialog_fields.h"

#include <QStringView>

namespace quillon {

// The four forms of a typed function, in the order of the dialog's option buttons.
enum class FuncForm { Graph, Inverse, Parametric, Polar };

// The fields of the typed function's dialog: the formula, the range of its variable and
// the optional range of the vertical axis; one option button per form.
const DialogFields& funcDialog();

// The form of that option button's name; the first for any other name or none.
FuncForm formOf(QStringView option);

// The form's option button's caption: "y=f(x)", "x=f(y)", "参数方程", "极坐标".
const char* formCaption(FuncForm form);

} // namespace quillon
