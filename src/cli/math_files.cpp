/*
 * Makes the CSV texts a request names from a canvas and writes each to a file or to standard
 * output. The monotonicity table is worked out first but written last, so a curve without one
 * stops the call before any output is made. The other two texts are made one at a time, just
 * before each is written. The first failure puts a message on err and ends the call; what was
 * written before it is left in place.
 */
#include "cli/math_files.h"

#include "cli/derivative_flags.h"

#include "core/math/value_table.h"
#include "core/media/save_file.h"
#include "core/media/unsaved_messages.h"

#include <QDir>
#include <QFile>

#include <cstdio>

namespace quillon::cli {
namespace {

bool writeText(const QString& path, const QString& text, QString* reason)
{
    // Encoded first because the check on the write counts bytes, and a letter outside ASCII takes
    // more than one.
    const QByteArray bytes = text.toUtf8();
    if (path == QLatin1String("-")) {
        QFile out;
        // Bytes may still sit in the buffer after the write, so a full disk or a closed pipe may
        // show only at the flush.
        if (!out.open(stdout, QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.flush()) {
            *reason = out.errorString();
            return false;
        }
        return true;
    }
    return saveFile(path, reason, [&bytes](QIODevice& file, QString* why) {
        if (file.write(bytes) == bytes.size())
            return true;
        *why = file.errorString();
        return false;
    });
}

} // namespace

bool writeMathFiles(const Request& request, const Canvas& canvas, QTextStream& err, const QString& where)
{
    // Found before anything is written: a curve without one writes nothing.
    std::optional<QString> monotonicity;
    if (request.monotonicity) {
        QString reason;
        monotonicity = monotonicityCsv(canvas, &reason);
        if (!monotonicity) {
            err << where << "--monotonicity: " << reason << '\n';
            return false;
        }
    }
    // The order here is the order of output: with "-" for both, the key points come before the
    // table of values.
    const std::pair<const std::optional<QString>*, QString (*)(const Canvas&)> files[] = {
        {&request.points, keyPointsCsv}, {&request.table, valueTableCsv}};
    for (const auto& [path, csv] : files) {
        if (!*path)
            continue;
        QString reason;
        if (!writeText(**path, csv(canvas), &reason)) {
            const bool out = **path == QLatin1String("-");
            err << where << QString::fromUtf8(out ? messages::TableNotWritten : messages::TableNotSaved)
                << '\n' << (out ? QStringLiteral("(standard output)") : QDir::toNativeSeparators(**path))
                << ": " << reason << '\n';
            return false;
        }
    }
    if (monotonicity) {
        QString reason;
        if (!writeText(*request.monotonicity, *monotonicity, &reason)) {
            err << where << QString::fromUtf8(messages::TableNotSaved) << '\n'
                << QDir::toNativeSeparators(*request.monotonicity) << ": " << reason << '\n';
            return false;
        }
    }
    return true;
}

} // namespace quillon::cli
