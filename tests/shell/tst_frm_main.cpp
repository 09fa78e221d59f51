/*
 * Checks the main window from outside: its look, layout and tab order, the colour and scale of its
 * canvas, and what its buttons do to the picture file. Widgets are found by object name and
 * clicked, and results are read from the canvas image, the disk or a message log. HOME decides
 * where the picture goes, so init() points it at a fresh temporary folder before each test and
 * each data row, and a test that needs another HOME changes it before building its window.
 */
#include "core/plot/messages.h"
#include "shell/frm_main.h"
#include "shell/translations.h"
#include "support/canvas_recorder.h"
#include "support/dialog_harness.h"
#include "support/plot_fixture.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QtTest>

using quillon::frmMain;
using quillon::test::CanvasOp;
using quillon::test::CanvasRecorder;
using quillon::test::MessageLog;
using quillon::test::twips;

namespace {

// Compares whole pixels, alpha included. An image without pixels passes too, so the test that
// loads a file checks its size first.
bool allWhite(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                return false;
        }
    }
    return true;
}

} // namespace

class TestFrmMain : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void window();
    void controls_data();
    void controls();
    void tabOrder();
    void axesTakeTheButtonTextColour_data();
    void axesTakeTheButtonTextColour();
    void clearKeepsTheScale();
    void okSavesAndCloses();
    void okReplacesAnEarlierPicture();
    void failedSaveShowsTheMessageAndStaysOpen_data();
    void failedSaveShowsTheMessageAndStaysOpen();
    void exitDeletesThePictureAndCloses_data();
    void exitDeletesThePictureAndCloses();
    void closeBoxLeavesThePicture();
    void qtTextsAreChinese();

private:
    // Follows home_, not HOME, so it still names the temporary folder after a test has changed the
    // variable.
    QString picturePath() const { return home_->filePath(QStringLiteral("qd.bmp")); }
    // Owns the folder of the current test; replacing it deletes the earlier folder with its files.
    std::unique_ptr<QTemporaryDir> home_;
};

void TestFrmMain::initTestCase()
{
    quillon::test::useProgramFonts();
}

void TestFrmMain::init()
{
    // Runs before every data row as well, so a file left by one row, or a HOME it changed or
    // unset, does not reach the next.
    home_ = std::make_unique<QTemporaryDir>();
    qputenv("HOME", home_->path().toLocal8Bit());
}

void TestFrmMain::window()
{
    frmMain main(quillon::programDialogs());
    main.show();
    QCOMPARE(main.windowTitle(), QStringLiteral("Quillon（作者：Orvek）"));
    QCOMPARE(main.size(), QSize(394, 375));
    // Equal limits mean that the window cannot be resized.
    QCOMPARE(main.minimumSize(), main.maximumSize());
    QVERIFY(!(main.windowFlags() & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(main.windowFlags() & Qt::WindowMaximizeButtonHint));
    QCOMPARE(main.palette().color(QPalette::Window), QColor(0, 255, 255));
    QCOMPARE(main.windowIcon().pixmap(32, 32).size(), QSize(32, 32));
    QVERIFY(!main.findChild<QCheckBox*>(QStringLiteral("Check1"))->isChecked());
    QVERIFY(!main.findChild<QCheckBox*>(QStringLiteral("Check2"))->isChecked());
    QCOMPARE(main.savedPicturePath(), picturePath());
    // A white canvas of the picture box's interior.
    QCOMPARE(main.canvas().Image().deviceIndependentSize(), QSizeF(196, 196));
    QVERIFY(allWhite(main.canvas().Image()));
}

void TestFrmMain::controls_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QRect>("geometry");
    // The object name also serves as the row's tag. Captions are Chinese and need fromUtf8;
    // fromLatin1 would garble them.
    const auto row = [](const char* name, const char* caption, QRect where) {
        QTest::newRow(name) << QString::fromLatin1(name) << QString::fromUtf8(caption) << where;
    };
    // The caption is empty because the canvas is neither a button nor a group box, so controls()
    // compares only its geometry.
    row("Picture1", "", twips(240, 600, 3000, 3000));
    // Frames and buttons share the window's coordinates: cmdSin at (3720, 480) lies within this
    // frame from (3600, 120), but is not placed relative to it.
    row("fraAngle", "三角函数", twips(3600, 120, 2055, 1335));
    row("cmdSin", "正弦函数", twips(3720, 480, 855, 375));
    row("cmdCos", "余弦函数", twips(4680, 480, 855, 375));
    row("cmdTg", "正切函数", twips(3720, 960, 855, 375));
    row("cmdCtg", "余切函数", twips(4680, 960, 855, 375));
    row("Frame1", "代数函数", twips(3600, 1680, 2055, 1335));
    row("cdmXmn", "幂函数", twips(3720, 2040, 855, 375));
    row("cmdAx", "指数函数", twips(4680, 2040, 855, 375));
    row("cmdLogx", "对数函数", twips(3720, 2520, 855, 375));
    row("Frame2", "圆锥曲线", twips(3600, 3240, 2055, 1335));
    row("cmdYuan", "圆", twips(3720, 3600, 855, 375));
    row("cmdTuoYuan", "椭圆", twips(4680, 3600, 855, 375));
    row("cmdShuanQuXian", "双曲线", twips(3720, 4080, 855, 375));
    row("cmdPaoWuXian", "抛物线", twips(4680, 4080, 855, 375));
    row("Check2", "不画坐标轴", twips(360, 3840, 2655, 255));
    row("Check1", "在同一坐标系下显示多个图象", twips(360, 4200, 2775, 255));
    row("cmdOK", "确定", twips(600, 4920, 1215, 495));
    row("cmdCancel", "退出", twips(2160, 4920, 1215, 495));
    row("cmdCls", "清屏", twips(3720, 4920, 1215, 495));
}

void TestFrmMain::controls()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QRect, geometry);
    frmMain main(quillon::programDialogs());
    auto* control = main.findChild<QWidget*>(name);
    QVERIFY(control);
    QCOMPARE(control->geometry(), geometry);
    if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        QCOMPARE(button->text(), caption);
        // Frames stand behind the buttons inside them, so clicks reach the buttons.
        QCOMPARE(main.childAt(geometry.center()), control);
    }
    if (auto* frame = qobject_cast<QGroupBox*>(control)) {
        QCOMPARE(frame->title(), caption);
        QCOMPARE(frame->palette().color(QPalette::Window), QColor(192, 192, 255));
        QVERIFY(frame->font().bold());
    }
}

// Walks Qt's focus chain from the canvas through the 17 controls that take focus. The order is not
// the one on screen: the conic buttons come last and run backwards.
void TestFrmMain::tabOrder()
{
    frmMain main(quillon::programDialogs());
    const QStringList expected = {"Picture1", "cmdSin",   "cmdCos",       "cmdTg",          "cmdCtg",
                                  "cdmXmn",   "cmdAx",    "cmdLogx",      "cmdOK",          "cmdCancel",
                                  "Check1",   "cmdCls",   "Check2",       "cmdPaoWuXian",   "cmdShuanQuXian",
                                  "cmdTuoYuan", "cmdYuan"};
    QWidget* widget = main.findChild<QWidget*>(expected.first());
    for (const QString& name : expected) {
        QCOMPARE(widget->objectName(), name);
        widget = widget->nextInFocusChain();
        // Passes over widgets that cannot take focus. The chain is a ring that holds the expected
        // controls, so the loop comes to an end.
        while (widget->focusPolicy() == Qt::NoFocus)
            widget = widget->nextInFocusChain();
    }
}

void TestFrmMain::axesTakeTheButtonTextColour_data()
{
    QTest::addColumn<QColor>("buttonText"); // invalid: the default palette's
    QTest::addColumn<QRgb>("ink");
    QTest::newRow("default palette") << QColor() << qRgb(0, 0, 0);
    QTest::newRow("light text of a dark theme") << QColor(240, 240, 200) << qRgb(240, 240, 200);
}

void TestFrmMain::axesTakeTheButtonTextColour()
{
    QFETCH(QColor, buttonText);
    QFETCH(QRgb, ink);
    const QPalette original = QGuiApplication::palette();
    // An invalid colour leaves the application's palette alone.
    if (buttonText.isValid()) {
        QPalette themed = original;
        themed.setColor(QPalette::ButtonText, buttonText);
        QGuiApplication::setPalette(themed);
    }
    frmMain main(quillon::programDialogs());
    // Put back as soon as the window is built, so that a failed check, which returns at once,
    // cannot leave the theme to later tests. It also shows that the canvas keeps the colour it
    // took when built.
    QGuiApplication::setPalette(original);
    QCOMPARE(main.canvas().ForeColor(), ink);

    // The sine's axes are drawn in it: two lines across the canvas.
    QWidget* dialog = quillon::test::openDialog(main, QStringLiteral("cmdSin"), QStringLiteral("frmSin"));
    QVERIFY(dialog);
    quillon::test::control<QPushButton>(dialog, "cmdOK")->click();
    const QImage image = main.canvas().Image();
    // A single line one pixel thick across the canvas inks no more pixels than the image is wide,
    // so a count above the width needs the second axis too.
    int inked = 0;
    for (int x = 0; x < image.width(); ++x) {
        for (int y = 0; y < image.height(); ++y)
            inked += image.pixel(x, y) == ink;
    }
    QVERIFY2(inked > image.width(), qPrintable(QString::number(inked)));
    quillon::test::closeDialogs();
}

void TestFrmMain::clearKeepsTheScale()
{
    frmMain main(quillon::programDialogs());
    quillon::Canvas& canvas = main.canvas();
    // x runs from −1 at the left to 1 at the right, y from 1 at the top to −1 at the bottom.
    canvas.Scale(-1, 1, 1, -1);
    canvas.Line(-1, 0, 1, 0);
    // Attached after the first line, so the list below holds only what the button causes. A Scale
    // call beside the Cls would make the comparison fail.
    CanvasRecorder recorder(canvas);
    main.findChild<QPushButton*>(QStringLiteral("cmdCls"))->click();
    QVERIFY(recorder.ops() == std::vector<CanvasOp>{{CanvasOp::Kind::Cls}});
    QVERIFY(allWhite(canvas.Image()));
    // The next line still lands in the old scale: x = 0 is the middle column.
    canvas.Line(0, 1, 0, -1);
    // x = 0 falls on column (0 + 1) / 2 × 196 = 98. Row 5 is far from row 98, where the erased
    // line was, so the black pixel can only come from the new one.
    QCOMPARE(canvas.Image().pixel(98, 5), qRgb(0, 0, 0));
}

void TestFrmMain::okSavesAndCloses()
{
    frmMain main(quillon::programDialogs());
    main.show();
    main.canvas().Scale(-1, 1, 1, -1);
    main.canvas().Line(-1, 0, 1, 0);
    main.findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
    QVERIFY(!main.isVisible());
    const QImage saved(picturePath(), "bmp");
    QCOMPARE(saved.size(), QSize(196, 196));
    // The line at y = 0 lies on the middle row, 98; eight rows higher the picture must still be
    // white. Together the two pixels show that the drawing was saved, not a blank or a filled
    // bitmap.
    QCOMPARE(saved.pixel(98, 98), qRgb(0, 0, 0));
    QCOMPARE(saved.pixel(98, 90), qRgb(255, 255, 255));
}

void TestFrmMain::okReplacesAnEarlierPicture()
{
    // Only the size of this bitmap matters: 8 by 8 cannot be mistaken for the canvas's 196 by 196.
    QVERIFY(QImage(8, 8, QImage::Format_RGB32).save(picturePath(), "bmp"));
    frmMain main(quillon::programDialogs());
    main.show();
    main.findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
    const QImage saved(picturePath(), "bmp");
    QCOMPARE(saved.size(), QSize(196, 196));
    QVERIFY(allWhite(saved));
}

// Each row makes the picture's path unusable in another way: taken by a folder, inside a folder
// that does not exist, or without any home to build it from.
void TestFrmMain::failedSaveShowsTheMessageAndStaysOpen_data()
{
    QTest::addColumn<QString>("fault");
    QTest::newRow("a folder named qd.bmp") << "folder";
    QTest::newRow("home folder missing") << "missing home";
    QTest::newRow("no home folder at all (HOME unset)") << "no HOME";
}

void TestFrmMain::failedSaveShowsTheMessageAndStaysOpen()
{
    QFETCH(QString, fault);
    // Noted beforehand, because a machine may already have such a file; the check at the end asks
    // only that nothing has changed.
    const bool rootPicture = QFileInfo::exists(QStringLiteral("/qd.bmp"));
    if (fault == QLatin1String("folder"))
        QVERIFY(QDir(home_->path()).mkdir(QStringLiteral("qd.bmp")));
    else if (fault == QLatin1String("missing home"))
        qputenv("HOME", home_->filePath(QStringLiteral("gone")).toLocal8Bit());
    else
        qunsetenv("HOME");
    frmMain main(quillon::programDialogs());
    MessageLog log;
    main.setMessageSink(&log);
    main.show();
    main.findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
    QVERIFY(main.isVisible());
    // Exactly one message: its first line is the general text, its second starts with the path and
    // goes on to the reason.
    QCOMPARE(log.shown.size(), 1);
    const QStringList lines = log.shown.first().split(QLatin1Char('\n'));
    QCOMPARE(lines.first(), QString::fromUtf8(quillon::messages::SaveFailed));
    // value(1) gives an empty string when there is no second line, so the check fails with a
    // message where an index out of range would stop the program.
    QVERIFY2(lines.value(1).startsWith(main.savedPicturePath()), qPrintable(lines.value(1)));
    if (fault == QLatin1String("no HOME")) {
        // Not the root folder's qd.bmp in its place.
        QCOMPARE(lines.value(1), QStringLiteral("qd.bmp: 没有主文件夹（环境变量 HOME 未设置），无处保存。"));
        QCOMPARE(QFileInfo::exists(QStringLiteral("/qd.bmp")), rootPicture);
    }
}

void TestFrmMain::exitDeletesThePictureAndCloses_data()
{
    QTest::addColumn<QString>("earlier"); // what is at the picture's path before
    QTest::addColumn<bool>("deleted");
    // A picture the program itself saved, the one kind of file that 退出 removes.
    QTest::newRow("picture saved earlier") << "saved" << true;
    // Either value would do for deleted here: nothing existed, so nothing is expected afterwards.
    QTest::newRow("no picture") << "none" << true;
    // Whatever else has the name is not the program's to delete.
    QTest::newRow("a bitmap of another size") << "small bitmap" << false;
    // The file is still called qd.bmp and has the right size, so only its content tells it from a
    // saved picture.
    QTest::newRow("a PNG of the canvas's size") << "png" << false;
    QTest::newRow("a link to a saved picture") << "link" << false;
    QTest::newRow("a folder") << "folder" << false;
}

void TestFrmMain::exitDeletesThePictureAndCloses()
{
    QFETCH(QString, earlier);
    QFETCH(bool, deleted);
    const QString saved = home_->filePath(QStringLiteral("saved.bmp"));
    // The picture is made by a first window and its own OK button, so that it is just what the
    // program writes. That window is gone before the one under test is built.
    if (earlier == QLatin1String("saved") || earlier == QLatin1String("link")) {
        frmMain first(quillon::programDialogs());
        first.show();
        first.findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
        if (earlier == QLatin1String("link")) {
            // The rename frees the path, which the link then takes; a link cannot be made where a
            // file stands.
            QVERIFY(QFile::rename(picturePath(), saved));
            QVERIFY(QFile::link(saved, picturePath()));
        }
    } else if (earlier == QLatin1String("small bitmap")) {
        QVERIFY(QImage(8, 8, QImage::Format_RGB32).save(picturePath(), "bmp"));
    } else if (earlier == QLatin1String("png")) {
        QImage white(196, 196, QImage::Format_RGB32);
        white.fill(Qt::white);
        QVERIFY(white.save(picturePath(), "png"));
    } else if (earlier == QLatin1String("folder")) {
        QVERIFY(QDir(home_->path()).mkdir(QStringLiteral("qd.bmp")));
    }
    // exists() follows a link to its target, so isSymLink() is asked too: a link whose target had
    // been deleted would otherwise count as gone.
    const bool existed = QFileInfo(picturePath()).exists() || QFileInfo(picturePath()).isSymLink();
    frmMain main(quillon::programDialogs());
    MessageLog log;
    main.setMessageSink(&log);
    main.show();
    main.findChild<QPushButton*>(QStringLiteral("cmdCancel"))->click();
    QVERIFY(!main.isVisible());
    const QFileInfo after(picturePath());
    // Something is left only if it was there before and was not the program's. For the row without
    // a picture this gives false && false, so the path must stay empty.
    QCOMPARE(after.exists() || after.isSymLink(), existed && !deleted);
    // The link's target must survive as well as the link.
    if (earlier == QLatin1String("link"))
        QVERIFY(QFileInfo(saved).isFile());
    // Leaving a foreign file or folder alone is no error, so no message appears.
    QVERIFY(log.shown.isEmpty());
}

void TestFrmMain::closeBoxLeavesThePicture()
{
    QVERIFY(QImage(8, 8, QImage::Format_RGB32).save(picturePath(), "bmp"));
    frmMain main(quillon::programDialogs());
    main.show();
    QVERIFY(main.close());
    // The size 8 by 8 rules out both other outcomes: a save would make it 196 by 196, and a
    // deletion would leave a null image of size 0 by 0.
    QCOMPARE(QImage(picturePath()).size(), QSize(8, 8));
}

void TestFrmMain::qtTextsAreChinese()
{
    // Qt's own dialogs, such as the file dialog of 另存为…, speak the program's language.
    QTranslator translator;
    // Besides loading the texts this installs the translator, as the lookup below works without an
    // install here.
    QVERIFY(quillon::loadQtChinese(translator));
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("取消"));
    // Taken out again, so that the program's texts are looked up as before once this test is over.
    QCoreApplication::removeTranslator(&translator);
}

QTEST_MAIN(TestFrmMain)
#include "tst_frm_main.moc"
