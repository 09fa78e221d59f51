#pragma once

#include "func/expression.h"
#include "func/token.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <map>
#include <optional>
#include <variant>
#include <vector>

namespace quillon {

// The letters a typed function holds as parameters, 1 unless given: a b c d h k m n p q.
// None is a form's variable (x, y, t, θ), nor e or π.
const QStringList& parameterLetters();

// Where a press keeps a parameter's text: "param.a".
QString parameterKey(const QString& letter);
// The letter of such a key; empty for any other key or letter.
QString parameterOfKey(QStringView key);

// A parameter's text as a coefficient field reads it: its value, and the tokens put in the
// formula for its letter, the text's own where it is a formula of numbers (π/3 stays
// π/3, so that the caption and the exact answers keep it), else the number.
struct ParameterValue {
    double value = 1;
    std::vector<Token> tokens;
};
// Nothing for a text that is not a whole number or formula of numbers, or that is not
// finite.
std::optional<ParameterValue> readParameter(const QString& text);

// The values given to a formula's parameters, by letter; the letters not given are 1.
struct FormulaParameters {
    std::map<QString, ParameterValue> given;
};

// The values of the texts given by letter; the first letter whose text cannot be read
// instead.
std::variant<FormulaParameters, QString> readParameters(const std::map<QString, QString>& texts);

// The letters among the tokens, each once, in the order of parameterLetters().
QStringList parametersIn(const std::vector<Token>& tokens);

// The tokens with each given parameter's letter replaced by its value, in parentheses
// where the formula around would read it otherwise ("x + (−1)" is written "x − 1").
std::vector<Token> withParameterValues(const std::vector<Token>& tokens, const FormulaParameters& parameters);

// The parameters a formula's text names (its left side and both formulas of the
// parametric form included); none when its names cannot be read.
QStringList formulaParameters(const QString& text);

} // namespace quillon
