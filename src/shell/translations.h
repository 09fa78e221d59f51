#pragma once

#include <QTranslator>

namespace quillon {

// Qt's own texts (the file dialog's buttons, standard menus) in Simplified Chinese like
// the rest of the program, whatever the system's language. False when the translation
// files are not installed; the texts then stay in English.
bool loadQtChinese(QTranslator& translator);

} // namespace quillon
