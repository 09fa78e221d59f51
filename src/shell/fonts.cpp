#include "shell/fonts.h"

#include <QFontDatabase>
#include <QStringList>

namespace quillon {

void installFontSubstitutions()
{
    const QStringList song = {QStringLiteral("AR PL UMing CN"), QStringLiteral("AR PL SungtiL GB"),
                              QStringLiteral("Noto Serif CJK SC"), QStringLiteral("WenQuanYi Zen Hei")};
    const QStringList kai = {QStringLiteral("AR PL UKai CN"), QStringLiteral("AR PL KaitiM GB"),
                             QStringLiteral("AR PL UMing CN")};
    const QStringList times = {QStringLiteral("Liberation Serif"), QStringLiteral("DejaVu Serif")};
    QFont::insertSubstitutions(QString::fromUtf8(SongFace), song);
    QFont::insertSubstitutions(QString::fromUtf8(KaiFace), kai);
    QFont::insertSubstitutions(QString::fromUtf8(TimesFace), times);
}

namespace {

// The installed face a window's name stands for: the first of its substitutes that is
// installed, the one Qt's own substitution ends at. Named directly, it is found without
// first looking the unknown name up through fontconfig's rules, which cost every font
// the windows make (the main window's start most) a few milliseconds.
QString installedFace(const char* family)
{
    const QString name = QString::fromUtf8(family);
    const QStringList installed = QFontDatabase::families();
    if (installed.contains(name, Qt::CaseInsensitive))
        return name;
    for (const QString& substitute : QFont::substitutes(name)) {
        if (installed.contains(substitute, Qt::CaseInsensitive))
            return substitute;
    }
    return name;
}

} // namespace

QFont formFont(const char* family, qreal pointSize, bool bold)
{
    QFont font(installedFace(family));
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}

QFont defaultFormFont()
{
    return formFont(SongFace, 9);
}

} // namespace quillon
