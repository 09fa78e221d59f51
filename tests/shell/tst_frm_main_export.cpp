#include "app/program_dialogs.h"
#include "core/messages.h"
#include "shell/frm_main.h"
#include "support/plot_fixture.h"

#include <QAction>
#include <QBuffer>
#include <QClipboard>
#include <QImageReader>
#include <QPushButton>
#include <QtTest>

using quillon::frmMain;
using quillon::test::MessageLog;

namespace {

// Something on the canvas, so that a white image cannot pass for a copy.
void drawSomething(frmMain& main)
{
    main.canvas().Scale(-1, 1, 1, -1);
    main.canvas().Line(-1, -1, 1, 1);
    main.canvas().Line(-1, 0.5f, 1, 0.5f, qRgb(255, 0, 0));
    main.canvasChanged();
}

QWidget* picture(const frmMain& main)
{
    return main.findChild<QWidget*>(QStringLiteral("Picture1"));
}

QImage rgb(const QImage& image)
{
    return image.convertToFormat(QImage::Format_RGB32);
}

} // namespace

class TestFrmMainExport : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void canvasHasTheContextMenu();
    void copyPutsTheImageOnTheClipboard_data();
    void copyPutsTheImageOnTheClipboard();
    void saveAsWritesTheFormatOfTheExtension_data();
    void saveAsWritesTheFormatOfTheExtension();
    void failedSaveAsShowsTheMessage_data();
    void failedSaveAsShowsTheMessage();

private:
    std::unique_ptr<QTemporaryDir> home_;
};

void TestFrmMainExport::init()
{
    home_ = std::make_unique<QTemporaryDir>();
    qputenv("HOME", home_->path().toLocal8Bit());
    QGuiApplication::clipboard()->clear();
}

void TestFrmMainExport::canvasHasTheContextMenu()
{
    frmMain main(quillon::programDialogs());
    QWidget* canvas = picture(main);
    QVERIFY(canvas);
    QCOMPARE(canvas->contextMenuPolicy(), Qt::ActionsContextMenu);
    const QList<QAction*> actions = canvas->actions();
    QCOMPARE(actions.size(), 3);
    QCOMPARE(actions[0]->text(), QStringLiteral("复制"));
    QCOMPARE(actions[0]->shortcut(), QKeySequence(QKeySequence::Copy));
    QCOMPARE(actions[1]->text(), QStringLiteral("另存为…"));
    QCOMPARE(actions[2]->text(), QStringLiteral("听图"));
}

void TestFrmMainExport::copyPutsTheImageOnTheClipboard_data()
{
    QTest::addColumn<bool>("byKey");
    QTest::newRow("context menu") << false;
    QTest::newRow("Ctrl+C") << true;
}

void TestFrmMainExport::copyPutsTheImageOnTheClipboard()
{
    QFETCH(bool, byKey);
    frmMain main(quillon::programDialogs());
    main.show();
    QVERIFY(QTest::qWaitForWindowActive(&main));
    drawSomething(main);
    if (byKey) {
        // Wherever the focus is in the window.
        auto* ok = main.findChild<QPushButton*>(QStringLiteral("cmdOK"));
        ok->setFocus();
        QTest::keyClick(ok, Qt::Key_C, Qt::ControlModifier);
    } else {
        picture(main)->actions().constFirst()->trigger();
    }
    const QImage copied = QGuiApplication::clipboard()->image();
    QVERIFY(!copied.isNull());
    QCOMPARE(rgb(copied), rgb(main.canvas().Image()));
}

void TestFrmMainExport::saveAsWritesTheFormatOfTheExtension_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("format");
    QTest::newRow("png") << "plot.png" << QByteArray("png");
    QTest::newRow("bmp") << "plot.BMP" << QByteArray("bmp");
    QTest::newRow("svg") << "plot.svg" << QByteArray("svg");
}

void TestFrmMainExport::saveAsWritesTheFormatOfTheExtension()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, format);
    frmMain main(quillon::programDialogs());
    MessageLog messages;
    main.setMessageSink(&messages);
    main.show();
    drawSomething(main);
    const QString path = home_->filePath(name);
    QVERIFY(main.savePictureAs(path));
    QCOMPARE(messages.shown, QStringList());
    QVERIFY(main.isVisible());
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QByteArray written = file.readAll();
    if (format == "svg") {
        QVERIFY(written.contains("<svg"));
        QCOMPARE(written.count("<polyline"), 2);
    } else {
        QBuffer buffer(&written);
        QImageReader reader(&buffer);
        QCOMPARE(reader.format(), format);
        QCOMPARE(rgb(reader.read()), rgb(main.canvas().Image()));
    }
}

void TestFrmMainExport::failedSaveAsShowsTheMessage_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("missing folder") << "missing/plot.png";
    QTest::newRow("unknown format") << "plot.gif";
}

void TestFrmMainExport::failedSaveAsShowsTheMessage()
{
    QFETCH(QString, name);
    frmMain main(quillon::programDialogs());
    MessageLog messages;
    main.setMessageSink(&messages);
    main.show();
    const QString path = home_->filePath(name);
    QVERIFY(!main.savePictureAs(path));
    QCOMPARE(messages.shown.size(), 1);
    const QStringList lines = messages.shown.constFirst().split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines[0], QString::fromUtf8(quillon::messages::SaveFailed));
    const QString where = QDir::toNativeSeparators(path) + QStringLiteral(": ");
    QVERIFY2(lines[1].startsWith(where) && lines[1].size() > where.size(), qPrintable(lines[1]));
    QVERIFY(!QFile::exists(path));
    QVERIFY(main.isVisible());
}

QTEST_MAIN(TestFrmMainExport)
#include "tst_frm_main_export.moc"
