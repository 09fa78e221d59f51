#pragma once

#include <QString>

class QCoreApplication;

namespace quillon {

// What quillon's command line asks of the window.
struct StartRequest {
    QString session; // a session file to open, or empty for the blank canvas
    bool restore = false; // --restore: the session kept when the program last ran
};

// Reads the command line as QCommandLineParser does: --help and --version print to
// standard output and end the program with status 0; an unknown option, or more than one
// file, or a file with --restore, is reported on standard error and ends it with status 1. Qt's own options
// (-platform, -style…) are taken by the application before it.
StartRequest readCommandLine(const QCoreApplication& app);

} // namespace quillon
