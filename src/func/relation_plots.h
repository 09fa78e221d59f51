#pragma once

#include "core/plot/plot_procedure.h"
#include "func/relation_fields.h"

namespace quillon {

// One press of OK on the relation's dialog: the curves of its equations, its region
// hatched with each boundary drawn (dashed where the region leaves it out), and a × on
// each pixel that could not be decided. Returns false when it refused with one message.
bool plotRelation(const RelationFields& fields, const PlotContext& context);

} // namespace quillon
