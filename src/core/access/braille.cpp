#include "core/access/braille.h"

#include <liblouis.h>

#include <QHash>

#include <cstdio>
#include <mutex>
#include <new>
#include <vector>

namespace quillon {
namespace {

// liblouis keeps its tables in one global cache.
std::mutex& louisLock()
{
    static std::mutex lock;
    return lock;
}

// liblouis ends the program with status 3 when it runs out of memory, after logging it as
// fatal: that is thrown as std::bad_alloc instead, for the program to say so as it does for
// its own allocations. Everything else is written to standard error, as liblouis would.
void louisLog(logLevels level, const char* message)
{
    if (level >= LOU_LOG_FATAL)
        throw std::bad_alloc();
    std::fprintf(stderr, "%s\n", message);
}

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
    std::vector<widechar> input;
    input.reserve(static_cast<std::size_t>(spelled.size()));
    for (const char32_t c : spelled.toUcs4())
        input.push_back(static_cast<widechar>(c));
    // Contractions and signs may lengthen a text several times over.
    std::vector<widechar> output(input.size() * 8 + 16);
    int inLength = static_cast<int>(input.size());
    int outLength = static_cast<int>(output.size());
    int translated = 0;
    {
        const std::lock_guard<std::mutex> hold(louisLock());
        // Once, before the first table is read.
        static const bool ownLog = (lou_registerLogCallback(louisLog), true);
        Q_UNUSED(ownLog)
        translated = lou_translateString(BrailleTable, input.data(), &inLength, output.data(),
                                         &outLength, nullptr, nullptr, dotsIO | ucBrl);
    }
    if (!translated || inLength < static_cast<int>(input.size())) {
        if (reason)
            *reason = QStringLiteral("liblouis could not translate with %1")
                          .arg(QLatin1String(BrailleTable));
        return std::nullopt;
    }
    QString cells;
    cells.reserve(outLength);
    for (int i = 0; i < outLength; ++i) {
        // dotsIO gives each cell as its dots; ucBrl puts them in the braille block.
        const widechar cell = output[static_cast<std::size_t>(i)];
        cells += QChar(static_cast<char16_t>(0x2800 | (cell & 0xff)));
    }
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
