#pragma once

#include <QString>

namespace quillon::test {

// What quillon-plot said and returned.
struct PlotOutcome {
    int status;
    QString err;
};

// quillon-plot run in this process on its words, split at spaces (a word in '…' kept whole),
// with OUT standing for the output file's path.
PlotOutcome runPlotWords(const QString& line, const QString& out);

} // namespace quillon::test
