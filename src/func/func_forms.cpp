/*
 * Deals with formulas typed with an equals sign and with misspelled function names.
 * withoutLeftSide blanks a left side that suits a form. equationIn takes a text that has an equals
 * sign, tries the other forms' left sides through withoutLeftSide and compiles what follows the
 * sign, to tell which form would read it. Both search a plain copy but keep positions valid for
 * the typed text. meantFunction works apart from them and picks a known name close to the one
 * typed.
 */
#include "func/func_forms.h"

#include "func/expression.h"
#include "func/formula_parameters.h"
#include "func/textbook.h"
#include "func/textbook_words.h"
#include "func/typed_tokens.h"

#include <QRegularExpression>

#include <algorithm>
#include <numeric>

namespace quillon {
namespace {

QString plainText(const QString& text)
{
    // Puts one character in place of one, so a position found in the plain text is the same
    // position in the typed text.
    QString plain = text;
    for (QChar& c : plain)
        c = plainCharacter(c);
    return plain;
}

// The left sides of a form's formula: the side alone or any one letter of the variable.
QRegularExpression leftSide(const QString& side, const QString& variable)
{
    // Both arguments enter the pattern unescaped, which lets equationIn pass (?:x|y) as a side.
    // For y and x the pattern takes y as well as f(x).
    const QString sides = side == QLatin1String("r") ? QStringLiteral("(?:r|\u03c1)") : side;
    const QString variables =
        variable == QStringLiteral("\u03b8") ? QStringLiteral("(?:\u03b8|t|theta)") : variable;
    return QRegularExpression(QStringLiteral("^\\s*(?:%1|[A-Za-z]\\s*\\(\\s*%2\\s*\\))\\s*").arg(sides, variables));
}

// Where the first "=" outside every group and before a domain's comma stands, that is
// no comparison's (<=, ==); -1 when there is none.
qsizetype equalSign(const QString& plain)
{
    int depth = 0;
    for (qsizetype i = 0; i < plain.size(); ++i) {
        const QChar c = plain[i];
        if (c == u'(' || c == u'[' || c == u'{')
            ++depth;
        else if (c == u')' || c == u']' || c == u'}')
            --depth;
        else if (depth == 0 && (c == u',' || c == u';'))
            return -1;
        // Looks at both neighbours, so neither sign of == counts, nor the one in <=.
        const bool compares = (i > 0 && QStringLiteral("<>!=").contains(plain[i - 1])) ||
                              (i + 1 < plain.size() && plain[i + 1] == u'=');
        if (depth == 0 && c == u'=' && !compares)
            return i;
    }
    return -1;
}

// With the parameters' letters, which a typed function reads as 1 unless given.
bool reads(const QString& text, const QStringList& names)
{
    const FormulaParameters none;
    return std::holds_alternative<Expression>(Expression::compile(text, names, 0, &none));
}

// Whether the text names both x and y.
bool namesXAndY(const QString& text)
{
    const QStringList names = {QStringLiteral("x"), QStringLiteral("y")};
    auto typed = typedTokens(text);
    if (!std::holds_alternative<std::vector<Token>>(typed))
        return false;
    auto words = separatedWords(std::move(std::get<std::vector<Token>>(typed)), names);
    if (!std::holds_alternative<std::vector<Token>>(words))
        return false;
    const std::vector<Token>& tokens = std::get<std::vector<Token>>(words);
    return std::all_of(names.begin(), names.end(), [&tokens](const QString& name) {
        return std::any_of(tokens.begin(), tokens.end(),
                           [&name](const Token& t) { return t.kind == Token::Kind::Name && t.text == name; });
    });
}

int editDistance(const QString& a, const QString& b)
{
    std::vector<int> row(static_cast<std::size_t>(b.size()) + 1);
    std::iota(row.begin(), row.end(), 0);
    for (qsizetype i = 1; i <= a.size(); ++i) {
        // A single row serves for the whole table: diagonal keeps the entry above and to the left,
        // which row[at - 1] has already overwritten. sen and sin are 1 apart.
        int diagonal = row[0];
        row[0] = static_cast<int>(i);
        for (qsizetype j = 1; j <= b.size(); ++j) {
            const auto at = static_cast<std::size_t>(j);
            const int above = row[at];
            row[at] = std::min({row[at] + 1, row[at - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row.back();
}

} // namespace

QString withoutLeftSide(QString text, const QString& side, const QString& variable)
{
    const QRegularExpressionMatch match = leftSide(side, variable).match(plainText(text));
    if (!match.hasMatch())
        return text;
    // Spaces replace the left side so that what follows keeps its position: y=x^2 becomes two
    // spaces and x^2. In y==2 the second sign makes it a comparison, and the text stays as typed.
    const qsizetype end = match.capturedLength();
    if (end < text.size() && plainCharacter(text[end]) == u'=' &&
        (end + 1 >= text.size() || plainCharacter(text[end + 1]) != u'='))
        text.replace(0, end + 1, QString(end + 1, QLatin1Char(' ')));
    return text;
}

std::optional<FormMismatch> equationIn(const QString& text, int offset, FuncForm form)
{
    const QString plain = plainText(text);
    const qsizetype at = equalSign(plain);
    if (at < 0)
        return std::nullopt;
    // left keeps its equals sign because withoutLeftSide blanks a side only together with the
    // sign; if only spaces remain, the side fits.
    const QString left = plain.left(at + 1);
    const QString right = text.mid(at + 1);
    struct Candidate {
        FuncForm form;
        const char* side;
        const char* variable;
        QStringList names;
    };
    // The order decides where a side fits two forms: f(t) suits polar and parametric, and polar is
    // tried first. With Graph as the form and offset 0, x=y^2 gives Inverse at position 2, counted
    // from 1.
    const Candidate candidates[] = {
        {FuncForm::Polar, "r", "\u03b8", {QStringLiteral("theta"), QStringLiteral("t")}},
        {FuncForm::Graph, "y", "x", {QStringLiteral("x")}},
        {FuncForm::Inverse, "x", "y", {QStringLiteral("y")}},
        {FuncForm::Parametric, "(?:x|y)", "t", {QStringLiteral("t")}},
    };
    using Kind = FormMismatch::Kind;
    const int position = offset + static_cast<int>(at) + 1;
    for (const Candidate& c : candidates) {
        const bool sideFits = withoutLeftSide(left, QString::fromUtf8(c.side), QString::fromUtf8(c.variable))
                                  .trimmed()
                                  .isEmpty();
        if (c.form != form && sideFits && reads(right, c.names))
            return FormMismatch{Kind::OtherForm, c.form, position};
    }
    // A plus joins the two sides so that they can be read as one text: x^2+y^2=4 is searched as
    // x^2+y^2+4.
    if (namesXAndY(plain.left(at) + QLatin1Char('+') + plain.mid(at + 1)))
        return FormMismatch{Kind::EquationInXY, form, position};
    return FormMismatch{Kind::Equation, form, position};
}

QString meantFunction(const QString& name, const QString& variable)
{
    QString word = name.toLower();
    // senx: the variable run into the name
    if (word.size() > 2 && word.endsWith(variable))
        word.chop(variable.size());
    if (word.size() < 2)
        return {};
    // tg is two edits from tan, and ctg two from cot, too many for the search below, which allows
    // words under five letters only one.
    static const std::pair<const char*, const char*> aliases[] = {
        {"tg", "tan"}, {"ctg", "cot"}, {"arctg", "arctan"}};
    for (const auto& [alias, meant] : aliases) {
        if (word == QLatin1String(alias))
            return QLatin1String(meant);
    }
    const char* best = nullptr;
    // The bound is exclusive: two edits from five letters on, otherwise one. Each closer name
    // lowers it, so on a tie the earlier entry of languageNames() stays.
    int closest = word.size() >= 5 ? 3 : 2;
    for (const NameEntry& entry : languageNames()) {
        if (entry.kind != NameEntry::Kind::Function || entry.minArguments != 1 || entry.maxArguments == -1)
            continue;
        const int d = editDistance(word, QLatin1String(entry.name));
        if (d < closest) {
            closest = d;
            best = entry.name;
        }
    }
    return best ? QString::fromLatin1(best) : QString();
}

} // namespace quillon
