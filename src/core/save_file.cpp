#include "core/save_file.h"

#include <QSaveFile>

namespace quillon {

bool saveFile(const QString& path, QString* reason,
              const std::function<bool(QSaveFile&, QString*)>& write)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        *reason = file.errorString();
        return false;
    }
    if (!write(file, reason)) {
        if (file.error() == QFileDevice::NoError) {
            file.cancelWriting();
            return false;
        }
        // The writer only learns that a write failed. Committing flushes the rest, which
        // tells the system's reason (a full disk), and after a failed write it never
        // replaces the old file.
        file.commit();
        *reason = file.errorString();
        return false;
    }
    if (!file.commit()) {
        *reason = file.errorString();
        return false;
    }
    return true;
}

} // namespace quillon
