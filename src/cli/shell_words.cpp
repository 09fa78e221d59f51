/*
 * Splits a line into words in one pass, gathering characters in word while inWord tells an empty
 * quoted word from no word at all.
 */
#include "cli/shell_words.h"

namespace quillon::cli {

std::optional<QStringList> splitShellWords(const QString& line, QString* reason)
{
    QStringList words;
    QString word;
    bool inWord = false; // a word has begun, if only with empty quotes
    const qsizetype end = line.size();
    for (qsizetype i = 0; i < end; ++i) {
        const QChar c = line[i];
        if (c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\r')) {
            if (inWord)
                words << word;
            word.clear();
            inWord = false;
        } else if (c == QLatin1Char('#') && !inWord) {
            // Only where a word would begin: a#b stays one word.
            break;
        } else if (c == QLatin1Char('\\')) {
            // Steps onto the escaped character, so a blank or a quote there is kept as text.
            if (++i == end) {
                *reason = QStringLiteral("the line ends in a backslash");
                return std::nullopt;
            }
            word += line[i];
            inWord = true;
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            const qsizetype open = i;
            for (++i; i < end && line[i] != c; ++i) {
                // Skipping the backslash here also keeps an escaped quote from ending the loop:
                // "a\"b" gives a"b, while the backslash in "a\n" stays.
                if (c == QLatin1Char('"') && line[i] == QLatin1Char('\\') && i + 1 < end &&
                    QStringLiteral("$`\"\\").contains(line[i + 1]))
                    ++i;
                word += line[i];
            }
            // The column is counted from 1, at the opening quote.
            if (i == end) {
                *reason = QStringLiteral("the quote %1 at column %2 is not closed")
                              .arg(c)
                              .arg(open + 1);
                return std::nullopt;
            }
            inWord = true;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord)
        words << word;
    return words;
}

} // namespace quillon::cli
