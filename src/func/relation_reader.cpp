/*
 * Turns typed equations and inequalities into a Relation by splitting the text into lines, each
 * line into alternatives and each alternative into parts, then parsing every part into a tree. The
 * comparisons found there go into one flat list of leaves shared by all lines, and a line's logic
 * refers to them by index. Parts carry their offset through the nested splits, so that a missing
 * sign can be reported at its place in the whole text. The first error ends the reading and the
 * half-built relation is dropped.
 */
#include "func/relation_reader.h"

#include "func/expression_formula.h"
#include "func/textbook.h"
#include "func/typed_tokens.h"

#include <utility>

namespace quillon {
namespace {

using Op = RelationNode::Op;

// A part of the text and where it starts in the text as typed.
struct Part {
    QString text;
    int offset;
};

bool isAsciiLetter(QChar c)
{
    const QChar p = plainCharacter(c);
    return (p >= u'a' && p <= u'z') || (p >= u'A' && p <= u'Z');
}

// The length of the separator at i: one of the signs, or a word apart from letters.
int separatorAt(const QString& text, qsizetype i, const QStringList& signs, const QStringList& words)
{
    for (const QString& sign : signs) {
        if (text.mid(i, sign.size()) == sign)
            return static_cast<int>(sign.size());
    }
    for (const QString& word : words) {
        const qsizetype end = i + word.size();
        // The letter test on both sides keeps "or" inside "floor" from splitting it, while the one
        // in "x=1 or y=2" separates. Near the end of the text mid returns a shorter string, which
        // cannot match.
        if (text.mid(i, word.size()).compare(word, Qt::CaseInsensitive) == 0 &&
            (i == 0 || !isAsciiLetter(text[i - 1])) && (end >= text.size() || !isAsciiLetter(text[end])))
            return static_cast<int>(word.size());
    }
    return 0;
}

// The parts between the separators that stand outside brackets and braces.
std::vector<Part> split(const Part& whole, const QStringList& signs, const QStringList& words)
{
    std::vector<Part> parts;
    int depth = 0;
    qsizetype start = 0;
    const QString& t = whole.text;
    for (qsizetype i = 0; i < t.size();) {
        const QChar c = plainCharacter(t[i]);
        depth += (c == u'(' || c == u'[' || c == u'{') ? 1 : (c == u')' || c == u']' || c == u'}') ? -1 : 0;
        // A surplus closing bracket takes the depth below 0, and separators still count there;
        // only an open bracket hides them.
        const int length = depth <= 0 ? separatorAt(t, i, signs, words) : 0;
        if (length == 0) {
            ++i;
            continue;
        }
        parts.push_back({t.mid(start, i - start), whole.offset + static_cast<int>(start)});
        i += length;
        start = i;
    }
    // The rest is added even when it is empty, so the result has at least one part, and two
    // separators in a row leave an empty part between them.
    parts.push_back({t.mid(start), whole.offset + static_cast<int>(start)});
    return parts;
}

// The reader takes y for x; the character typed at a name's place says which it was.
void nameVariables(std::vector<Token>& tokens, const QString& text)
{
    // Positions are looked up in the very text the tokens were read from, a part and not the whole
    // relation. This has to happen before the tree is built, or both variables would become x.
    for (Token& t : tokens) {
        if (t.kind == Token::Kind::Name && t.text == QLatin1String("x") && t.position >= 0 &&
            t.position < text.size() && plainCharacter(text[t.position]).toLower() == u'y')
            t.text = QStringLiteral("y");
    }
}

class LineReader {
public:
    explicit LineReader(Relation& relation) : relation_(relation) {}

    // One line: alternatives apart by 或, each of parts apart by 且.
    std::optional<RelationError> read(const Part& line, RelationLine& out)
    {
        // The logic has the same two levels for every line, Any over All over leaves, even when
        // there is a single comparison and no joining word.
        out.logic.kind = RelationLogic::Kind::Any;
        const std::vector<Part> alternatives = split(line, {QStringLiteral("或"), QStringLiteral("∨")}, {QStringLiteral("or")});
        for (std::size_t a = 0; a < alternatives.size(); ++a) {
            RelationLogic all{RelationLogic::Kind::All, 0, {}};
            const std::vector<Part> parts = split(alternatives[a], {QStringLiteral("且"), QStringLiteral("∧")}, {QStringLiteral("and")});
            for (std::size_t p = 0; p < parts.size(); ++p) {
                Formula shown;
                if (std::optional<RelationError> error = part(parts[p], all, shown, out.curve))
                    return error;
                if (p > 0)
                    out.formula.add(QStringLiteral(" 且 "));
                out.formula.add(shown);
            }
            if (a + 1 < alternatives.size())
                out.formula.add(QStringLiteral(" 或 "));
            out.logic.parts.push_back(std::move(all));
        }
        return std::nullopt;
    }

private:
    std::optional<RelationError> part(const Part& p, RelationLogic& all, Formula& shown, bool& curve)
    {
        static const QStringList names = {QStringLiteral("x"), QStringLiteral("y")};
        // The formula language's own checks, each fault at its place in the whole text.
        auto compiled = Expression::compile(p.text, names, p.offset);
        if (auto* error = std::get_if<ExpressionError>(&compiled))
            return RelationError{*error};
        auto read = readTextbook(p.text, names);
        if (auto* error = std::get_if<ExpressionError>(&read))
            return RelationError{*error};
        TextbookReading& reading = std::get<TextbookReading>(read);
        nameVariables(reading.written, p.text);
        nameVariables(reading.plain, p.text);
        // The tree comes from the plain tokens, while the formula to show is set from the written
        // ones.
        std::optional<RelationTree> tree = RelationTree::fromTokens(reading.plain);
        // Positions in this error count from 1: in "x=1 或 y=2" the second part starts at offset 5
        // with one blank, which gives 7, the place of y.
        const int start = p.offset + leadingBlanks(p.text) + 1;
        const RelationError noSign{{ExpressionError::Kind::Syntax, start, p.text.trimmed()}, true};
        if (!tree)
            return noSign;
        // A part such as "x+y" may well give a tree but adds no leaf; comparing the sizes finds
        // that out, since leaves itself reports nothing.
        const std::size_t before = all.parts.size();
        leaves(*tree, tree->root(), all, curve);
        if (all.parts.size() == before)
            return noSign;
        shown = typeset(reading.written);
        return std::nullopt;
    }

    static int leadingBlanks(const QString& text)
    {
        int n = 0;
        while (n < text.size() && text[n].isSpace())
            ++n;
        return n;
    }

    // The comparisons at the top of a part (a chain is read as comparisons joined by &&).
    void leaves(const RelationTree& tree, int at, RelationLogic& all, bool& curve)
    {
        // For 1 < x²+y² ≤ 4 the node is an And of two comparisons, so the part adds two leaves, in
        // the order they were typed.
        const RelationNode& n = tree.nodes()[static_cast<std::size_t>(at)];
        if (n.op == Op::And) {
            leaves(tree, n.arguments[0], all, curve);
            leaves(tree, n.arguments[1], all, curve);
            return;
        }
        if (!isComparison(n.op))
            return;
        // y > x² is kept as the difference y − x² with the operator Greater, so a solver need only
        // compare one value with 0.
        RelationLeaf leaf{RelationTree::difference(subtree(tree, n.arguments[0]), subtree(tree, n.arguments[1])), n.op};
        leaf.difference.applyIdentities();
        // One equation anywhere in the line, in whichever alternative, makes the whole line a
        // curve.
        curve = curve || leaf.equation();
        // The index is the size of the list before the leaf is appended, so this must come ahead
        // of the push_back below.
        all.parts.push_back({RelationLogic::Kind::Leaf, static_cast<int>(relation_.leaves.size()), {}});
        relation_.leaves.push_back(std::move(leaf));
    }

    // The nodes under one node as a tree of their own: they come just before it.
    static RelationTree subtree(const RelationTree& tree, int at)
    {
        // Following first arguments down to a node without any gives the lowest index of the
        // subtree. With x, 2, +, y, < stored at 0 to 4, the left side at 2 starts at 0 and the
        // right side at 3 is its own start.
        int first = at;
        while (!tree.nodes()[static_cast<std::size_t>(first)].arguments.empty())
            first = tree.nodes()[static_cast<std::size_t>(first)].arguments[0];
        return tree.part(first, at);
    }

    // Held by reference, and so must outlive the reader; leaf indices run on from one line to the
    // next.
    Relation& relation_;
};

} // namespace

bool Relation::region() const
{
    for (const RelationLine& line : lines) {
        if (!line.curve)
            return true;
    }
    return false;
}

std::variant<Relation, RelationError> readRelation(const QString& text)
{
    if (text.trimmed().isEmpty())
        return RelationError{{ExpressionError::Kind::Empty, 0, {}}};
    if (text.size() > MaxExpressionLength)
        return RelationError{{ExpressionError::Kind::TooLong, 0, {}}};
    Relation relation;
    LineReader reader(relation);
    for (const Part& line : split({text, 0}, {QStringLiteral("\n"), QStringLiteral(";"), QStringLiteral("；")}, {})) {
        // Blank lines are skipped, so a trailing separator does no harm; a text of separators
        // alone gives a relation without lines, not an error.
        if (line.text.trimmed().isEmpty())
            continue;
        RelationLine read;
        if (std::optional<RelationError> error = reader.read(line, read))
            return *error;
        // Tested on the lines kept so far, so a skipped blank line leaves no stray separator in
        // the formula.
        if (!relation.lines.empty())
            relation.formula.add(QStringLiteral("；"));
        relation.formula.add(read.formula);
        relation.lines.push_back(std::move(read));
    }
    return relation;
}

} // namespace quillon
