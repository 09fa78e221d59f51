/*
 * Each row of the first table presses one plot command twice, once with formula text in a field
 * and once with the plain number, on two separate canvases, and needs the two pictures to match
 * pixel for pixel. The second table presses once with text that is read only in part and looks for
 * the note about it in three places: the graph's recorded readings, the canvas news and the
 * caption. Both go through one helper, which copies what a press left behind into plain values, so
 * the checks never touch a live canvas.
 */
#include "catalog/plot_catalog.h"
#include "core/access/canvas_description.h"
#include "core/media/sheet.h"
#include "support/plot_fixture.h"

#include <QtTest>

using namespace quillon;
using quillon::test::PlotFixture;

namespace {

using Texts = std::map<QString, QString>;

// The picture and the graph of one press on a fresh canvas.
struct Pressed {
    bool drawn = false;
    QImage image;
    // Notes of the form "field 读作 number", one for each field whose text was not read whole.
    QStringList readings;
    QString news;
    QString caption;
    QStringList messages;
};

// Builds its own fixture on every call, so nothing from one press can leak into the next and two
// results can be compared directly. The results are held by value because the fixture ends with
// the call.
Pressed pressed(const QString& command, const Texts& texts, const QString& option)
{
    PlotFixture fixture;
    Pressed result;
    result.drawn = runPress({command, texts, option, {}}, fixture.context());
    result.image = fixture.canvas.Image();
    // Taken before the graph check, so that a refused press still explains itself in the failure
    // text.
    result.messages = fixture.messages.shown;
    // Without a recorded graph, back() would be undefined behaviour; the readings, news and
    // caption then stay empty.
    if (!fixture.canvas.graphs().empty()) {
        result.readings = fixture.canvas.graphs().back().description.readings;
        result.news = canvasNews(fixture.canvas);
        result.caption = captionsOf(fixture.canvas).back().linear();
    }
    return result;
}

} // namespace

// A field's text that is a whole formula draws what its value typed as a number draws; one
// that is neither a number nor a formula draws as its leading number and says so.
class TestFieldFormulas : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test pairs each slot with the one of the same name ending in _data, and runs it once for
    // each row that one adds.
    void formulaDrawsAsItsValue_data();
    void formulaDrawsAsItsValue();
    void leadingNumberIsSaid_data();
    void leadingNumberIsSaid();
};

void TestFieldFormulas::formulaDrawsAsItsValue_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("option");
    QTest::addColumn<Texts>("typed");
    QTest::addColumn<Texts>("number");
    // Angle fields count in degrees, so a formula with π is converted: π/3 gives 180/3 = 60, and
    // 2π in the next row gives 360.
    QTest::newRow("phase π/3 is 60°") << "sin" << "" << Texts{{"txtFi", "π/3"}} << Texts{{"txtFi", "60"}};
    QTest::newRow("end angle 2π is 360°")
        << "cos" << "" << Texts{{"txtEndAngle", "2π"}, {"txtA", "2"}} << Texts{{"txtEndAngle", "360"}, {"txtA", "2"}};
    QTest::newRow("W = 1/2") << "sin" << "" << Texts{{"txtW", "1/2"}} << Texts{{"txtW", "0.5"}};
    QTest::newRow("full-width amplitude") << "tan" << "" << Texts{{"txtA", "２"}} << Texts{{"txtA", "2"}};
    QTest::newRow("true minus amplitude") << "sin" << "" << Texts{{"txtA", "−1"}} << Texts{{"txtA", "-1"}};
    // The number is written with enough digits to name the same double as the root, since a
    // shorter one could move a pixel and fail the image check.
    QTest::newRow("radius √2") << "circle" << "" << Texts{{"txtR", "√2"}}
                               << Texts{{"txtR", "1.4142135623730951"}};
    QTest::newRow("base e") << "exp" << "" << Texts{{"txtD", "e"}} << Texts{{"txtD", "2.718281828459045"}};
    QTest::newRow("range to 3/2") << "log" << "" << Texts{{"txtMax", "3/2"}} << Texts{{"txtMax", "1.5"}};
    // 6/2 is worked out to 3, while txtN is the same 2 on both sides, so only the formula field
    // can make a difference.
    QTest::newRow("exponent over 3/1") << "power" << "Option2" << Texts{{"txtN", "2"}, {"txtM", "6/2"}}
                                       << Texts{{"txtN", "2"}, {"txtM", "3"}};
    // Typing a negative p in the true minus presets the range below 0, as "-4" does.
    QTest::newRow("negative p presets its range") << "parabola" << "" << Texts{{"txtP1", "−4"}}
                                                  << Texts{{"txtP1", "-4"}};
}

void TestFieldFormulas::formulaDrawsAsItsValue()
{
    QFETCH(QString, command);
    QFETCH(QString, option);
    QFETCH(Texts, typed);
    QFETCH(Texts, number);
    const Pressed formula = pressed(command, typed, option);
    const Pressed plain = pressed(command, number, option);
    QVERIFY2(formula.drawn, qPrintable(formula.messages.join(QLatin1Char('\n'))));
    QVERIFY(plain.drawn);
    // Compares the full image contents with no tolerance.
    QVERIFY(formula.image == plain.image);
    // A reading here would mean that the formula had fallen back to its leading number, as 1 for
    // "1/2".
    QCOMPARE(formula.readings, QStringList());
    // The caption has to follow from the value, not from the typed text: "π/3" and "60" give the
    // same words.
    QCOMPARE(formula.caption, plain.caption);
}

void TestFieldFormulas::leadingNumberIsSaid_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("option");
    QTest::addColumn<Texts>("texts");
    QTest::addColumn<QStringList>("readings");
    // Text with no leading number at all counts as 0, and the press still draws.
    QTest::newRow("phase in letters") << "sin" << "" << Texts{{"txtFi", "abc"}} << QStringList{"初相 Fi 读作 0"};
    // Reading stops at the first character that cannot continue the number, so "1,5" gives 1 and
    // "30d" gives 30. The note for A comes before the one for Fi, although the row names Fi first.
    QTest::newRow("two fields, in the dialog's order")
        << "cos" << "" << Texts{{"txtFi", "30d"}, {"txtA", "1,5"}} << QStringList{"振幅 A 读作 1", "初相 Fi 读作 30"};
    QTest::newRow("range") << "power" << "" << Texts{{"txtMax", "3x"}} << QStringList{"x 的最大值 读作 3"};
    // Option2 reads txtA2, so its "2a" is reported as 2; the last row types the same text under
    // Option1 and expects silence.
    QTest::newRow("hyperbola's form read") << "hyperbola" << "Option2" << Texts{{"txtA2", "2a"}}
                                           << QStringList{"第二式的 a 读作 2"};
    // A field the form does not use says nothing.
    QTest::newRow("other form's field") << "exp" << "" << Texts{{"txtN", "n"}} << QStringList{};
    QTest::newRow("the other form") << "hyperbola" << "Option1" << Texts{{"txtA2", "2a"}} << QStringList{};
}

void TestFieldFormulas::leadingNumberIsSaid()
{
    QFETCH(QString, command);
    QFETCH(QString, option);
    QFETCH(Texts, texts);
    QFETCH(QStringList, readings);
    const Pressed p = pressed(command, texts, option);
    QVERIFY2(p.drawn, qPrintable(p.messages.join(QLatin1Char('\n'))));
    QCOMPARE(p.readings, readings);
    // Looks for each note inside the news and the caption, which may hold other text around it.
    for (const QString& reading : readings) {
        QVERIFY2(p.news.contains(reading), qPrintable(p.news));
        QVERIFY2(p.caption.contains(reading), qPrintable(p.caption));
    }
    // With no readings expected the loop above checks nothing, so the absence of the marker word
    // is checked here.
    if (readings.isEmpty())
        QVERIFY(!p.caption.contains(QStringLiteral("读作")));
}

QTEST_MAIN(TestFieldFormulas)
#include "tst_field_formulas.moc"
