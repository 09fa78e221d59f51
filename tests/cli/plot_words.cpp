/*
 * Turns one line of text into an argument list, runs the plot command on it in this process and
 * returns its status and error text.
 */
#include "plot_words.h"

#include "cli/plot_command.h"

#include <QStringList>
#include <QTextStream>

namespace quillon::test {

PlotOutcome runPlotWords(const QString& line, const QString& out)
{
    QStringList words;
    const QStringList quoted = line.split(QLatin1Char('\''));
    // Splitting at quotes puts quoted text at odd places: a 'b c' d gives a, b c, d.
    for (qsizetype i = 0; i < quoted.size(); ++i) {
        if (i % 2 == 1)
            words << quoted[i];
        else
            words << quoted[i].split(QLatin1Char(' '), Qt::SkipEmptyParts);
    }
    // Replaced after splitting, so a path with spaces stays one word.
    for (QString& word : words)
        word.replace(QLatin1String("OUT"), out);
    QString output, err;
    QTextStream outStream(&output), errStream(&err);
    const int status = quillon::cli::run(words, outStream, errStream);
    errStream.flush();
    return {status, err};
}

} // namespace quillon::test
