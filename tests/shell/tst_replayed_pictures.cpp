#include "app/program_dialogs.h"
#include "catalog/plot_catalog.h"
#include "core/view/view_marks.h"
#include "shell/frm_main.h"
#include "support/plot_fixture.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using quillon::frmMain;
using quillon::test::MessageLog;

namespace {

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
    QStandardPaths::setTestModeEnabled(true);
}

// The view options are remembered: each case starts with none.
void TestReplayedPictures::init()
{
    QSettings().clear();
}

void TestReplayedPictures::everyCurveKeepsItsLook_data()
{
    QTest::addColumn<bool>("copied");
    QTest::newRow("复制") << true;
    QTest::newRow("另存为 PNG") << false;
}

void TestReplayedPictures::everyCurveKeepsItsLook()
{
    QFETCH(bool, copied);
    QTemporaryDir home;
    frmMain main(quillon::programDialogs());
    MessageLog messages;
    main.setMessageSink(&messages);
    QVERIFY(main.press(denseSine(QStringLiteral("1000"), false)));
    QVERIFY(main.press(denseSine(QStringLiteral("500"), true)));
    // The second curve is past what the canvas keeps: it has no strokes of its own.
    QVERIFY(!main.canvas().strokesComplete());
    QCOMPARE(main.canvas().strokesOf(1).first, main.canvas().strokesOf(1).second);
    auto* distinct = main.findChild<QAction*>(QStringLiteral("actdistinct"));
    QVERIFY(distinct);
    distinct->trigger();
    QVERIFY(distinct->isChecked());
    QImage picture;
    if (copied) {
        QGuiApplication::clipboard()->clear();
        auto* copy = main.findChild<QWidget*>(QStringLiteral("Picture1"))->actions().constFirst();
        copy->trigger();
        picture = QGuiApplication::clipboard()->image();
    } else {
        const QString path = home.filePath(QStringLiteral("two.png"));
        QVERIFY(main.savePictureAs(path));
        QVERIFY(picture.load(path));
    }
    QCOMPARE(messages.shown, QStringList());
    QCOMPARE(picture.size(), main.canvas().Image().size());
    QVERIFY(pixelsOf(picture, quillon::curveLook(0).color) > 500);
    QVERIFY(pixelsOf(picture, quillon::curveLook(1).color) > 500);
}

QTEST_MAIN(TestReplayedPictures)
#include "tst_replayed_pictures.moc"
