/*
 * Copies text character by character, spelling out control characters in hex.
 */
#include "core/plot/shown_text.h"

namespace quillon {

QString escapedControls(QStringView text)
{
    QString shown;
    shown.reserve(text.size());
    for (const QChar c : text) {
        // Controls end at U+009F, so two digits suffice: a line feed gives \x0a.
        if (c.category() == QChar::Other_Control)
            shown += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
        else
            shown += c;
    }
    return shown;
}

} // namespace quillon
