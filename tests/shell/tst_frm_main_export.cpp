/*
 * Drives the main window's ways of handing a picture on, which are the clipboard, picture files,
 * the printer and the print preview, and checks what really arrives there. A test usually builds
 * its own window, presses a plot, starts the export by a call, a key or an entry of the canvas's
 * menu, and then reads the clipboard, file or PDF back. Menu entries are fetched by their index,
 * so the test of the menu's order also guards the others. Messages go to a log, so a success must
 * leave the log empty and a failure must leave one message in it. Output files go into a temporary
 * folder that is renewed before each run.
 */
#include "app/program_dialogs.h"
#include "catalog/plot_catalog.h"
#include "core/plot/messages.h"
#include "core/media/sheet.h"
#include "shell/frm_main.h"
#include "support/dialog_harness.h"
#include "support/pdf_pages.h"
#include "support/pipe_watch.h"
#include "support/plot_fixture.h"

#include <QAction>
#include <QBuffer>
#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QImageReader>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QtTest>

using quillon::frmMain;
using quillon::test::MessageLog;

namespace {

// Something on the canvas, so that a white image cannot pass for a copy: a circle with
// its axes, pressed as its dialog presses it.
void drawSomething(frmMain& main)
{
    // The texts stay empty, so the press changes no field of the dialog, while the options are
    // those the window holds at that moment.
    const quillon::Press circle{QStringLiteral("frmYuan"), {}, {}, main.plotOptions()};
    main.press(circle);
}

// Looks the canvas up by object name and gives null when there is none. The widget's actions are
// the context menu, so callers can trigger an entry without opening the menu.
QWidget* picture(const frmMain& main)
{
    return main.findChild<QWidget*>(QStringLiteral("Picture1"));
}

// Two QImages of different formats never compare equal, even with the same pixels. The clipboard
// and the image readers may choose a format of their own, so both sides of a comparison go through
// here first.
QImage rgb(const QImage& image)
{
    return image.convertToFormat(QImage::Format_RGB32);
}

} // namespace

// Qt Test runs the private slots as tests. One whose name ends in _data fills the table for the
// test of the same name, which then runs once per row and reads its columns with QFETCH.
class TestFrmMainExport : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this before each test and before each row of a table, so rows share neither
    // files nor clipboard contents.
    void init();
    void canvasHasTheContextMenu();
    void copyPutsTheImageOnTheClipboard_data();
    void copyPutsTheImageOnTheClipboard();
    void saveAsWritesTheFormatOfTheExtension_data();
    void saveAsWritesTheFormatOfTheExtension();
    void vectorsHoldGraphsPastTheKeptStrokes();
    void failedSaveAsShowsTheMessage_data();
    void failedSaveAsShowsTheMessage();
    void printsTheStrokesCentred_data();
    void printsTheStrokesCentred();
    void failedPrintShowsTheMessage();
    void printToAPipeIsRefused_data();
    void printToAPipeIsRefused();
    void previewShowsThePage();
    void savesAtAChosenResolution_data();
    void savesAtAChosenResolution();
    void printsCarryTheCaptions_data();
    void printsCarryTheCaptions();

private:
    // Owns the folder of the current run. Replacing it in init() deletes the previous folder with
    // its contents.
    std::unique_ptr<QTemporaryDir> home_;
};

void TestFrmMainExport::init()
{
    home_ = std::make_unique<QTemporaryDir>();
    // Code that asks for the home folder now gets the temporary one, which keeps default paths out
    // of the user's files.
    qputenv("HOME", home_->path().toLocal8Bit());
    // Without this, an image left by an earlier row could pass for the copy under test.
    QGuiApplication::clipboard()->clear();
}

void TestFrmMainExport::canvasHasTheContextMenu()
{
    frmMain main(quillon::programDialogs());
    QWidget* canvas = picture(main);
    QVERIFY(canvas);
    // With this policy Qt builds the menu from the widget's own action list, so checking the list
    // checks the menu.
    QCOMPARE(canvas->contextMenuPolicy(), Qt::ActionsContextMenu);
    const QList<QAction*> actions = canvas->actions();
    QStringList entries;
    for (const QAction* action : actions)
        entries << (action->isSeparator() ? QStringLiteral("—") : action->text());
    // The order matters beyond looks: other tests here take copy as the first entry, print as
    // index 2 and preview as index 3. A new entry above those would make them trigger the wrong
    // action.
    QCOMPARE(entries, (QStringList{QStringLiteral("复制"), QStringLiteral("另存为…"),
                                   QStringLiteral("打印…"), QStringLiteral("打印预览…"),
                                   QStringLiteral("—"), QStringLiteral("撤销"),
                                   QStringLiteral("重做"), QStringLiteral("—"),
                                   QStringLiteral("视图"), QStringLiteral("图集"),
                                   QStringLiteral("自定义函数…"), QStringLiteral("关系…"), QStringLiteral("数值表…"),
                                   QStringLiteral("—"),
                                   QStringLiteral("听图"), QStringLiteral("声音"),
                                   QStringLiteral("复制盲文图"), QStringLiteral("—"),
                                   QStringLiteral("导数"), QStringLiteral("帮助")}));
    QCOMPARE(actions[0]->text(), QStringLiteral("复制"));
    // The standard keys are resolved by the platform, so the expected value is looked up in the
    // same way and not spelled out.
    QCOMPARE(actions[0]->shortcut(), QKeySequence(QKeySequence::Copy));
    QCOMPARE(actions[1]->text(), QStringLiteral("另存为…"));
    QCOMPARE(actions[2]->text(), QStringLiteral("打印…"));
    QCOMPARE(actions[2]->shortcut(), QKeySequence(QKeySequence::Print));
    QCOMPARE(actions[3]->text(), QStringLiteral("打印预览…"));
    QCOMPARE(actions[5]->shortcut(), QKeySequence(QKeySequence::Undo));
    // The order of the two keys is checked too, because the first is the action's primary
    // shortcut, the one a menu shows.
    QCOMPARE(actions[6]->shortcuts(), (QList<QKeySequence>{QKeySequence(QStringLiteral("Ctrl+Shift+Z")),
                                                           QKeySequence(QStringLiteral("Ctrl+Y"))}));
    // Separators count as entries: with those at 4 and 7, the custom function entry stands at
    // index 10.
    QCOMPARE(actions[10]->shortcut(), QKeySequence(QStringLiteral("Ctrl+F")));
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
    // Shortcuts are matched against the active window, so the key must wait for activation and not
    // merely for the window to be visible.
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
    // init() emptied the clipboard, so an image found here was put there by this run.
    const QImage copied = QGuiApplication::clipboard()->image();
    QVERIFY(!copied.isNull());
    QCOMPARE(rgb(copied), rgb(main.canvas().Image()));
}

void TestFrmMainExport::saveAsWritesTheFormatOfTheExtension_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("format");
    QTest::newRow("png") << "plot.png" << QByteArray("png");
    // The upper-case suffix checks that the extension is matched without regard to case.
    QTest::newRow("bmp") << "plot.BMP" << QByteArray("bmp");
    QTest::newRow("svg") << "plot.svg" << QByteArray("svg");
    QTest::newRow("pdf") << "plot.pdf" << QByteArray("pdf");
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
        QVERIFY(written.count("<polyline") >= 3); // the axes' lines and the circle
    } else if (format == "pdf") {
        QVERIFY(written.startsWith("%PDF"));
        // The page size is in points; the printing test below compares the same field with the
        // paper's size in points.
        QCOMPARE(quillon::test::pdfInfo(path).pageSize, QSizeF(147, 147));
    } else {
        // The reader gets bare bytes and no file name, so it must tell the format from the
        // content. A PNG written under a .bmp name would be found out here.
        QBuffer buffer(&written);
        QImageReader reader(&buffer);
        // The format has to be asked for before read(), as QImageReader need not know it
        // afterwards.
        QCOMPARE(reader.format(), format);
        // PNG and BMP lose nothing, so the pixels must match exactly.
        QCOMPARE(rgb(reader.read()), rgb(main.canvas().Image()));
    }
}

// More points than the canvas keeps as strokes: the SVG is drawn from the document,
// line for line, not from the picture.
void TestFrmMainExport::vectorsHoldGraphsPastTheKeptStrokes()
{
    frmMain main(quillon::programDialogs());
    MessageLog messages;
    main.setMessageSink(&messages);
    const quillon::Press dense{QStringLiteral("frmSin"),
                               {{QStringLiteral("txtEndAngle"), QStringLiteral("160000")},
                                {QStringLiteral("txtW"), QStringLiteral("100")},
                                {QStringLiteral("txtA"), QStringLiteral("1000")}},
                               {},
                               {}};
    main.press(dense);
    // Makes sure the press is large enough. If the canvas still held all its strokes, the rest
    // would only test the ordinary way of saving.
    QVERIFY(!main.canvas().strokesComplete());
    const QString path = home_->filePath(QStringLiteral("dense.svg"));
    QVERIFY(main.savePictureAs(path));
    QCOMPARE(messages.shown, QStringList());
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray svg = file.readAll();
    // An embedded image would mean the curve was saved as pixels. The count below demands over 60
    // polylines for some 280,000 segments, so on average one holds fewer than about 4,700.
    QCOMPARE(svg.count("<image"), 0);
    QVERIFY(!svg.contains("too many points"));
    // The trace's 280,000 segments, in polylines of a few thousand points.
    QVERIFY(svg.count("<polyline") > 60);
}

void TestFrmMainExport::failedSaveAsShowsTheMessage_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("missing folder") << "missing/plot.png";
    QTest::newRow("unknown format") << "plot.gif";
    QTest::newRow("pdf in a missing folder") << "missing/plot.pdf";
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
    // The message has two lines: the general sentence, then the path with the reason. The count is
    // checked first because both lines are indexed below.
    const QStringList lines = messages.shown.constFirst().split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines[0], QString::fromUtf8(quillon::messages::SaveFailed));
    const QString where = QDir::toNativeSeparators(path) + QStringLiteral(": ");
    // The length check demands some text after the colon, so a message with the path but no reason
    // fails.
    QVERIFY2(lines[1].startsWith(where) && lines[1].size() > where.size(), qPrintable(lines[1]));
    // This matters most for the .gif row, whose folder exists: a refused format must not leave an
    // empty file behind.
    QVERIFY(!QFile::exists(path));
    QVERIFY(main.isVisible());
}

// The side is 120 mm unless the printable area is smaller. A5 landscape is 210 by 148 mm, which
// leaves 190 by 128 within 10 mm margins, so 120 still fits. A6 leaves 85 by 128, so the square
// shrinks to 85.
void TestFrmMainExport::printsTheStrokesCentred_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("orientation");
    QTest::addColumn<qreal>("side"); // of the printed square, in millimetres
    QTest::newRow("A4") << int(QPageSize::A4) << int(QPageLayout::Portrait) << 120.0;
    QTest::newRow("A5 landscape") << int(QPageSize::A5) << int(QPageLayout::Landscape) << 120.0;
    // 105 mm wide, less the margins: the printable width decides.
    QTest::newRow("A6") << int(QPageSize::A6) << int(QPageLayout::Portrait) << 105.0 - 2 * 10;
}

void TestFrmMainExport::printsTheStrokesCentred()
{
    QFETCH(int, page);
    QFETCH(int, orientation);
    QFETCH(qreal, side);
    frmMain main(quillon::programDialogs());
    MessageLog messages;
    main.setMessageSink(&messages);
    main.show();
    drawSomething(main);
    // The picture alone, without the captions under it.
    main.setPrintsCaptions(false);
    const QString path = home_->filePath(QStringLiteral("printed.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setPageSize(QPageSize(QPageSize::PageSizeId(page)));
    printer.setPageOrientation(QPageLayout::Orientation(orientation));
    printer.setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
    QVERIFY(main.printTo(printer));
    QCOMPARE(messages.shown, QStringList());

    const quillon::test::PdfInfo info = quillon::test::pdfInfo(path);
    QCOMPARE(info.pages, 1);
    // fullRect() already follows the orientation, so a landscape page is compared as landscape.
    // Both sizes are rounded to whole points to absorb fractions.
    const QSizeF paper = printer.pageLayout().fullRect(QPageLayout::Point).size();
    QCOMPARE(info.pageSize.toSize(), paper.toSize());
    // At the resolution where the square is as large as the canvas, the page's centre
    // shows the canvas's lines and the rest of the page is blank.
    const qreal dpi = main.canvas().Image().width() / (side / 25.4);
    // Example for the resolution: a side of 120 mm is 4.72 inches, so a canvas 472 pixels wide
    // would be rendered at about 100 dpi, and one canvas pixel falls on one page pixel.
    const std::vector<QImage> pages = quillon::test::renderPdf(path, dpi);
    QCOMPARE(pages.size(), std::size_t(1));
    const QImage& printed = pages.front();
    const QSize square = main.canvas().Image().size();
    QRect centre(QPoint(0, 0), square);
    // The expected square is placed by the page's centre alone, so a print that is shifted fails
    // the comparison even if its lines are right.
    centre.moveCenter(printed.rect().center());
    QString where;
    QVERIFY2(quillon::test::sameInk(rgb(main.canvas().Image()), printed.copy(centre), &where),
             qPrintable(where));
    for (int y = 0; y < printed.height(); ++y) {
        for (int x = 0; x < printed.width(); ++x) {
            // Two pixels of slack on each side allow for rounding and smoothed lines at the
            // square's edge.
            if (printed.pixel(x, y) != qRgb(255, 255, 255) && !centre.adjusted(-2, -2, 2, 2).contains(x, y))
                QFAIL(qPrintable(QStringLiteral("ink outside the square at %1, %2").arg(x).arg(y)));
        }
    }
}

void TestFrmMainExport::failedPrintShowsTheMessage()
{
    frmMain main(quillon::programDialogs());
    MessageLog messages;
    main.setMessageSink(&messages);
    main.show();
    drawSomething(main);
    const QString path = home_->filePath(QStringLiteral("missing/printed.pdf"));
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    QVERIFY(!main.printTo(printer));
    QCOMPARE(messages.shown.size(), 1);
    const QStringList lines = messages.shown.constFirst().split(QLatin1Char('\n'));
    QCOMPARE(lines[0], QString::fromUtf8(quillon::messages::SaveFailed));
    const QString where = QDir::toNativeSeparators(path) + QStringLiteral(": ");
    QVERIFY2(lines[1].startsWith(where) && lines[1].size() > where.size(), qPrintable(lines[1]));
    // The folder must still be empty: the failed print may create neither the file nor the missing
    // folder.
    QCOMPARE(QDir(home_->path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
    QVERIFY(main.isVisible());
}

void TestFrmMainExport::printToAPipeIsRefused_data()
{
    QTest::addColumn<bool>("fromPreview"); // the preview's own print button, or the print dialog
    QTest::newRow("print dialog") << false;
    QTest::newRow("print preview") << true;
}

void TestFrmMainExport::printToAPipeIsRefused()
{
    QFETCH(bool, fromPreview);
    frmMain main(quillon::programDialogs());
    MessageLog messages;
    main.setMessageSink(&messages);
    main.show();
    drawSomething(main);
    const QString path = home_->filePath(QStringLiteral("printed.pdf"));
    // Whatever opens the pipe goes on at once: a fault fails the test instead of hanging it.
    quillon::test::PipeWatch pipe(path, quillon::test::PipeWatch::End::Reading);
    // Without a real pipe at the path, the checks below would say nothing about the refusal.
    QVERIFY(pipe.made());
    QAction* const print = picture(main)->actions().at(fromPreview ? 3 : 2);
    if (fromPreview) {
        quillon::test::printFromPreview(print, path);
    } else {
        bool stillOpen = false;
        // Queued before the trigger, because the modal dialog blocks trigger() until it closes.
        // The timer fires inside the dialog's own event loop, and the captured flag is still alive
        // then.
        QTimer::singleShot(0, this, [&] {
            auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            // These children are found by the object names in Qt's own print dialog, so the test
            // depends on that dialog being used and not a native one.
            auto* printers = dialog->findChild<QComboBox*>(QStringLiteral("printers"));
            printers->setCurrentIndex(printers->count() - 1); // to a PDF file
            dialog->findChild<QLineEdit*>(QStringLiteral("filename"))->setText(path);
            // The dialog's own question, should it get to ask whether to replace the file.
            QTimer::singleShot(500, dialog, [] {
                if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                    box->reject();
            });
            // click() returns only after the OK has been handled, including any question it opens.
            // That is why the timer that dismisses such a question is started first.
            dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
            // A refusal must leave the dialog open so that the user can pick another file. The
            // reject() after it then ends the dialog and lets trigger() return.
            stillOpen = dialog->isVisible();
            dialog->reject();
        });
        print->trigger();
        QVERIFY(stillOpen);
    }
    // The pipe must be recognised before it is opened, since merely opening one can block or
    // disturb its other end.
    QVERIFY(!pipe.opened());
    QCOMPARE(messages.shown.size(), 1);
    const QString shown = messages.shown.constFirst();
    QVERIFY2(shown.contains(QDir::toNativeSeparators(path) +
                            QStringLiteral(": 是命名管道 (FIFO)，不是普通文件，没有改动。")),
             qPrintable(shown));
}

void TestFrmMainExport::previewShowsThePage()
{
    frmMain main(quillon::programDialogs());
    main.show();
    drawSomething(main);
    // Stays -1 if the dialog or its preview widget is not found, so the page count check fails in
    // that case too.
    int pages = -1;
    QString title;
    // The preview is modal: look at it once it is up, then close it.
    QTimer::singleShot(0, this, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (!dialog)
            return;
        title = dialog->windowTitle();
        if (auto* view = dialog->findChild<QPrintPreviewWidget*>())
            pages = view->pageCount();
        dialog->close();
    });
    // Blocks until the queued function above has closed the preview, so both results are set when
    // the checks run.
    picture(main)->actions().at(3)->trigger();
    QCOMPARE(pages, 1);
    QVERIFY(!title.isEmpty());
    QVERIFY(main.isVisible());
}

void TestFrmMainExport::savesAtAChosenResolution_data()
{
    QTest::addColumn<int>("scale");
    QTest::newRow("2×") << 2;
    QTest::newRow("4×") << 4;
}

void TestFrmMainExport::savesAtAChosenResolution()
{
    QFETCH(int, scale);
    frmMain main(quillon::programDialogs());
    main.show();
    drawSomething(main);
    const QString path = home_->filePath(QStringLiteral("large.png"));
    QVERIFY(main.savePictureAs(path, scale));
    const QImage saved(path);
    // The scale multiplies both sides: at 2 the file has four times the canvas's pixels, at 4
    // sixteen times.
    QCOMPARE(saved.size(), main.canvas().Image().size() * scale);
    // Anti-aliased: the lines' edges in many shades, not in the canvas's few colours.
    QSet<QRgb> shades;
    for (int y = 0; y < saved.height(); ++y) {
        for (int x = 0; x < saved.width(); ++x)
            shades.insert(saved.pixel(x, y));
    }
    // Enlarging the canvas by repeating its pixels would give the right size but add no new
    // colours. More than 16 shades shows that the lines were drawn anew at the larger scale.
    QVERIFY2(shades.size() > 16, qPrintable(QString::number(shades.size())));
}

void TestFrmMainExport::printsCarryTheCaptions_data()
{
    QTest::addColumn<bool>("preview"); // printed from the preview's own print button
    QTest::addColumn<bool>("captions");
    QTest::newRow("打印…") << false << true;
    QTest::newRow("打印… without captions") << false << false;
    QTest::newRow("打印预览…'s print button") << true << true;
}

void TestFrmMainExport::printsCarryTheCaptions()
{
    QFETCH(bool, preview);
    QFETCH(bool, captions);
    frmMain main(quillon::programDialogs());
    MessageLog messages;
    main.setMessageSink(&messages);
    main.show();
    drawSomething(main);
    // Set in each row, so the result does not hang on the window's default.
    main.setPrintsCaptions(captions);
    const QString path = home_->filePath(QStringLiteral("printed.pdf"));
    if (preview) {
        quillon::test::printFromPreview(picture(main)->actions().at(3), path);
    } else {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        QVERIFY(main.printTo(printer));
    }
    QCOMPARE(messages.shown, QStringList());
    const QString text = quillon::test::pdfText(path);
    // The expected lines come from the canvas itself, in their one-line form, so the test need not
    // change when a caption's wording does.
    const QStringList expected = [&] {
        QStringList lines;
        for (const quillon::Formula& caption : quillon::captionsOf(main.canvas()))
            lines << caption.linear();
        return lines;
    }();
    // With no captions the loop below would check nothing and pass.
    QVERIFY(!expected.isEmpty());
    // The comparison works both ways: with captions on, each line must be in the PDF's text, and
    // with them off, none may be.
    for (const QString& line : expected)
        QVERIFY2(text.contains(line) == captions, qPrintable(line + QStringLiteral(" in ") + text));
}

// Supplies main() with the application object the widgets need. The include after it brings in the
// moc output, which is needed here because the Q_OBJECT class is defined in a source file and not
// in a header.
QTEST_MAIN(TestFrmMainExport)
#include "tst_frm_main_export.moc"
