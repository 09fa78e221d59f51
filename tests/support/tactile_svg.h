#pragma once

#include <QPointF>
#include <QString>

#include <set>
#include <vector>

namespace quillon::test {

// A shape of the tactile SVG as read back: its group's title, lines, dots and rings.
struct Line {
    std::vector<QPointF> points;
    double width = 0;
    QString dashes, cap;
};
struct Circle {
    QPointF centre;
    double r = 0;
    bool filled = false;
    double strokeWidth = 0;
};
struct Group {
    QString title;
    std::vector<Line> lines;
    std::vector<Circle> circles;
};
struct Svg {
    QString error;
    std::vector<Group> groups;
    std::set<QString> paints; // every fill and stroke
    int untitled = 0;         // shapes without a <title> of their own
};

// The tactile SVG at path as read back; error says why when it cannot be.
Svg readSvg(const QString& path);

// The group of that title; null when there is none.
const Group* findGroup(const Svg& svg, const QString& title);

} // namespace quillon::test
