/*
 * Splits words that run several names together into single names, with the numbers that follow
 * functions. separatedWords goes through the tokens once, moves those that need no splitting to a
 * new list and hands the others to separate, which appends their parts in order. The first word
 * that cannot be split ends the pass, and its error is returned in place of the tokens.
 */
#include "func/textbook_words.h"

#include "core/plot/read_number.h"
#include "func/textbook.h"

#include <algorithm>
#include <optional>

namespace quillon {
namespace {

using Kind = Token::Kind;
using Error = ExpressionError::Kind;

bool isLetter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

bool known(const QString& word, const QStringList& names)
{
    return names.contains(word) || findName(word);
}

// The length of the longest name a run may start with.
qsizetype longestName(const QStringList& names)
{
    qsizetype longest = 0;
    for (const NameEntry& entry : languageNames())
        longest = std::max<qsizetype>(longest, qstrlen(entry.name));
    for (const QString& name : names)
        longest = std::max(longest, name.size());
    return longest;
}

// The run of one word, apart; appended to out.
std::optional<ExpressionError> separate(const Token& word, const QStringList& names, std::vector<Token>& out)
{
    const QString& text = word.text;
    const qsizetype longest = longestName(names);
    qsizetype i = 0;
    while (i < text.size()) {
        qsizetype letters = i;
        while (letters < text.size() && isLetter(text[letters]))
            ++letters;
        // The search starts at the greatest length a name can have here and shortens until a name
        // fits: "cost" is tried whole, then as "cos", which leaves "t" for the next round. A name
        // once taken is not given up, even if the rest of the run then fails.
        qsizetype length = std::min(letters - i, longest);
        while (length > 0 && !known(text.mid(i, length), names))
            --length;
        if (length == 0)
            return ExpressionError{Error::UnknownName, word.position + static_cast<int>(i), text.mid(i)};
        const QString name = text.mid(i, length);
        out.push_back({Kind::Name, name, word.position + static_cast<int>(i), 0, false});
        i += length;
        qsizetype digits = i;
        while (digits < text.size() && !isLetter(text[digits]))
            ++digits;
        if (digits == i)
            continue;
        // Looked up among the language's names alone, so a variable found only in names gives null
        // here and is refused its digits just as a constant is.
        const NameEntry* entry = findName(name);
        if (!entry || entry->kind != NameEntry::Kind::Function)
            return ExpressionError{Error::UnknownName, word.position, text};
        const int at = word.position + static_cast<int>(i);
        if (name == QLatin1String("log")) // log2x: the base, as log₂x
            out.push_back({Kind::Operator, QStringLiteral("_"), at, 0, false});
        out.push_back({Kind::Number, {}, at, ReadNumber(text.mid(i, digits - i)), false});
        i = digits;
    }
    return std::nullopt;
}

} // namespace

std::variant<std::vector<Token>, ExpressionError> separatedWords(std::vector<Token> tokens,
                                                                 const QStringList& names)
{
    std::vector<Token> out;
    out.reserve(tokens.size());
    for (Token& token : tokens) {
        // θ comes as "theta", which no run of letters splits.
        const bool word = token.kind == Kind::Name && !token.text.isEmpty() && isLetter(token.text[0]) &&
                          token.text != QLatin1String("theta");
        // The whole word is tried first, so a variable listed with a digit in its name, such as
        // x2, stays one token; separate would refuse the digit.
        if (!word || known(token.text, names)) {
            out.push_back(std::move(token));
            continue;
        }
        if (std::optional<ExpressionError> error = separate(token, names, out))
            return *error;
    }
    return out;
}

} // namespace quillon
