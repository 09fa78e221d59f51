#pragma once

#include "core/plot/field_members.h"
#include "core/plot/plot_procedure.h"
#include "func/func_fields.h"

#include <QString>

#include <map>

namespace quillon {

// The texts of the typed function's fields, named after its text boxes, and its form.
struct FuncFields {
    QString txtExpr;
    QString txtXMin;
    QString txtXMax;
    QString txtYMin; // empty: the vertical range is fitted to the curve
    QString txtYMax;
    FuncForm form = FuncForm::Graph;
    // The parameters' texts by letter, as a press keeps them under "param.<letter>";
    // a letter not here is 1.
    std::map<QString, QString> parameters{};
};

inline constexpr FieldMembers<FuncFields, 5> FuncMembers = {{
    {"txtExpr", &FuncFields::txtExpr},
    {"txtXMin", &FuncFields::txtXMin},
    {"txtXMax", &FuncFields::txtXMax},
    {"txtYMin", &FuncFields::txtYMin},
    {"txtYMax", &FuncFields::txtYMax},
}};

// The texts the dialog opens with.
FuncFields defaultFuncFields();

// One press of OK on the typed function's dialog. Returns true when it drew, false when
// it refused with one message (a formula or range that cannot be read, a range the
// wrong way round); a refusal leaves the plot state and the canvas as they were.
bool plotFunction(const FuncFields& fields, const PlotContext& context);

} // namespace quillon
