#pragma once

#include "core/math/key_point.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace quillon {

class CurveCalculus;

// Where a curve rises and falls over its range, as the textbook's table gives it: the
// stretches between the turns (and the poles and gaps) with the sign of f′, and the turns
// and ends named 极大值/极小值/最大值/最小值 as the key points name them.
struct Monotonicity {
    struct Stretch {
        double from;
        double to;
        int sign; // +1 rising, −1 falling, 0 constant
        QString exact; // "(−1, 1)"
    };
    std::vector<Stretch> stretches;
    // The turns and the ends that are the greatest or least value, in order of x.
    std::vector<KeyPoint> extremes;

    // The table as text, a tab between its cells: the rows x, f′(x) and f(x), then the
    // greatest and least value.
    QString table() const;
    // One sentence for the ear: "在 (−∞…) 上单调递增，…；极大值 2（x = −1）…".
    QString said() const;
    // As facts of a curve, for its description and a sheet's key: "单调递增区间 (−5/2, −1)、
    // (1, 5/2)", "单调递减区间 (−1, 1)", then the turns' and the range's extreme values.
    QStringList facts() const;
    // from,to,sign,kind,exact with a header: a row for each stretch, then each extreme.
    QString csv() const;
};

Monotonicity monotonicityOf(const CurveCalculus& curve);

} // namespace quillon
