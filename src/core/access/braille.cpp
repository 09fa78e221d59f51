#include "core/access/braille.h"

#include "core/modules/braille_engine.h"
#include "core/modules/program_module.h"

#include <QHash>


namespace quillon {
namespace {

// The formulas' raised and lowered digits and letters as the table spells them: x² is
// x^2, log₂ is log_2.
QString spelledScripts(const QString& text)
{
    static const QHash<QChar, QString> scripts = [] {
        QHash<QChar, QString> map;
        const QString raised = QStringLiteral("⁰¹²³⁴⁵⁶⁷⁸⁹");
        const QString lowered = QStringLiteral("₀₁₂₃₄₅₆₇₈₉");
        for (int digit = 0; digit < 10; ++digit) {
            map.insert(raised[digit], QStringLiteral("^") + QString::number(digit));
            map.insert(lowered[digit], QStringLiteral("_") + QString::number(digit));
        }
        map.insert(QChar(0x207B), QStringLiteral("^−")); // ⁻
        map.insert(QChar(0x208B), QStringLiteral("_−")); // ₋
        map.insert(QChar(0x02E3), QStringLiteral("^x")); // ˣ
        map.insert(QChar(0x207F), QStringLiteral("^n")); // ⁿ
        return map;
    }();
    QString spelled;
    spelled.reserve(text.size());
    QChar run; // ^ or _ while in a run of raised or lowered characters
    for (const QChar c : text) {
        const auto found = scripts.constFind(c);
        if (found == scripts.constEnd()) {
            spelled += c;
            run = QChar();
            continue;
        }
        // A run of raised digits is one exponent: x¹² is x^12.
        spelled += found->at(0) == run ? found->mid(1) : *found;
        run = found->at(0);
    }
    return spelled;
}

} // namespace

std::optional<QString> toBraille(const QString& text, QString* reason)
{
    const QString spelled = spelledScripts(text);
    if (spelled.isEmpty())
        return QString();
    // Loaded on the first braille, once for the process.
    static QString unloaded;
    static BrailleEngine* const engine = moduleEngine<BrailleEngine>(
        QStringLiteral("quillon-braille"), QStringLiteral("盲文"), "quillonBrailleEngine", &unloaded);
    QString why;
    std::optional<QString> cells = engine ? engine->translate(spelled, BrailleTable, why) : std::nullopt;
    if (!cells && reason)
        *reason = engine ? why : unloaded;
    return cells;
}

QStringList brailleLines(const QString& braille, int cells)
{
    QStringList lines;
    QString rest = braille;
    while (rest.size() > cells) {
        const qsizetype blank = rest.lastIndexOf(QChar(BrailleBlank), cells - 1);
        const qsizetype cut = blank >= cells / 2 ? blank + 1 : cells;
        lines << rest.left(cut);
        rest = rest.mid(cut);
    }
    lines << rest;
    return lines;
}

} // namespace quillon
