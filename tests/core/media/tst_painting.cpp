#include "core/media/painting.h"

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QtTest>

#include <new>

using quillon::paintDocument;

namespace {

enum class Fault { None, NoStart, PaintStops, PaintRunsOut, EndFails, EndRunsOut };

// An engine that fails where it is told to and counts how often it is asked to end: the
// PDF and SVG engines write out the whole document in end(), which is where they run out
// of memory.
class FaultyEngine : public QPaintEngine {
public:
    explicit FaultyEngine(Fault fault) : fault_(fault) {}
    bool begin(QPaintDevice*) override { return fault_ != Fault::NoStart; }
    bool end() override
    {
        ++ends;
        if (fault_ == Fault::EndRunsOut)
            throw std::bad_alloc();
        return fault_ != Fault::EndFails;
    }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    Type type() const override { return User; }

    int ends = 0;

private:
    Fault fault_;
};

class FaultyDevice : public QPaintDevice {
public:
    explicit FaultyDevice(Fault fault) : engine(fault) {}
    QPaintEngine* paintEngine() const override { return &engine; }
    int metric(PaintDeviceMetric metric) const override
    {
        return metric == PdmDepth ? 32 : metric == PdmDevicePixelRatioScaled ? 1 : 100;
    }

    mutable FaultyEngine engine;
};

} // namespace

Q_DECLARE_METATYPE(Fault)

class TestPainting : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void documentFaults_data();
    void documentFaults();
};

void TestPainting::documentFaults_data()
{
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<QString>("outcome"); // "painted", "false: <reason>" or "out of memory"
    QTest::addColumn<int>("ends");        // how often the engine is asked to end
    QTest::newRow("painted") << Fault::None << "painted" << 1;
    QTest::newRow("engine does not start") << Fault::NoStart << "false: cannot start the test drawing" << 0;
    QTest::newRow("paint stops, its reason kept") << Fault::PaintStops << "false: stopped" << 1;
    QTest::newRow("engine does not finish") << Fault::EndFails << "false: cannot finish the test drawing" << 1;
    // Ended once only: a painter that ended again in its destructor, while the first
    // failure unwinds, would abort the program.
    QTest::newRow("engine runs out of memory at the end") << Fault::EndRunsOut << "out of memory" << 1;
    QTest::newRow("painting runs out of memory") << Fault::PaintRunsOut << "out of memory" << 0;
}

void TestPainting::documentFaults()
{
    QFETCH(Fault, fault);
    QFETCH(QString, outcome);
    QFETCH(int, ends);
    FaultyDevice device(fault);
    QString why;
    QString got;
    try {
        const bool painted = paintDocument(device, "cannot start the test drawing",
                                           "cannot finish the test drawing", &why,
                                           [&](QPainter& painter) {
                                               painter.save();
                                               if (fault == Fault::PaintRunsOut)
                                                   throw std::bad_alloc();
                                               if (fault == Fault::PaintStops) {
                                                   why = QStringLiteral("stopped");
                                                   return false;
                                               }
                                               return true;
                                           });
        got = painted ? QStringLiteral("painted") : QStringLiteral("false: ") + why;
    } catch (const std::bad_alloc&) {
        got = QStringLiteral("out of memory");
    }
    QCOMPARE(got, outcome);
    QCOMPARE(device.engine.ends, ends);
    QVERIFY(!device.engine.isActive());
}

QTEST_GUILESS_MAIN(TestPainting)
#include "tst_painting.moc"
