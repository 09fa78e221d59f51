/*
 * Pins down which world frames can be shown and what is offered in place of one that cannot. The
 * first pair of slots checks isUsableFrame and the reason from whyFrameUnusable; the second checks
 * that nearestUsableFrame returns a usable frame close to the expected one, or nothing. The rows
 * sit just either side of the limits: edges up to 1e30 in size, and sides of at least 1e-30 and at
 * least a hundred-thousandth of the distance from 0.
 */
#include "core/plot/frame_limits.h"

#include <QtTest>

#include <cmath>
#include <limits>

using quillon::WorldFrame;

// Lets a WorldFrame be a column type in the test tables. It has to stand outside any namespace and
// ahead of the first addColumn or QFETCH that uses the type.
Q_DECLARE_METATYPE(WorldFrame)

class TestFrameLimits : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void limitsOfAFrame_data();
    void limitsOfAFrame();
    void nearestFrameThatCanBeShown_data();
    void nearestFrameThatCanBeShown();
};

void TestFrameLimits::limitsOfAFrame_data()
{
    QTest::addColumn<WorldFrame>("frame");
    QTest::addColumn<QString>("said"); // empty when the frame can be shown
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // These are fragments that the reason must contain, so the text around them may vary.
    const QString far = QStringLiteral("超出可以显示的范围");
    const QString narrowX = QStringLiteral("横轴范围太窄：宽度");
    const QString narrowY = QStringLiteral("纵轴范围太窄：高度");
    QTest::newRow("a usual frame") << WorldFrame{-1, 7, -2.5, 2.5} << QString();
    QTest::newRow("edges at the largest") << WorldFrame{-1e30, 1e30, -1e30, 1e30} << QString();
    QTest::newRow("an edge past the largest") << WorldFrame{-1, 1, -1, 1.0000001e30} << far;
    QTest::newRow("past the single range") << WorldFrame{-1e39, 1e39, -1, 1} << far;
    QTest::newRow("a side of the smallest") << WorldFrame{0, 1e-30, -1, 1} << QString();
    // The height is 8e-31, under the least side of 1e-30, though the edges are far from equal.
    QTest::newRow("a side below the smallest") << WorldFrame{-1, 1, -4e-31, 4e-31} << narrowY;
    // At 1000 a side needs about 1000 * 1e-5 = 0.01. The width here is 0.0101, and in the next row
    // 0.0099.
    QTest::newRow("narrow where it lies, still apart")
        << WorldFrame{1000, 1000.0101, -1, 1} << QString();
    QTest::newRow("too narrow where it lies") << WorldFrame{1000, 1000.0099, -1, 1} << narrowX;
    QTest::newRow("one apart in double, equal in single")
        << WorldFrame{3, 3.0000000000000004, -1, 1} << narrowX;
    // The distance from 0 counts without its sign: at 2e20 a side needs about 2e15, and this one
    // has 1e15.
    QTest::newRow("narrow far below 0") << WorldFrame{-1, 1, -2e20, -1.99999e20} << narrowY;
    // Equal edges are reported as wrong order, not as too narrow.
    QTest::newRow("empty") << WorldFrame{1, 1, 0, 1} << QStringLiteral("次序不对");
    QTest::newRow("reversed") << WorldFrame{0, 1, 1, 0} << QStringLiteral("次序不对");
    QTest::newRow("not a number") << WorldFrame{nan, 1, 0, 1} << QStringLiteral("不是有限的数");
    // Infinity also lies past 1e30, but the reason expected is that it is not finite, so that test
    // must come before the range.
    QTest::newRow("infinite") << WorldFrame{0, 1, 0, std::numeric_limits<double>::infinity()}
                              << QStringLiteral("不是有限的数");
}

void TestFrameLimits::limitsOfAFrame()
{
    QFETCH(WorldFrame, frame);
    QFETCH(QString, said);
    const std::optional<QString> why = quillon::whyFrameUnusable(frame);
    QCOMPARE(quillon::isUsableFrame(frame), said.isEmpty());
    if (why)
        QVERIFY2(!said.isEmpty() && why->contains(said), qPrintable(*why));
}

void TestFrameLimits::nearestFrameThatCanBeShown_data()
{
    QTest::addColumn<WorldFrame>("frame");
    QTest::addColumn<WorldFrame>("nearest"); // edges to a ten-thousandth of a side
    const WorldFrame usual{-1, 7, -2.5, 2.5};
    QTest::newRow("one that can be shown") << usual << usual;
    // The middle, 1000.0005, stays put and the width grows to 0.01, which is 0.005 to either side.
    QTest::newRow("too narrow, about its middle")
        << WorldFrame{1000, 1000.001, -1, 1} << WorldFrame{999.9955, 1000.0055, -1, 1};
    QTest::newRow("empty") << WorldFrame{-1, 1, 1e20, 1e20} << WorldFrame{-1, 1, 1e20 - 5e14, 1e20 + 5e14};
    QTest::newRow("past the largest, cut")
        << WorldFrame{-1e39, 1e39, -1, 1} << WorldFrame{-1e30, 1e30, -1, 1};
    // The height of 1e30 is kept and the frame slides down until its top is at 1e30, which puts
    // the bottom at 0.
    QTest::newRow("beyond the largest, moved in")
        << WorldFrame{-1, 1, 2e30, 3e30} << WorldFrame{-1, 1, 0, 1e30};
    // Doubles near 1e30 lie about 1.4e14 apart, so 1e30 - 1 is 1e30 and the frame is empty.
    // Widened to 1e25 about its middle it would pass the largest edge, so it is moved down as
    // well.
    QTest::newRow("narrow at the largest, moved in")
        << WorldFrame{-1, 1, 1e30 - 1, 1e30} << WorldFrame{-1, 1, 1e30 - 1e25, 1e30};
}

void TestFrameLimits::nearestFrameThatCanBeShown()
{
    QFETCH(WorldFrame, frame);
    QFETCH(WorldFrame, nearest);
    const std::optional<WorldFrame> found = quillon::nearestUsableFrame(frame);
    // Stops the test when nothing was found, before the lines below dereference it.
    QVERIFY(found && quillon::isUsableFrame(*found));
    const double width = nearest.right - nearest.left, height = nearest.top - nearest.bottom;
    QVERIFY2(std::fabs(found->left - nearest.left) <= 1e-4 * width &&
                 std::fabs(found->right - nearest.right) <= 1e-4 * width &&
                 std::fabs(found->bottom - nearest.bottom) <= 1e-4 * height &&
                 std::fabs(found->top - nearest.top) <= 1e-4 * height,
             qPrintable(QStringLiteral("%1 %2 %3 %4").arg(found->left, 0, 'g', 17)
                            .arg(found->right, 0, 'g', 17).arg(found->bottom, 0, 'g', 17)
                            .arg(found->top, 0, 'g', 17)));
    // Nothing can be made of a frame that is not finite or is reversed.
    QVERIFY(!quillon::nearestUsableFrame({0, 1, 0, std::nan("")}));
    // Unlike an empty frame, which is widened, a reversed one gets no substitute.
    QVERIFY(!quillon::nearestUsableFrame({1, 0, 0, 1}));
}

QTEST_APPLESS_MAIN(TestFrameLimits)
#include "tst_frame_limits.moc"
