// Writes the program's icon into an icon theme's folders, as the desktop looks for it:
// SIZExSIZE/apps/ID.png for every size a desktop or software centre asks for, and
// scalable/apps/ID.svg, ID being the program's desktop id.
#include "core/desktop/program_identity.h"
#include "shell/app_icon.h"

#include <QDir>
#include <QPainter>
#include <QSvgGenerator>

#include <cstdio>

namespace {

bool writeSvg(const QString& path)
{
    const int side = quillon::appIconDesignSize();
    QSvgGenerator svg;
    svg.setFileName(path);
    svg.setTitle(QStringLiteral("Quillon"));
    svg.setSize(QSize(side, side));
    svg.setViewBox(QRect(0, 0, side, side));
    QPainter painter;
    if (!painter.begin(&svg))
        return false;
    quillon::paintAppIcon(painter);
    return painter.end();
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fputs("usage: quillon-icon THEME_DIR\n", stderr);
        return 2;
    }
    const QDir theme(QString::fromLocal8Bit(argv[1]));
    const QString name = quillon::applicationId();
    const auto written = [&](const QString& folder, const auto& write) {
        const QString path = theme.filePath(folder + QStringLiteral("/apps/") + name);
        if (theme.mkpath(folder + QStringLiteral("/apps")) && write(path))
            return true;
        std::fprintf(stderr, "quillon-icon: cannot write %s\n", qPrintable(path));
        return false;
    };
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256, 512}) {
        const auto png = [size](const QString& path) {
            return quillon::appIconImage(size).save(path + QStringLiteral(".png"), "PNG");
        };
        if (!written(QStringLiteral("%1x%1").arg(size), png))
            return 1;
    }
    const auto svg = [](const QString& path) {
        return writeSvg(path + QStringLiteral(".svg"));
    };
    return written(QStringLiteral("scalable"), svg) ? 0 : 1;
}
