/*
 * Two dense sine curves go into one picture, and each must keep its own colour in the image that
 * comes out. The same check runs for the clipboard, a PNG saved by the window and a PNG written by
 * the plot program in a process of its own. The window gets both curves in each case, even for the
 * command line, because its canvas gives the size the picture must have.
 */
#include "app/program_dialogs.h"
#include "catalog/plot_catalog.h"
#include "core/view/view_marks.h"
#include "shell/frm_main.h"
#include "support/plot_fixture.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using quillon::frmMain;
using quillon::test::MessageLog;

namespace {

// The two curves differ only in the text of txtA and in overlay, which is true for the second so
// that the first stays in the picture.
quillon::Press denseSine(const QString& amplitude, bool overlay)
{
    quillon::PlotOptions options;
    options.overlay = overlay;
    return {QStringLiteral("frmSin"),
            {{QStringLiteral("txtEndAngle"), QStringLiteral("160000")},
             {QStringLiteral("txtW"), QStringLiteral("100")},
             {QStringLiteral("txtA"), amplitude}},
            {},
            options};
}

qsizetype pixelsOf(const QImage& picture, QRgb color)
{
    // Masking both sides drops the alpha byte: 0xff102030 and 0x00102030 count as equal. The match
    // is exact otherwise, so a pixel blended at a curve's edge is not counted.
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    qsizetype count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += (image.pixel(x, y) & RGB_MASK) == (color & RGB_MASK);
    return count;
}

} // namespace

// The window's rasters with the curves told apart, past the strokes its canvas keeps.
class TestReplayedPictures : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void everyCurveKeepsItsLook_data();
    void everyCurveKeepsItsLook();
};

void TestReplayedPictures::initTestCase()
{
    // This has to run before the first init(), which clears the settings: test mode keeps them
    // apart from the user's own.
    QStandardPaths::setTestModeEnabled(true);
}

// The view options are remembered: each case starts with none.
void TestReplayedPictures::init()
{
    QSettings().clear();
}

void TestReplayedPictures::everyCurveKeepsItsLook_data()
{
    QTest::addColumn<QString>("medium");
    QTest::newRow("复制") << "copy";
    QTest::newRow("另存为 PNG") << "png";
    QTest::newRow("quillon-plot --distinct") << "command line";
}

void TestReplayedPictures::everyCurveKeepsItsLook()
{
    QFETCH(QString, medium);
    QTemporaryDir home;
    const QString path = home.filePath(QStringLiteral("two.png"));
    frmMain main(quillon::programDialogs());
    MessageLog messages;
    main.setMessageSink(&messages);
    QVERIFY(main.press(denseSine(QStringLiteral("1000"), false)));
    QVERIFY(main.press(denseSine(QStringLiteral("500"), true)));
    // The second curve is past what the canvas keeps: it has no strokes of its own.
    QVERIFY(!main.canvas().strokesComplete());
    // Curves count from 0, and equal ends make the range of the second one empty.
    QCOMPARE(main.canvas().strokesOf(1).first, main.canvas().strokesOf(1).second);
    auto* distinct = main.findChild<QAction*>(QStringLiteral("actdistinct"));
    QVERIFY(distinct);
    // The trigger flips the option, so it relies on init() having cleared it; still on from the
    // case before, it would go off here.
    distinct->trigger();
    QVERIFY(distinct->isChecked());
    QImage picture;
    if (medium == QLatin1String("copy")) {
        // An image already on the clipboard could otherwise pass for the copied one.
        QGuiApplication::clipboard()->clear();
        auto* copy = main.findChild<QWidget*>(QStringLiteral("Picture1"))->actions().constFirst();
        copy->trigger();
        picture = QGuiApplication::clipboard()->image();
    } else if (medium == QLatin1String("png")) {
        QVERIFY(main.savePictureAs(path));
        QVERIFY(picture.load(path));
    } else {
        const QString sine = QStringLiteral("sin txtEndAngle=160000 txtW=100 txtA=");
        QProcess plot;
        // The arguments are split at blanks, so the path must hold none.
        plot.start(QStringLiteral(QUILLON_PLOT_PROGRAM),
                   (QStringLiteral("--distinct -o ") + path + QLatin1Char(' ') + sine +
                    QStringLiteral("1000 -- ") + sine + QStringLiteral("500 --overlay"))
                       .split(QLatin1Char(' ')));
        QVERIFY(plot.waitForFinished(120000));
        QVERIFY2(plot.exitCode() == 0, plot.readAllStandardError().constData());
        QVERIFY(picture.load(path));
    }
    QCOMPARE(messages.shown, QStringList());
    QCOMPARE(picture.size(), main.canvas().Image().size());
    // A picture with both curves in one colour fails one of these two counts.
    QVERIFY(pixelsOf(picture, quillon::curveLook(0).color) > 500);
    QVERIFY(pixelsOf(picture, quillon::curveLook(1).color) > 500);
}

QTEST_MAIN(TestReplayedPictures)
#include "tst_replayed_pictures.moc"
