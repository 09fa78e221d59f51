#pragma once

#include <QString>

class QTextStream;

namespace quillon::cli {

// Runs one job for each line of the file (standard input for "-"), each from a fresh
// plot state and canvas; failures are reported as FILE:LINE: on err, and on a terminal
// a long batch shows its progress there. The jobs run on as many workers as given, their
// files and messages coming out in the batch's order all the same. Returns the batch's
// exit status.
int runBatch(const QString& name, QTextStream& err, bool terminal, int workers);

} // namespace quillon::cli
