// The plain form of a formula as the textbook writes it: its own signs spelt out in the
// language muParser reads.
#include "func/textbook.h"

#include <QStringList>

#include <cmath>
#include <numeric>
#include <optional>
#include <utility>

namespace quillon {
namespace {

using Kind = Token::Kind;
using Range = std::pair<std::size_t, std::size_t>;

// The position passed in is that of a written token, so a token made here still points at a place
// in the typed text.
Token made(Kind kind, const char* text, int at, double value = 0)
{
    return {kind, QString::fromUtf8(text), at, value, true};
}

bool is(const Token& token, Kind kind, const char* text)
{
    return token.kind == kind && token.text == QString::fromUtf8(text);
}

// The close that matches the open at `open`.
std::size_t matching(const std::vector<Token>& tokens, std::size_t open)
{
    // Every kind of opening counts alike, whatever its shape. An open without a close gives
    // tokens.size(), one past the last valid index.
    int depth = 0;
    for (std::size_t i = open; i < tokens.size(); ++i) {
        depth += tokens[i].kind == Kind::Open ? 1 : tokens[i].kind == Kind::Close ? -1 : 0;
        if (depth == 0)
            return i;
    }
    return tokens.size();
}

// tokens[from, to) apart at the separators outside every group.
std::vector<Range> parts(const std::vector<Token>& tokens, std::size_t from, std::size_t to, const char* separator)
{
    // There is at least one range, even an empty one, and no range holds its separator. x^2, x>=0
    // has its comma at 3 and gives [0, 3) and [4, 7).
    std::vector<Range> list;
    std::size_t start = from;
    for (std::size_t i = from; i < to; ++i) {
        // Jumping to the close keeps the commas of a call or of a nested brace from splitting the
        // part around it.
        if (tokens[i].kind == Kind::Open)
            i = matching(tokens, i);
        else if (is(tokens[i], Kind::Comma, separator)) {
            list.emplace_back(start, i);
            start = i + 1;
        }
    }
    list.emplace_back(start, to);
    return list;
}

void structure(const std::vector<Token>& in, std::size_t from, std::size_t to, std::vector<Token>& out);

// if(condition, value, rest): the value only where the condition holds, else the rest.
void chosen(const std::vector<Token>& in, Range value, Range condition, std::vector<Token>& out)
{
    // An empty condition has no token of its own to take a position from, so the value's is used.
    const int at = in[condition.first == condition.second ? value.first : condition.first].position;
    out.push_back(made(Kind::Name, "if", at));
    out.push_back(made(Kind::Open, "(", at));
    structure(in, condition.first, condition.second, out);
    out.push_back(made(Kind::Comma, ",", at));
    structure(in, value.first, value.second, out);
    // The call is left open here: the caller must write the rest and the closing parenthesis.
    out.push_back(made(Kind::Comma, ",", at));
}

// {v₁, c₁; v₂, c₂; …}: the first value whose condition holds; a last piece without a
// condition holds everywhere else, and where none holds there is no value.
void pieces(const std::vector<Token>& in, std::size_t from, std::size_t to, int at, std::vector<Token>& out)
{
    // The outer parentheses make the whole choice one operand, so a power or a degree sign after
    // the brace applies to all of it.
    out.push_back(made(Kind::Open, "(", at));
    std::size_t calls = 0;
    bool otherwise = false;
    // Each piece with a condition nests in the rest of the one before: {a, c; b, d} becomes (if(c,
    // a, if(d, b, nan))), with calls at 2 and so two closes before the outer one.
    for (const Range& piece : parts(in, from, to, ";")) {
        const std::vector<Range> sides = parts(in, piece.first, piece.second, ",");
        if (sides.size() == 1) {
            structure(in, piece.first, piece.second, out);
            otherwise = true;
            break;
        }
        chosen(in, sides[0], sides[1], out);
        ++calls;
    }
    if (!otherwise)
        out.push_back(made(Kind::Name, "nan", at));
    for (; calls > 0; --calls)
        out.push_back(made(Kind::Close, ")", at));
    out.push_back(made(Kind::Close, ")", at));
}

// Calls itself through pieces() and chosen(), so braces inside a value or a condition are spelt
// out too. Tokens outside braces are copied unchanged, other parentheses included.
void structure(const std::vector<Token>& in, std::size_t from, std::size_t to, std::vector<Token>& out)
{
    for (std::size_t i = from; i < to; ++i) {
        if (is(in[i], Kind::Open, "{")) {
            const std::size_t close = matching(in, i);
            pieces(in, i + 1, close, in[i].position, out);
            i = close;
        } else {
            out.push_back(in[i]);
        }
    }
}

// Where the operand that ends the tokens starts: a number, a name, or a group with the
// function that calls it.
std::size_t operandStart(const std::vector<Token>& tokens)
{
    if (tokens.empty())
        return 0;
    std::size_t i = tokens.size() - 1;
    if (tokens[i].kind != Kind::Close)
        return i;
    for (int depth = 0;; --i) {
        depth += tokens[i].kind == Kind::Close ? 1 : tokens[i].kind == Kind::Open ? -1 : 0;
        if (depth == 0 || i == 0)
            break;
    }
    // The name before the parenthesis belongs to the operand: for 2*sin(x) the result is the index
    // of sin, 2, and not that of its parenthesis, 3.
    return i > 0 && tokens[i - 1].kind == Kind::Name ? i - 1 : i;
}

bool isWhole(double value)
{
    // The bound keeps the later casts to long long exact.
    return std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 1e9;
}

// ^(p/q), ^(−p/q) at tokens[at]: p and q whole, q > 0; its end, p and q, or none.
struct Ratio {
    std::size_t end;
    long long p;
    long long q;
};
std::optional<Ratio> ratioAt(const std::vector<Token>& t, std::size_t at)
{
    std::size_t i = at + 1;
    // Moves i on only when the token fits, so an optional sign can be tried without losing the
    // place; a null text accepts any token of the kind.
    const auto take = [&](Kind kind, const char* text) {
        const bool ok = i < t.size() && (text ? is(t[i], kind, text) : t[i].kind == kind);
        i += ok ? 1 : 0;
        return ok;
    };
    if (!take(Kind::Open, "("))
        return std::nullopt;
    const bool negative = take(Kind::Operator, "-");
    const std::size_t p = i;
    if (!take(Kind::Number, nullptr) || !take(Kind::Operator, "/"))
        return std::nullopt;
    const std::size_t q = i;
    if (!take(Kind::Number, nullptr) || !take(Kind::Close, ")") || !isWhole(t[p].value) || !isWhole(t[q].value) ||
        t[q].value <= 0 || (i < t.size() && is(t[i], Kind::Operator, "^"))) // x^(1/3)^2 is x^(1/9)
        return std::nullopt;
    const auto numerator = static_cast<long long>(t[p].value), denominator = static_cast<long long>(t[q].value);
    // Reduced before spelt() tests whether q is odd, so x^(2/6) counts as 1/3 and becomes cbrt(x).
    // The divisor is never 0, as q is above 0.
    const long long g = std::gcd(numerator, denominator);
    return Ratio{i, (negative ? -numerator : numerator) / g, denominator / g};
}

// 60° as (60*pi/180); x^(p/q) with q odd as root(x, q)^p, the real root (cbrt(x)^p for
// q = 3).
std::vector<Token> spelt(const std::vector<Token>& in)
{
    std::vector<Token> out;
    for (std::size_t i = 0; i < in.size(); ++i) {
        const Token& t = in[i];
        const int at = t.position;
        if (is(t, Kind::Operator, "\u00b0")) {
            // The operand is looked up in out, where earlier signs are already spelt out, so one
            // that was itself rewritten is still found as a whole group.
            out.insert(out.begin() + static_cast<std::ptrdiff_t>(operandStart(out)), made(Kind::Open, "(", at));
            for (const Token& part : {made(Kind::Operator, "*", at), made(Kind::Name, "pi", at),
                                      made(Kind::Operator, "/", at), made(Kind::Number, "", at, 180),
                                      made(Kind::Close, ")", at)})
                out.push_back(part);
            continue;
        }
        const std::optional<Ratio> ratio = is(t, Kind::Operator, "^") ? ratioAt(in, i) : std::nullopt;
        // An even q has no real root for a negative base, and q = 1 is an ordinary whole power;
        // both keep their ^, and the exponent's tokens are copied by the next rounds.
        if (!ratio || ratio->q % 2 == 0 || ratio->q == 1) {
            out.push_back(t);
            continue;
        }
        // The cube root by the language's own name, which every reader of it knows.
        const bool cube = ratio->q == 3;
        const auto start = out.begin() + static_cast<std::ptrdiff_t>(operandStart(out));
        // The inner insert returns the place of the new parenthesis, and the name goes in before
        // it; start itself is no longer valid by then. x^(2/3) becomes cbrt(x)^(2), and -x^(1/3)
        // becomes -cbrt(x), since only the x is the operand.
        out.insert(out.insert(start, made(Kind::Open, "(", at)), made(Kind::Name, cube ? "cbrt" : "root", at));
        if (!cube) {
            out.push_back(made(Kind::Comma, ",", at));
            out.push_back(made(Kind::Number, "", at, double(ratio->q)));
        }
        out.push_back(made(Kind::Close, ")", at));
        if (ratio->p != 1) {
            out.push_back(made(Kind::Operator, "^", at));
            out.push_back(made(Kind::Open, "(", at));
            out.push_back(made(Kind::Number, "", at, double(ratio->p)));
            out.push_back(made(Kind::Close, ")", at));
        }
        // One short of the end, because the loop adds the last step.
        i = ratio->end - 1;
    }
    return out;
}

// One level of a part from tokens[i], copied to out, its chains of comparisons
// (0 <= x < 1) as conditions joined by &&; where it stops.
std::size_t level(const std::vector<Token>& in, std::size_t i, std::vector<Token>& out)
{
    const std::size_t start = out.size();
    // Indexes into out, not in: the two drift apart once a chain inside a group has grown.
    std::vector<std::size_t> comparisons;
    while (i < in.size()) {
        const Token& t = in[i];
        if (t.kind == Kind::Close || t.kind == Kind::Comma || is(t, Kind::Operator, "&&") ||
            is(t, Kind::Operator, "?") || is(t, Kind::Operator, ":"))
            break;
        // Each argument in the group is a level of its own, so its comparisons never join a chain
        // outside it. The separator that stopped the inner level is copied here, which also keeps
        // the loop moving.
        if (t.kind == Kind::Open) {
            out.push_back(in[i++]);
            while (i < in.size() && in[i].kind != Kind::Close) {
                i = level(in, i, out);
                if (i < in.size() && in[i].kind != Kind::Close)
                    out.push_back(in[i++]);
            }
            if (i < in.size())
                out.push_back(in[i++]);
            continue;
        }
        if (isComparison(t))
            comparisons.push_back(out.size());
        out.push_back(in[i++]);
    }
    if (comparisons.size() < 2)
        return i;
    // Built apart because out is still being read. For 0<=x<1 the comparisons stand at 1 and 3:
    // the chain starts as 0<=x, then takes && and the tokens from 2 to the end, x<1. The middle
    // operand is therefore written twice.
    std::vector<Token> chain(out.begin() + static_cast<std::ptrdiff_t>(start), out.begin() + static_cast<std::ptrdiff_t>(comparisons[1]));
    for (std::size_t c = 1; c < comparisons.size(); ++c) {
        const std::size_t operand = comparisons[c - 1] + 1;
        const std::size_t end = c + 1 < comparisons.size() ? comparisons[c + 1] : out.size();
        chain.push_back(made(Kind::Operator, "&&", out[comparisons[c]].position));
        chain.insert(chain.end(), out.begin() + static_cast<std::ptrdiff_t>(operand),
                     out.begin() + static_cast<std::ptrdiff_t>(end));
    }
    out.resize(start);
    out.insert(out.end(), chain.begin(), chain.end());
    return i;
}

} // namespace

bool isComparison(const Token& token)
{
    static const QStringList comparisons = {"<", ">", "<=", ">=", "==", "!="};
    return token.kind == Kind::Operator && comparisons.contains(token.text);
}

// Works in three passes: braces and the domain become if calls, then degrees and odd roots are
// spelt out, then chains of comparisons are split. The chains come last, so an operand they repeat
// is already in its plain form.
std::vector<Token> plainTokens(const std::vector<Token>& written)
{
    std::vector<Token> structured;
    const std::vector<Range> sides = parts(written, 0, written.size(), ",");
    // A comma at the top can only split off a domain here, as those of calls and pieces lie inside
    // groups. The condition must not be empty, since its first token gives the position of nan and
    // of the close that chosen() left out.
    if (sides.size() == 2) { // the domain
        chosen(written, sides[0], sides[1], structured);
        structured.push_back(made(Kind::Name, "nan", written[sides[1].first].position));
        structured.push_back(made(Kind::Close, ")", written[sides[1].first].position));
    } else {
        structure(written, 0, written.size(), structured);
    }
    const std::vector<Token> roots = spelt(structured);
    std::vector<Token> out;
    // level() stops at a separator without copying it; copying it here is what lets the loop go
    // on.
    for (std::size_t i = 0; i < roots.size();) {
        i = level(roots, i, out);
        if (i < roots.size())
            out.push_back(roots[i++]);
    }
    return out;
}

} // namespace quillon
