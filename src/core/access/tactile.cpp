/*
 * Writes a canvas as a tactile page, black shapes on white, to an SVG or a PDF file, whichever the
 * path asks for. ExportTactile settles the format, has tactilePage lay out the shapes in
 * millimetres, and only then has saveFile provide the file to write. For SVG, svgOf builds the
 * whole text in memory; for PDF, writePdf runs paintPage once for each page number. The two
 * outputs draw the same geometry by separate code, so a change to a width, cap, dash or radius in
 * one has to be made in the other as well.
 */
#include "core/access/tactile.h"
#include "core/media/output_words.h"

#include "core/access/tactile_page.h"
#include "core/access/tactile_symbols.h"
#include "core/media/painting.h"
#include "core/media/picture_export.h"
#include "core/media/save_file.h"

#include <QBuffer>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QXmlStreamWriter>

namespace quillon {
namespace {

// Fixed notation with a point as decimal sign whatever the locale, as SVG needs. Three decimals
// keep the 0.01 dash of a dotted line as 0.010 instead of rounding it to nothing.
QString mm(double value)
{
    return QString::number(value, 'f', 3);
}

QString points(const QPolygonF& line)
{
    QStringList xy;
    for (const QPointF& p : line)
        xy << mm(p.x()) + QLatin1Char(',') + mm(p.y());
    return xy.join(QLatin1Char(' '));
}

// Call this after the parent's last attribute: writing a child closes the parent's start tag, and
// an attribute can no longer be added to it.
void titled(QXmlStreamWriter& xml, const QString& title)
{
    xml.writeTextElement(QStringLiteral("title"), title);
}

// The page as SVG in millimetres: a group for each shape, each line and dot in it titled
// as the shape is.
QByteArray svgOf(const TactilePage& page)
{
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("svg"));
    xml.writeDefaultNamespace(QStringLiteral("http://www.w3.org/2000/svg"));
    xml.writeAttribute(QStringLiteral("width"), mm(page.size.width()) + QStringLiteral("mm"));
    xml.writeAttribute(QStringLiteral("height"), mm(page.size.height()) + QStringLiteral("mm"));
    // The view box repeats the width and height without their unit, which makes one user unit one
    // millimetre; the coordinates, stroke widths and dash lengths below rely on that. A 210 by 297
    // page gets "0 0 210.000 297.000".
    xml.writeAttribute(QStringLiteral("viewBox"),
                       QStringLiteral("0 0 %1 %2").arg(mm(page.size.width()), mm(page.size.height())));
    titled(xml, page.title);
    xml.writeEmptyElement(QStringLiteral("rect"));
    xml.writeAttribute(QStringLiteral("width"), QStringLiteral("100%"));
    xml.writeAttribute(QStringLiteral("height"), QStringLiteral("100%"));
    xml.writeAttribute(QStringLiteral("fill"), QStringLiteral("white"));
    for (const TactileShape& shape : page.shapes) {
        xml.writeStartElement(QStringLiteral("g"));
        titled(xml, shape.title);
        for (const QPolygonF& line : shape.lines) {
            xml.writeStartElement(QStringLiteral("polyline"));
            xml.writeAttribute(QStringLiteral("points"), points(line));
            xml.writeAttribute(QStringLiteral("fill"), QStringLiteral("none"));
            xml.writeAttribute(QStringLiteral("stroke"), QStringLiteral("black"));
            xml.writeAttribute(QStringLiteral("stroke-width"), mm(shape.width));
            xml.writeAttribute(QStringLiteral("stroke-linejoin"), QStringLiteral("round"));
            const std::vector<double> dashes = dashesOf(shape.texture);
            // Round caps would lengthen each 6 mm dash by the line's width and eat into its 3 mm
            // gap, so dashed lines end flat. Dotted lines need the round caps, which turn their
            // 0.01 mm dashes into dots.
            xml.writeAttribute(QStringLiteral("stroke-linecap"),
                               shape.texture == Texture::Dashed ? QStringLiteral("butt") : QStringLiteral("round"));
            if (!dashes.empty()) {
                QStringList lengths;
                for (const double length : dashes)
                    lengths << mm(length);
                xml.writeAttribute(QStringLiteral("stroke-dasharray"), lengths.join(QLatin1Char(' ')));
            }
            titled(xml, shape.title);
            xml.writeEndElement();
        }
        const auto circle = [&](const QPointF& centre, double radius, bool filled) {
            xml.writeStartElement(QStringLiteral("circle"));
            xml.writeAttribute(QStringLiteral("cx"), mm(centre.x()));
            xml.writeAttribute(QStringLiteral("cy"), mm(centre.y()));
            xml.writeAttribute(QStringLiteral("r"), mm(radius));
            if (filled) {
                xml.writeAttribute(QStringLiteral("fill"), QStringLiteral("black"));
            } else {
                xml.writeAttribute(QStringLiteral("fill"), QStringLiteral("none"));
                xml.writeAttribute(QStringLiteral("stroke"), QStringLiteral("black"));
                xml.writeAttribute(QStringLiteral("stroke-width"), mm(tactile::RingWidth));
            }
            titled(xml, shape.title);
            xml.writeEndElement();
        };
        for (const QPointF& dot : shape.dots)
            circle(dot, tactile::DotDiameter / 2, true);
        // The stroke lies half inside and half outside the radius, so taking off half of RingWidth
        // makes the outer edge measure RingDiameter.
        for (const QPointF& ring : shape.rings)
            circle(ring, (tactile::RingDiameter - tactile::RingWidth) / 2, false);
        for (const QPointF& disc : shape.discs)
            circle(disc, (tactile::SymbolSize - tactile::SymbolLineWidth) / 2, true);
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeEndDocument();
    return bytes;
}

// One of the pages painted in millimetres, black on white.
void paintPage(QPainter& painter, const TactilePage& page, int number)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(QRectF(QPointF(0, 0), page.size), Qt::white);
    for (const TactileShape& shape : page.shapes) {
        // Page numbers count from 0 here, as in writePdf's loop.
        if (shape.page != number)
            continue;
        QPen pen(Qt::black, shape.width, Qt::SolidLine,
                 shape.texture == Texture::Dashed ? Qt::FlatCap : Qt::RoundCap, Qt::RoundJoin);
        const std::vector<double> dashes = dashesOf(shape.texture);
        // A solid line has no lengths and keeps the pen's plain style; setting a pattern switches
        // the pen to custom dashes. At a width of 1.5 mm, the dashed 6 and 3 become 4 and 2 pen
        // widths. A textured shape therefore needs a width above zero.
        if (!dashes.empty()) {
            QVector<qreal> pattern;
            for (const double length : dashes)
                pattern << length / shape.width; // Qt counts dashes in pen widths
            pen.setDashPattern(pattern);
        }
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        for (const QPolygonF& line : shape.lines)
            painter.drawPolyline(line);
        // Rings have a line width of their own and must not inherit the shape's dashes. The brush
        // is still empty from the lines, which leaves their middles open.
        painter.setPen(QPen(Qt::black, tactile::RingWidth));
        const double ring = (tactile::RingDiameter - tactile::RingWidth) / 2;
        for (const QPointF& centre : shape.rings)
            painter.drawEllipse(centre, ring, ring);
        // Without a pen the radius is the full extent of the dot or disc; an outline would make it
        // larger.
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::black);
        const double dot = tactile::DotDiameter / 2;
        for (const QPointF& centre : shape.dots)
            painter.drawEllipse(centre, dot, dot);
        const double disc = (tactile::SymbolSize - tactile::SymbolLineWidth) / 2;
        for (const QPointF& centre : shape.discs)
            painter.drawEllipse(centre, disc, disc);
    }
}

bool writePdf(QIODevice& file, const TactilePage& page, const QPageLayout& layout, QString* why)
{
    QPdfWriter pdf(&file);
    setDocumentInfo(pdf);
    pdf.setTitle(page.title);
    // Margins are dropped so that the painter's origin is the corner of the sheet, matching the
    // full page size the shapes were laid out for.
    if (!setPdfPage(pdf, QPageLayout(layout.pageSize(), layout.orientation(), QMarginsF()), why))
        return false;
    return paintDocument(pdf, messages::PdfNotStarted, messages::PdfNotFinished, why, [&](QPainter& painter) {
        // Device units per millimetre, 25.4 to the inch: at 1200 dots per inch about 47.24. With
        // this scale paintPage can draw in millimetres.
        const qreal perMillimetre = pdf.resolution() / 25.4;
        painter.scale(perMillimetre, perMillimetre);
        for (int number = 0; number < page.pages; ++number) {
            // Painting starts on a first page already open, so a new one is begun only from the
            // second on. The message counts pages from 1.
            if (number > 0 && !pdf.newPage()) {
                *why = QString::fromUtf8(messages::PdfPageNotStarted).arg(number + 1);
                return false;
            }
            paintPage(painter, page, number);
        }
        return true;
    });
}

} // namespace

bool ExportTactile(const Canvas& canvas, const ViewOptions& options, const QPageLayout& page,
                   const QString& path, QString* reason)
{
    const std::optional<PictureFormat> format = pictureFormatOf(path);
    // A path with no recognised format gives an empty optional, which differs from both values and
    // is refused here too.
    if (format != PictureFormat::Svg && format != PictureFormat::Pdf) {
        *reason = QString::fromUtf8(messages::TactileFormat)
                      .arg(QFileInfo(path).fileName());
        return false;
    }
    const std::optional<TactilePage> tactile =
        tactilePage(canvas, options, page.fullRect(QPageLayout::Millimeter).size(),
                    format == PictureFormat::Svg, reason);
    if (!tactile)
        return false;
    // svgOf draws the shapes without looking at their page number, so several pages would land on
    // top of one another in the single SVG.
    if (format == PictureFormat::Svg && tactile->pages > 1) {
        *reason = QString::fromUtf8(messages::TactileKeyNeedsPages)
                      .arg(canvas.graphs().size())
                      .arg(tactile->pages);
        return false;
    }
    // The refusals above come before this call, so they leave the path untouched.
    return saveFile(path, reason, [&](QIODevice& file, QString* why) {
        if (format == PictureFormat::Pdf)
            return writePdf(file, *tactile, page, why);
        const QByteArray svg = svgOf(*tactile);
        // A short write counts as a failure, as does the -1 that write returns on an error.
        if (file.write(svg) == svg.size())
            return true;
        *why = file.errorString();
        return false;
    });
}

} // namespace quillon
