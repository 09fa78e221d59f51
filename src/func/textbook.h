#pragma once

#include "func/expression.h"
#include "func/token.h"

#include <QString>
#include <QStringList>

#include <variant>
#include <vector>

namespace quillon {

struct FormulaParameters;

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

// A formula read two ways. `written` is the formula as the textbook writes it, with the
// signs it leaves out put in (implicit products, the parentheses of sin x, "abs" for bars,
// "floor" for [x], "sqrt" and "cbrt" for √ and ∛, a function's power moved after its
// call, marked implicit: sin²x is sin(x)^2) and its own signs kept: "{" pieces "}" of a
// value "," and a condition each, apart by ";"; a domain after a "," at the top (x²（x≥0）
// comes as x^2 "," x>=0, the comma implicit); "°" after a value. `plain` is the same
// formula in the language muParser reads, every textbook sign spelt out: pieces and
// domains as if(condition, value, nan), 60° as (60*pi/180), x^(p/q) with q odd as the
// real root root(x, q)^p (cbrt(x)^p for q = 3), and a chain 0<=x<1 as 0<=x&&x<1. Names
// in `plain` are those of languageNames() by their targets, the variable's own name,
// root and nan.
struct TextbookReading {
    std::vector<Token> written;
    std::vector<Token> plain;
};

// The text read, with every check that needs the place a character was typed at (names,
// characters, parentheses, bars, pieces and the number of a function's arguments); the
// variable's other names (names[1...]) read as its own (names[0]). With parameters, the
// parameters' letters are names too: those given written as their values, the others as
// themselves, and 1 in the plain form; an unknown name is refused as without them.
std::variant<TextbookReading, ExpressionError> readTextbook(const QString& text, const QStringList& names,
                                                            const FormulaParameters* parameters = nullptr);

// The plain form alone: the tokens muParser reads.
std::variant<std::vector<Token>, ExpressionError> textbookTokens(const QString& text,
                                                                 const QStringList& names);

// Whether the token is one of the comparisons < > <= >= == !=.
bool isComparison(const Token& token);

// The plain form of a formula as written (see TextbookReading).
std::vector<Token> plainTokens(const std::vector<Token>& written);

} // namespace quillon
