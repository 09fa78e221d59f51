/*
 * Describes the relation's input dialog in one table and draws the default field texts from it.
 */
#include "func/relation_fields.h"

namespace quillon {

const DialogFields& relationDialog()
{
    static const DialogFields dialog{
        "frmRelation",
        "关系",
        {{"txtExpr", "x^2+y^2=4", {1080, 240, 4320, 300}, "关系"},
         {"txtXMin", "-5", {1440, 840, 855, 270}, "横轴的最小值"},
         {"txtXMax", "5", {2760, 840, 855, 270}, "横轴的最大值"},
         {"txtYMin", "-5", {1440, 1320, 855, 270}, "纵轴的最小值"},
         {"txtYMax", "5", {2760, 1320, 855, 270}, "纵轴的最大值"}},
        {}};
    return dialog;
}

RelationFields defaultRelationFields()
{
    const DialogFields& d = relationDialog();
    // Positional, in the order RelationFields declares its members; they are all QString, so a
    // swapped pair would still compile.
    return {d.defaultText("txtExpr"), d.defaultText("txtXMin"), d.defaultText("txtXMax"),
            d.defaultText("txtYMin"), d.defaultText("txtYMax")};
}

} // namespace quillon
