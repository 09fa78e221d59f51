#pragma once

#include "core/plot/formula.h"
#include "func/expression.h"
#include "func/relation_tree.h"

#include <QString>

#include <variant>
#include <vector>

namespace quillon {

// One comparison of a relation: f ? g read as d = f − g compared with 0.
struct RelationLeaf {
    RelationTree difference;
    RelationNode::Op op; // Less … NotEqual
    bool equation() const { return op == RelationNode::Op::Equal; }
    // < and > leave their boundary out: it is drawn dashed.
    bool strict() const { return op == RelationNode::Op::Less || op == RelationNode::Op::Greater || op == RelationNode::Op::NotEqual; }
};

// How the comparisons of one line combine: 且 binds before 或.
struct RelationLogic {
    enum class Kind { Leaf, All, Any };
    Kind kind = Kind::Leaf;
    int leaf = 0;
    std::vector<RelationLogic> parts;
};

// One line of a system. A line with an equation draws its curve (its inequalities keep
// the part where they hold); a line of inequalities only shades its region.
struct RelationLine {
    RelationLogic logic;
    bool curve = false;
    Formula formula;
};

struct Relation {
    std::vector<RelationLeaf> leaves;
    std::vector<RelationLine> lines;
    Formula formula; // the whole relation as set, lines apart by "；"
    // Whether some line is a region: the shading is where all such lines hold.
    bool region() const;
};

// Why a relation cannot be read: a formula's fault, or a part with no relation sign.
struct RelationError {
    ExpressionError expression;
    bool noSign = false; // expression.position: where the part without a sign starts
};

// A relation typed as the textbook writes it: equations and inequalities in x and y
// (=, <, ≤, >, ≥, <=, >=, ≠ and chains 1 < x²+y² ≤ 4), joined by 且/and/∧ and 或/or/∨,
// several lines of a system apart by a new line or ";". The formulas are read by the
// typed formula's reader, with y a variable beside x.
std::variant<Relation, RelationError> readRelation(const QString& text);

} // namespace quillon
