#pragma once

#include "func/func_fields.h"

#include <QString>

#include <optional>

namespace quillon {

// The text with its left side blanked out ("y =", "f(x) =", "ｙ＝", and for r also
// "ρ ="), so that places still count from the text as typed. side: "y", "x" or "r";
// variable: the form's own variable as the range names it ("x", "y", "t", "θ").
QString withoutLeftSide(QString text, const QString& side, const QString& variable);

// An equation where the form takes a formula: written for another form (x = 2cos t,
// r = 2cos 3θ), an equation in x and y (x² + y² = 4), or another; with the place of its
// "=" in the text as typed (from 1), where offset counts the text before.
struct FormMismatch {
    enum class Kind { OtherForm, EquationInXY, Equation };
    Kind kind;
    FuncForm form; // OtherForm: the form it is written for
    int position;
};
std::optional<FormMismatch> equationIn(const QString& text, int offset, FuncForm form);

// For a name the language does not know, the function it most likely is ("sin" for
// "sen", "senx" or "sni", "tan" for "tg"); empty when none is near. variable: the form's
// own name.
QString meantFunction(const QString& name, const QString& variable);

} // namespace quillon
