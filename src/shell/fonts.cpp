#include "shell/fonts.h"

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

QFont formFont(const char* family, qreal pointSize, bool bold)
{
    QFont font(QString::fromUtf8(family));
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}

QFont defaultFormFont()
{
    return formFont(SongFace, 9);
}

} // namespace quillon
