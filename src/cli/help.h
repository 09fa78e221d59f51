#pragma once

class QTextStream;

namespace quillon::cli {

// The forms of a call, shown with every usage error and at the top of the help.
extern const char* const Synopsis;

// The whole help: options, every command with its fields, exit statuses, examples.
void printHelp(QTextStream& out);

} // namespace quillon::cli
