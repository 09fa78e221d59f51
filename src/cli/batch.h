#pragma once

#include <QString>

class QTextStream;

namespace quillon::cli {

// Runs one job for each line of the file (standard input for "-"), each from a fresh
// plot state and canvas; failures are reported as FILE:LINE: on err, and on a terminal
// a long batch shows its progress there. Returns the batch's exit status.
int runBatch(const QString& name, QTextStream& err, bool terminal);

} // namespace quillon::cli
