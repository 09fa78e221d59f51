/*
 * Reads a tactile SVG in one pass into groups of lines and circles, so that tests can look at its
 * shapes instead of its text. The reader remembers whether the last group or shape still waits for
 * its title, and counts those that get another element first. Shapes go to the group opened last.
 * A title then finds its group again.
 */
#include "support/tactile_svg.h"

#include <QFile>
#include <QXmlStreamReader>

namespace quillon::test {

Svg readSvg(const QString& path)
{
    Svg svg;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        svg.error = file.errorString();
        return svg;
    }
    QXmlStreamReader xml(&file);
    QString pending; // a shape whose <title> must come next
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QStringView name = xml.name();
        const QXmlStreamAttributes a = xml.attributes();
        if (name == u"title") {
            // This reads past the end tag, so the loop goes on behind the title.
            const QString text = xml.readElementText();
            // A title names a group only directly after its <g>; after a shape it just settles the
            // wait.
            if (pending == QLatin1String("g"))
                svg.groups.back().title = text;
            pending.clear();
            continue;
        }
        // A polyline followed at once by a circle adds one here, and so does a <g> whose first
        // child is no title.
        if (!pending.isEmpty())
            ++svg.untitled;
        pending.clear();
        for (const auto* paint : {"fill", "stroke"}) {
            if (a.hasAttribute(QLatin1String(paint)))
                svg.paints.insert(a.value(QLatin1String(paint)).toString());
        }
        if (name == u"g") {
            svg.groups.emplace_back();
            pending = QStringLiteral("g");
        } else if (name == u"polyline") {
            Line line;
            // "0,0 10,5" gives two points; a missing or unreadable number reads as 0.
            for (const QString& xy : a.value(QLatin1String("points")).toString().split(QLatin1Char(' '))) {
                const QStringList p = xy.split(QLatin1Char(','));
                line.points.emplace_back(p.value(0).toDouble(), p.value(1).toDouble());
            }
            line.width = a.value(QLatin1String("stroke-width")).toDouble();
            line.dashes = a.value(QLatin1String("stroke-dasharray")).toString();
            line.cap = a.value(QLatin1String("stroke-linecap")).toString();
            // A group must have been opened before the first shape, as back() needs one.
            svg.groups.back().lines.push_back(line);
            pending = QStringLiteral("shape");
        } else if (name == u"circle") {
            svg.groups.back().circles.push_back({QPointF(a.value(QLatin1String("cx")).toDouble(), a.value(QLatin1String("cy")).toDouble()),
                                                 a.value(QLatin1String("r")).toDouble(), a.value(QLatin1String("fill")) == u"black",
                                                 a.value(QLatin1String("stroke-width")).toDouble()});
            pending = QStringLiteral("shape");
        }
    }
    // What was read before the error stays in svg, so check error before trusting the groups.
    if (xml.hasError())
        svg.error = xml.errorString();
    return svg;
}

// The pointer leads into svg and lasts no longer than its groups; of equal titles the first wins.
const Group* findGroup(const Svg& svg, const QString& title)
{
    for (const Group& group : svg.groups) {
        if (group.title == title)
            return &group;
    }
    return nullptr;
}


} // namespace quillon::test
