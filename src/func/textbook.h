#pragma once

#include "func/expression.h"

#include <QString>
#include <QStringList>

#include <variant>
#include <vector>

namespace quillon {

// One token of a formula, in the form muParser reads, with the place (from 0) of the
// character the user typed for it.
struct Token {
    enum class Kind { Number, Name, Operator, Open, Close, Comma };
    Kind kind;
    QString text;    // ASCII: "sin", "x", "*", "<=", "("; empty for a number
    int position = 0;
    double value = 0; // Number
    bool implicit = false; // a "*" the textbook leaves out, or a parenthesis it implies
};

// What a name stands for in the language.
struct NameEntry {
    enum class Kind { Function, Constant };
    const char* name;   // as typed, e.g. "arcsin"
    const char* target; // as muParser knows it, e.g. "asin"
    Kind kind;
    int minArguments = 1;
    int maxArguments = 1; // -1: any number
};

// The functions and constants of the language, aliases included.
const std::vector<NameEntry>& languageNames();
const NameEntry* findName(const QString& name);

// The text as tokens muParser reads, with the textbook forms rewritten: full-width and
// symbol characters, superscripts, implicit products, absolute value bars, √, the
// variable's other names (names[1...]) as its own (names[0]), and every check that
// needs the place a character was typed at (names, characters, parentheses, bars and
// the number of a function's arguments).
std::variant<std::vector<Token>, ExpressionError> textbookTokens(const QString& text,
                                                                 const QStringList& names);

} // namespace quillon
