#pragma once

#include <QString>

namespace quillon {

// One token of a formula, with the place (from 0) of the character the user typed for it.
// Read as written, a token may be a textbook sign ("{", ";", "°", "[") that the plain
// form spells out; in the plain form every token is one muParser reads.
struct Token {
    enum class Kind { Number, Name, Operator, Open, Close, Comma };
    Kind kind;
    QString text;    // ASCII: "sin", "x", "*", "<=", "("; empty for a number
    int position = 0;
    double value = 0; // Number
    bool implicit = false; // a sign the textbook leaves out, or one the reader moved
};

} // namespace quillon
