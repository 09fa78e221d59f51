#pragma once

#include "core/plot/dialog_fields.h"
#include "core/plot/field_members.h"

#include <QString>

namespace quillon {

// The texts of the relation's fields, named after its text boxes: the relation and the
// window of the plane it is drawn in.
struct RelationFields {
    QString txtExpr;
    QString txtXMin;
    QString txtXMax;
    QString txtYMin;
    QString txtYMax;
};

inline constexpr FieldMembers<RelationFields, 5> RelationMembers = {{
    {"txtExpr", &RelationFields::txtExpr},
    {"txtXMin", &RelationFields::txtXMin},
    {"txtXMax", &RelationFields::txtXMax},
    {"txtYMin", &RelationFields::txtYMin},
    {"txtYMax", &RelationFields::txtYMax},
}};

// The relation's dialog: one field for the relation, the ranges of both axes.
const DialogFields& relationDialog();
RelationFields defaultRelationFields();

} // namespace quillon
