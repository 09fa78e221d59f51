/*
 * Turns the program's arguments into a StartRequest, leaving help, version and unknown options to
 * the Qt parser and then refusing the combinations one window cannot honour.
 */
#include "app/command_line.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>

namespace quillon {

StartRequest readCommandLine(const QCoreApplication& app)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Draws graphs of elementary functions and conic sections."));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption restore(QStringLiteral("restore"),
                                     QStringLiteral("open the session kept when the program last ran"));
    parser.addOption(restore);
    parser.addPositionalArgument(QStringLiteral("FILE"),
                                 QStringLiteral("a session (.quillon) to open"),
                                 QStringLiteral("[FILE]"));
    // process() ends the program itself for --help, --version and unknown options, so the checks
    // below see only arguments that parsed.
    parser.process(app);

    const QStringList files = parser.positionalArguments();
    // One canvas shows one session: a second file would silently replace the first.
    if (files.size() > 1) {
        std::fprintf(stderr, "%s: one session at a time, not %lld\n",
                     qPrintable(QCoreApplication::applicationName()),
                     static_cast<long long>(files.size()));
        std::exit(EXIT_FAILURE);
    }
    if (parser.isSet(restore) && !files.isEmpty()) {
        std::fprintf(stderr, "%s: --restore opens the kept session, not %s\n",
                     qPrintable(QCoreApplication::applicationName()), qPrintable(files.front()));
        std::exit(EXIT_FAILURE);
    }
    // value(0) yields an empty string when no file was named, so an empty list needs no case of
    // its own; with --restore the session is therefore empty too.
    return {files.value(0), parser.isSet(restore)};
}

} // namespace quillon
