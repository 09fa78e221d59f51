/*
 * Turns the texts given for a formula's parameter letters into values and writes those values into
 * the formula's tokens. readParameters hands each text to readParameter, which yields a number and
 * the tokens that write it; withParameterValues then puts these in place of the letter's Name
 * token. Each letter must already be a token of its own, as typedTokens followed by separatedWords
 * leaves it. parametersIn and formulaParameters tell which letters a formula uses.
 */
#include "func/formula_parameters.h"

#include "core/plot/field_reading.h"
#include "core/plot/read_number.h"
#include "core/view/field_slider.h"
#include "func/textbook.h"
#include "func/textbook_words.h"
#include "func/typed_tokens.h"

#include <algorithm>
#include <cmath>

namespace quillon {
namespace {

using Kind = Token::Kind;

// The sliders and the sessions name a parameter by the same key.
const QLatin1String KeyPrefix(ParameterKeyPrefix);

bool isOperator(const Token* t, std::initializer_list<const char*> texts)
{
    return t && t->kind == Kind::Operator &&
           std::any_of(texts.begin(), texts.end(), [t](const char* text) { return t->text == QLatin1String(text); });
}

// Whether the token ends a value, so that a sign after it is a binary operator.
bool endsValue(const Token* t)
{
    if (!t)
        return false;
    // A name that findName does not know is taken for a variable or parameter and ends a value as
    // a constant does; a known function's name does not, since its argument is still to come.
    const NameEntry* named = t->kind == Kind::Name ? findName(t->text) : nullptr;
    return t->kind == Kind::Number || t->kind == Kind::Close ||
           (t->kind == Kind::Name && (!named || named->kind == NameEntry::Kind::Constant)) ||
           isOperator(t, {"\u00b0"});
}

// Whether the tokens hold a sum or difference outside their groups, past the first token.
bool sumAtTop(const std::vector<Token>& tokens)
{
    // The first token is passed over because a sign there belongs to the term: −2 holds no sum,
    // −2+π does, and 3(1+π) does not, its plus being at depth 1.
    int depth = 0;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        depth += tokens[i].kind == Kind::Open ? 1 : tokens[i].kind == Kind::Close ? -1 : 0;
        if (i > 0 && depth == 0 && isOperator(&tokens[i], {"+", "-"}))
            return true;
    }
    return false;
}

// The number as the tokens a formula writes it with: a sign and its size.
std::vector<Token> numberTokens(double value)
{
    // The sign becomes a token of its own, where withParameterValues looks for it; signbit keeps
    // it for −0 too.
    std::vector<Token> tokens;
    if (std::signbit(value))
        tokens.push_back({Kind::Operator, QStringLiteral("-"), 0, 0, false});
    tokens.push_back({Kind::Number, {}, 0, std::fabs(value), false});
    return tokens;
}

} // namespace

const QStringList& parameterLetters()
{
    static const QStringList letters = {"a", "b", "c", "d", "h", "k", "m", "n", "p", "q"};
    return letters;
}

QString parameterKey(const QString& letter)
{
    return QString(KeyPrefix) + letter;
}

QString parameterOfKey(QStringView key)
{
    if (!key.startsWith(KeyPrefix))
        return {};
    const QString letter = key.mid(KeyPrefix.size()).toString();
    return parameterLetters().contains(letter) ? letter : QString();
}

std::optional<ParameterValue> readParameter(const QString& text)
{
    const FieldReading reading = readField(text, false);
    if (!reading.whole || !std::isfinite(reading.value))
        return std::nullopt;
    ParameterValue parameter{reading.value, numberTokens(reading.value)};
    if (text.trimmed().isEmpty() || IsWholeNumber(text))
        return parameter;
    // A formula of numbers goes in as typed where the formula language reads it alike.
    const auto constant = Expression::constant(text);
    auto typed = typedTokens(text);
    if (!std::holds_alternative<Expression>(constant) || !std::holds_alternative<std::vector<Token>>(typed))
        return parameter;
    const double value = std::get<Expression>(constant)(0);
    // The two readings must agree before the typed tokens replace the number: within 1e-12 up to
    // size 1 and in proportion beyond, so 1e-9 at 1000. The negated <= turns down NaN as well.
    if (!(std::fabs(value - reading.value) <= 1e-12 * std::max(1.0, std::fabs(reading.value))))
        return parameter;
    auto words = separatedWords(std::move(std::get<std::vector<Token>>(typed)), {});
    if (auto* tokens = std::get_if<std::vector<Token>>(&words))
        parameter.tokens = std::move(*tokens);
    return parameter;
}

std::variant<FormulaParameters, QString> readParameters(const std::map<QString, QString>& texts)
{
    FormulaParameters parameters;
    // The map runs in the order of its keys, so of several unreadable texts the one with the
    // lowest key is reported.
    for (const auto& [letter, text] : texts) {
        std::optional<ParameterValue> value = readParameter(text);
        if (!value)
            return letter;
        parameters.given[letter] = std::move(*value);
    }
    return parameters;
}

QStringList parametersIn(const std::vector<Token>& tokens)
{
    QStringList used;
    for (const QString& letter : parameterLetters()) {
        if (std::any_of(tokens.begin(), tokens.end(),
                        [&letter](const Token& t) { return t.kind == Kind::Name && t.text == letter; }))
            used << letter;
    }
    return used;
}

std::vector<Token> withParameterValues(const std::vector<Token>& tokens, const FormulaParameters& parameters)
{
    std::vector<Token> out;
    out.reserve(tokens.size());
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const Token& t = tokens[i];
        const auto given = t.kind == Kind::Name ? parameters.given.find(t.text) : parameters.given.end();
        if (given == parameters.given.end()) {
            out.push_back(t);
            continue;
        }
        // A copy, since its positions and perhaps its sign change below. Each token takes the
        // letter's place in the formula. The value must hold at least one token, because front()
        // is read.
        std::vector<Token> value = given->second.tokens;
        for (Token& v : value)
            v.position = t.position;
        // before is the last token written, so a value just put in for another letter counts;
        // after is still the formula's own. before points into out and holds only until the next
        // push.
        const Token* before = out.empty() ? nullptr : &out.back();
        const Token* after = i + 1 < tokens.size() ? &tokens[i + 1] : nullptr;
        const bool opens = !before || before->kind == Kind::Open || before->kind == Kind::Comma;
        // The sign joins two terms only where a value ends before it, as in x+a. In (−a) it is a
        // leading sign, and −3 goes in as −(−3).
        const bool binarySign = isOperator(before, {"+", "-"}) && out.size() > 1 && endsValue(&out[out.size() - 2]);
        const bool raised = isOperator(after, {"^", "\u00b0"});
        const bool signedValue = isOperator(&value.front(), {"-"});
        const bool closes = !after || after->kind == Kind::Close || after->kind == Kind::Comma ||
                            isOperator(after, {"+", "-", "<", ">", "<=", ">=", "==", "!="});
        // A lone number after a number is kept apart: 2a is 2(3), not 23.
        bool bare = value.size() == 1 && !(before && before->kind == Kind::Number && value.front().kind == Kind::Number);
        // A product without signs (2π, √2) stands where a factor does.
        const bool product = std::none_of(value.begin(), value.end(), [](const Token& v) { return v.kind == Kind::Operator; });
        // With 2π for a, x*a can take it bare, but x/a has to become x/(2π) and 3a becomes 3(2π).
        if (product && value.size() > 1 && !raised && !isOperator(before, {"^", "/"})) {
            bare = !(before && before->kind == Kind::Number && value.front().kind == Kind::Number);
        } else if (value.size() > 1 && !raised && !sumAtTop(value)) {
            // The value's sign may merge with the one before it when the whole value is one term
            // there: −π/2 turns x+a into x−π/2, but x+ax into x+(−π/2)x. A sign and a single
            // number merge even before a factor: −2 turns x+ax into x−2x.
            const bool single = value.size() == 2 || closes; // a sign and a number, or a whole term
            if (signedValue && binarySign && single) { // x + (−1) is x − 1
                Token& sign = out.back();
                sign.text = sign.text == QLatin1String("+") ? QStringLiteral("-") : QStringLiteral("+");
                value.erase(value.begin());
                bare = true;
            } else if (signedValue) {
                bare = opens && single;
            } else {
                bare = (opens || binarySign) && closes;
            }
        }
        // 1·x is x, −1·sin x is −sin x.
        const bool factorAfter = after && (after->kind == Kind::Open || after->kind == Kind::Name);
        // The 1 can go only where a factor follows at once; in x+a it is the whole term and stays.
        // For −1 the sign remains in value, for a plain 1 nothing does.
        if (bare && factorAfter && value.back().kind == Kind::Number && value.back().value == 1 &&
            !(before && before->kind == Kind::Number))
            value.pop_back();
        if (!bare)
            out.push_back({Kind::Open, QStringLiteral("("), t.position, 0, false});
        out.insert(out.end(), value.begin(), value.end());
        if (!bare)
            out.push_back({Kind::Close, QStringLiteral(")"), t.position, 0, false});
    }
    return out;
}

QStringList formulaParameters(const QString& text)
{
    auto typed = typedTokens(text);
    if (!std::holds_alternative<std::vector<Token>>(typed))
        return {};
    // The form is not known here, so the names of all forms go in beside the parameters' letters;
    // parametersIn drops them again.
    QStringList names = {"x", "y", "t", "theta", "r"};
    names << parameterLetters();
    auto words = separatedWords(std::move(std::get<std::vector<Token>>(typed)), names);
    if (const auto* tokens = std::get_if<std::vector<Token>>(&words))
        return parametersIn(*tokens);
    return {};
}

} // namespace quillon
