/*
 * Measures and paints the band at the top of a page: a title, and on students' pages a line of
 * fields to fill in. sheetHeadingHeight reserves the space that paintSheetHeading fills, so their
 * conditions and height factors must change together. A title that is too wide is shortened rather
 * than wrapped, and sheetTitleCut reports this without painting anything.
 */
#include "core/media/sheet_heading.h"

#include "core/media/formula_painter.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>

namespace quillon {
namespace {

// The headings' sizes, in points.
constexpr qreal TitlePoints = 16;
constexpr qreal NameLinePoints = 11;

// The room a title line takes, in units of its font's height.
constexpr qreal TitleLeading = 1.25;
// Millimetres between one field of the name line and the next.
constexpr qreal FieldGap = 8;

QFont titleFont()
{
    QFont font = formulaFont(TitlePoints);
    font.setBold(true);
    return font;
}

// A page's title line as it fits across width: the title cut short with … where it is
// wider, and on the answer pages 答案 after it.
QString titleLine(const QString& title, bool answerPage, const QFontMetricsF& metrics, qreal width)
{
    if (!answerPage)
        return metrics.elidedText(title, Qt::ElideRight, width);
    const QString answers = QString::fromUtf8(AnswersHeading);
    if (title.isEmpty())
        return answers;
    const QString after = QStringLiteral("　") + answers;
    // The suffix's width comes off before the title is shortened, so 答案 stays whole: in a width of
    // 180 with a suffix of 20, the title gets 160.
    return metrics.elidedText(title, Qt::ElideRight, width - metrics.horizontalAdvance(after)) + after;
}

} // namespace

std::optional<QString> sheetTitleCut(const SheetOptions& options, const QPageLayout& page)
{
    if (options.title.isEmpty())
        return std::nullopt;
    // Measured on a device of a printer's fineness, in millimetres.
    constexpr qreal Dpi = 1200;
    // Nothing is painted on this one-pixel image; it gives the font metrics a resolution, set in
    // dots per metre (1200 / 0.0254 ≈ 47244).
    QImage device(1, 1, QImage::Format_RGB32);
    device.setDotsPerMeterX(qRound(Dpi / 0.0254));
    device.setDotsPerMeterY(qRound(Dpi / 0.0254));
    const QFontMetricsF metrics(titleFont(), &device);
    const QString answers = QStringLiteral("　") + QString::fromUtf8(AnswersHeading);
    // With answers on, the longer form is tested, so a title may be reported although it fits on
    // the students' pages.
    const QString longest = options.answers ? options.title + answers : options.title;
    // Dots to millimetres: 9449 dots at 1200 to the inch are about 200 mm.
    const qreal wide = metrics.horizontalAdvance(longest) * 25.4 / Dpi;
    const qreal room = page.paintRect(QPageLayout::Millimeter).width();
    if (wide <= room)
        return std::nullopt;
    return QStringLiteral("the title is %1 mm wide, more than the page's %2 mm: "
                          "it is cut short with …")
        .arg(wide, 0, 'f', 0)
        .arg(room, 0, 'f', 0);
}

qreal sheetHeadingHeight(const SheetOptions& options, QPaintDevice* device, qreal gapBelow,
                         bool answerPage)
{
    qreal height = 0;
    if (!options.title.isEmpty() || answerPage)
        height += QFontMetricsF(titleFont(), device).height() * TitleLeading;
    // Two font heights: the painter sets the baseline at 1.5, which leaves half a height for the
    // descent and the rule.
    if (options.nameLine && !answerPage)
        height += QFontMetricsF(formulaFont(NameLinePoints), device).height() * 2;
    // The gap is added only under an actual heading, so a page without one loses no height.
    return height > 0 ? height + gapBelow : 0;
}

void paintSheetHeading(QPainter& painter, const SheetOptions& options, const QRectF& area, qreal mm,
                  bool answerPage)
{
    painter.setPen(Qt::black);
    qreal y = area.top();
    if (!options.title.isEmpty() || answerPage) {
        // Fonts are sized in points, so the metrics must come from the device painted on to agree
        // with the height reserved for it.
        const QFontMetricsF metrics(titleFont(), painter.device());
        painter.setFont(titleFont());
        painter.drawText(QRectF(area.left(), y, area.width(), metrics.height()),
                         Qt::AlignHCenter | Qt::AlignTop,
                         titleLine(options.title, answerPage, metrics, area.width()));
        y += metrics.height() * TitleLeading;
    }
    if (!options.nameLine || answerPage)
        return;
    const QFont font = formulaFont(NameLinePoints);
    const QFontMetricsF metrics(font, painter.device());
    painter.setFont(font);
    const qreal baseline = y + metrics.height() * 1.5;
    // Three equal fields: across 180 mm each is 60 mm, and its rule runs from the end of the label
    // to 52 mm, leaving FieldGap before the next.
    const qreal field = area.width() / 3;
    const char* const labels[] = {"姓名", "班级", "日期"};
    for (int i = 0; i < 3; ++i) {
        const QString label = QString::fromUtf8(labels[i]) + QStringLiteral("：");
        const qreal left = area.left() + i * field;
        painter.setPen(Qt::black);
        painter.drawText(QPointF(left, baseline), label);
        const qreal lineFrom = left + metrics.horizontalAdvance(label);
        // The width is given through mm, so the rule is equally thick on paper at any resolution.
        painter.setPen(QPen(Qt::black, 0.2 * mm));
        painter.drawLine(QPointF(lineFrom, baseline + metrics.descent()),
                         QPointF(left + field - FieldGap * mm, baseline + metrics.descent()));
    }
}

} // namespace quillon
