#pragma once

#include "func/expression.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace quillon {

// A formula compiled by the module quillon-formula (muParser).
class FormulaProgram {
public:
    virtual ~FormulaProgram() = default;
    // values[i] = f(variables[i]) for i < count; NaN where the formula fails.
    virtual void evaluate(const double* variables, double* values, std::size_t count) const = 0;
};

// Why the module refused a text: the kind, the place in the text it was given (from 0;
// negative for none) and the token it stopped at.
struct FormulaFault {
    ExpressionError::Kind kind = ExpressionError::Kind::Syntax;
    int at = -1;
    QString token;
};

// The formula language of the module quillon-formula, which its quillonFormulaEngine()
// hands out. Loading it brings muParser and the OpenMP runtime it is built with.
class FormulaEngine {
public:
    virtual ~FormulaEngine() = default;
    // The text in muParser's form, of the one variable and the named constants; nothing,
    // with the fault, when it does not compile.
    virtual std::unique_ptr<FormulaProgram>
    compile(const std::string& source, const std::string& variable,
            const std::vector<std::pair<std::string, double>>& constants, FormulaFault& fault) const = 0;
};

} // namespace quillon
