// The floor for quillon-plot's sheets: a program that links QtGui alone, starts a
// QGuiApplication on the offscreen platform, as quillon-plot does for a sheet, and writes
// an A4 PDF at the sheet's resolution holding the sheet's title, in Liberation Serif with
// the Chinese from Qt's fallback, and one line: the start, the fonts found and embedded,
// the PDF written. bare_pdf FILE.pdf
#include <QGuiApplication>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

int main(int argc, char* argv[])
{
    if (argc != 2)
        return 2;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_NO_GLIB", "1");
    QGuiApplication app(argc, argv);
    QCoreApplication::setLibraryPaths({});
    QPdfWriter pdf(QString::fromLocal8Bit(argv[1]));
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setResolution(1200);
    QPainter painter(&pdf);
    QFont font(QStringLiteral("Liberation Serif"));
    font.setPointSizeF(16);
    painter.setFont(font);
    painter.drawText(QPointF(4000, 800), QStringLiteral("函数的图像"));
    painter.drawLine(QPointF(1000, 1000), QPointF(8000, 8000));
    return painter.end() ? 0 : 1;
}
