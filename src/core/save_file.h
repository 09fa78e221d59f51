#pragma once

#include <QString>

#include <functional>

class QSaveFile;

namespace quillon {

// Opens the file at path, lets write fill it and commits it, replacing a file of that
// name only once the new one is complete; nothing is left behind on failure. write
// returns false and may set the reason when it cannot finish. On failure returns false
// and sets reason.
bool saveFile(const QString& path, QString* reason,
              const std::function<bool(QSaveFile&, QString*)>& write);

} // namespace quillon
