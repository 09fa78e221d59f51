#pragma once

#include "cli/request.h"

#include <QString>
#include <QStringList>

namespace quillon::cli {

// Reads the words of one call into a request and checks it. An option's value is
// attached ("--size=300", "-oa.png") or is the next word, taken as it stands even when
// it begins with a dash. On a usage error returns false with its message.
bool parseRequest(const QStringList& words, Request* request, QString* error);

} // namespace quillon::cli
