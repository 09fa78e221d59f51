#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace quillon::cli {

// Splits a line into words as a POSIX shell quotes them, with no expansions: blanks
// separate words; '…' keeps everything literally; "…" keeps everything but a backslash
// before $ ` " \, which stands for that character; outside quotes a backslash keeps the
// next character; a # that begins a word begins a comment. An unclosed quote or a
// backslash at the end of the line leaves the line unsplit: nullopt, with the reason.
std::optional<QStringList> splitShellWords(const QString& line, QString* reason);

} // namespace quillon::cli
