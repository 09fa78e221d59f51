/*
 * Drives the main window and its sheet window through their named controls, as a user would, and
 * checks what reaches labels, messages and files. Graphs go from a dialog to the canvas, from
 * there to the sheet, and then into a PDF or a session file. The central test takes the same sheet
 * down two paths, straight to PDF and through a saved session and the command line, and wants
 * equal pages. The others reopen a session in a fresh window, provoke refusals and check the menu
 * and the spoken names.
 */
#include "cli/plot_command.h"
#include "shell/sheet_window.h"
#include "support/dialog_harness.h"
#include "support/pdf_pages.h"
#include "support/plot_fixture.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using quillon::frmMain;
using quillon::SheetWindow;
using namespace quillon::test;

namespace {

// The main window with its messages caught, and the canvas's graphs added to its sheet.
struct Window {
    // Set in the constructor's body, when both members exist: messages is declared after main, so
    // it is not yet built while main is.
    Window() { main.setMessageSink(&messages); }
    // An empty field leaves the dialog as it opened, so that its default values are drawn.
    void press(const char* button, const char* dialog, const QString& field = {}, const QString& value = {})
    {
        QWidget* window = openDialog(main, QString::fromLatin1(button), QString::fromLatin1(dialog));
        QVERIFY(window);
        if (!field.isEmpty())
            setText(window, field.toLatin1().constData(), value);
        control<QPushButton>(window, "cmdOK")->click();
        // Closing only schedules the deletion. A dialog still waiting for it would be counted by
        // openDialog, which wants exactly one of that name.
        deletePending();
    }
    void trigger(const char* action) { control<QAction>(&main, action)->trigger(); }
    SheetWindow* sheet()
    {
        // The window is looked up by name after the action has run, so a null result means that
        // the action made none; callers check it where that matters.
        trigger("actSheet");
        return main.findChild<SheetWindow*>(QStringLiteral("frmSheet"));
    }

    frmMain main{quillon::programDialogs()};
    MessageLog messages;
};

// Runs the command line inside this process, so its status comes back directly. Its error text is
// shown only when the status is not 0, and its normal output is dropped.
int runPlot(const QStringList& words)
{
    QString output, err;
    QTextStream out(&output), errors(&err);
    const int status = quillon::cli::run(words, out, errors);
    errors.flush();
    if (status != 0)
        qWarning("%s", qPrintable(err));
    return status;
}

} // namespace

class TestSheetWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs once before the other slots, so each window is built with the program's fonts already
    // set.
    void initTestCase() { useProgramFonts(); }
    void savesWhatItsSessionMakes_data();
    void savesWhatItsSessionMakes();
    void opensItsSheetAgain();
    void refusals();
    void entriesSitInTheSessionMenu();
};

void TestSheetWindow::savesWhatItsSessionMakes_data()
{
    QTest::addColumn<bool>("choices"); // the teacher's choices, or the window's defaults
    QTest::addColumn<int>("pages");
    QTest::addColumn<QStringList>("present");
    // The texts in the last column must be found in the PDF. The sheet's default range is in
    // degrees, and with radians chosen the same 0° to 360° reads [0, 2π].
    QTest::newRow("as it opens") << false << 1 << QStringList{"0° ≤ x ≤ 360°"};
    QTest::newRow("every choice") << true << 2
                                  << QStringList{"练习", "姓名", "x ∈ [0, 2π]", "振幅 2", "2π/3"};
}

void TestSheetWindow::savesWhatItsSessionMakes()
{
    // The comparison rests on an outside tool, so a machine without it skips the test instead of
    // failing it.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
        QSKIP("pdftoppm (poppler-utils) is not installed: the PDFs cannot be compared");
    QFETCH(bool, choices);
    QFETCH(int, pages);
    QFETCH(QStringList, present);
    Window w;
    // The amplitude typed here is what the second row later looks for as 振幅 2. The cosine keeps
    // its dialog's defaults.
    w.press("cmdSin", "frmSin", QStringLiteral("txtA"), QStringLiteral("2"));
    // Added before the cosine is drawn: each trigger adds what the canvas holds at that moment,
    // and the two together must give the count of 2 below.
    w.trigger("actAddToSheet");
    w.press("cmdCos", "frmCos");
    w.trigger("actAddToSheet");
    SheetWindow* sheet = w.sheet();
    QVERIFY(sheet);
    QCOMPARE(control<QLabel>(sheet, "lblCount")->text(), QStringLiteral("作业共 2 题"));
    if (choices) {
        control<QLineEdit>(sheet, "txtTitle")->setText(QStringLiteral("练习"));
        control<QCheckBox>(sheet, "chkNameLine")->setChecked(true);
        // One column by two rows holds both graphs on one page, so the second page that this row
        // expects must come from the other choices.
        control<QSpinBox>(sheet, "spnColumns")->setValue(1);
        control<QSpinBox>(sheet, "spnRows")->setValue(2);
        auto* page = control<QComboBox>(sheet, "cboPage");
        // Found by the item's data, so the test depends neither on the order of the entries nor on
        // their wording.
        page->setCurrentIndex(page->findData(QStringLiteral("16k")));
        for (const char* box : {"chkAnswers", "chkStudentBlank", "chkRadians", "chkFacts"})
            control<QCheckBox>(sheet, box)->setChecked(true);
        // Steps of π/6 pass through 4 × π/6 = 2π/3.
        control<QLineEdit>(sheet, "txtXStep")->setText(QStringLiteral("π/6"));
        control<QComboBox>(sheet, "cboReference")->setCurrentIndex(2);
    }
    sheet->refreshPreview();
    QVERIFY(!sheet->preview().isNull());
    // Only the start is compared, since the description may go on after the page count.
    QVERIFY2(control<QLabel>(sheet, "lblPreview")->accessibleDescription().startsWith(QStringLiteral("共 %1 页").arg(pages)),
             qPrintable(control<QLabel>(sheet, "lblPreview")->accessibleDescription()));
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("window.pdf"));
    const QString session = dir.filePath(QStringLiteral("sheet.quillon"));
    const QString opened = dir.filePath(QStringLiteral("opened.pdf"));
    QVERIFY(sheet->savePdf(pdf));
    QVERIFY(sheet->saveSheet(session));
    // Both saves must succeed silently: a message caught on the way fails the test even though
    // they returned true.
    QVERIFY2(w.messages.shown.isEmpty(), qPrintable(w.messages.shown.join(QLatin1Char('\n'))));
    // Only the session and the output path are passed, so every choice made above has to come out
    // of the session file. One that was not kept would show as a difference below.
    QCOMPARE(runPlot({QStringLiteral("--open"), session, QStringLiteral("-o"), opened}), 0);
    const std::vector<QImage> fromWindow = renderPdf(pdf, 40);
    const std::vector<QImage> fromSession = renderPdf(opened, 40);
    // The counts are compared first because the loop uses the window's index on both lists; a
    // shorter second list ends the test here and is not read past its end.
    QCOMPARE(fromWindow.size(), std::size_t(pages));
    QCOMPARE(fromSession.size(), fromWindow.size());
    for (std::size_t i = 0; i < fromWindow.size(); ++i)
        QVERIFY2(fromWindow[i] == fromSession[i], qPrintable(QStringLiteral("page %1 differs").arg(i + 1)));
    const QString text = pdfText(pdf);
    // Once the two texts are equal, searching one of them for the expected words answers for both
    // files.
    QCOMPARE(pdfText(opened), text);
    for (const QString& word : present)
        QVERIFY2(text.contains(word), qPrintable(word + QStringLiteral(" not in ") + text.simplified()));
}

void TestSheetWindow::opensItsSheetAgain()
{
    QTemporaryDir dir;
    const QString session = dir.filePath(QStringLiteral("sheet.quillon"));
    {
        // This window is gone at the end of the block, so the second one can learn the sheet only
        // from the file. The directory is declared outside and outlives both.
        Window w;
        w.press("cmdSin", "frmSin");
        w.trigger("actAddToSheet");
        SheetWindow* sheet = w.sheet();
        control<QLineEdit>(sheet, "txtTitle")->setText(QStringLiteral("练习"));
        control<QSpinBox>(sheet, "spnColumns")->setValue(3);
        control<QCheckBox>(sheet, "chkRadians")->setChecked(true);
        control<QLineEdit>(sheet, "txtYStep")->setText(QStringLiteral("0.5"));
        control<QComboBox>(sheet, "cboReference")->setCurrentIndex(1);
        QVERIFY(sheet->saveSheet(session));
    }
    Window w;
    SheetWindow* sheet = w.sheet();
    QVERIFY(sheet->openSheet(session));
    // Nothing was added in this window, so the one graph counted here was read from the session.
    QCOMPARE(control<QLabel>(sheet, "lblCount")->text(), QStringLiteral("作业共 1 题"));
    QCOMPARE(control<QLineEdit>(sheet, "txtTitle")->text(), QStringLiteral("练习"));
    QCOMPARE(control<QSpinBox>(sheet, "spnColumns")->value(), 3);
    QVERIFY(control<QCheckBox>(sheet, "chkRadians")->isChecked());
    QCOMPARE(control<QLineEdit>(sheet, "txtYStep")->text(), QStringLiteral("0.5"));
    QCOMPARE(control<QComboBox>(sheet, "cboReference")->currentIndex(), 1);
    // A file that is no sheet says so and leaves the sheet as it was.
    const QString other = dir.filePath(QStringLiteral("lesson.quillon"));
    // The main window's own session has the same extension as a sheet's, so the refusal cannot
    // rest on the file's name.
    QVERIFY(w.main.saveSession(other));
    QVERIFY(!sheet->openSheet(other));
    QVERIFY2(w.messages.shown.join(QString()).contains(QStringLiteral("这不是 Quillon 的作业文件。")),
             qPrintable(w.messages.shown.join(QLatin1Char('\n'))));
    QCOMPARE(control<QLabel>(sheet, "lblCount")->text(), QStringLiteral("作业共 1 题"));
}

// The steps share one window and build on each other: an empty sheet, then a graph with a wrong
// step, then a layout too dense for its paper.
void TestSheetWindow::refusals()
{
    Window w;
    // Nothing drawn: nothing to add.
    w.trigger("actAddToSheet");
    // Comparing the whole list also shows that nothing else was reported. This refusal goes to the
    // message sink, while those of the sheet window are read from its status label.
    QCOMPARE(w.messages.shown, QStringList{QStringLiteral("画布上没有图形，没有加入作业。")});
    SheetWindow* sheet = w.sheet();
    QVERIFY(sheet);
    sheet->refreshPreview();
    QCOMPARE(control<QLabel>(sheet, "lblStatus")->text(), QStringLiteral("作业里还没有图形。"));
    // A step that is none says which field and why, and nothing is saved.
    w.press("cmdSin", "frmSin");
    w.trigger("actAddToSheet");
    control<QLineEdit>(sheet, "txtYStep")->setText(QStringLiteral("半"));
    // No refresh is asked for between typing and reading: the change of text alone must bring up
    // the message.
    QCOMPARE(control<QLabel>(sheet, "lblStatus")->text(),
             QStringLiteral("纵轴刻度间隔“半”不对：应为正数或 π 的分数，如 π/6、0.5。"));
    QTemporaryDir dir;
    QVERIFY(!sheet->savePdf(dir.filePath(QStringLiteral("sheet.pdf"))));
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("sheet.pdf"))));
    // Too many panels to a page for the paper.
    control<QLineEdit>(sheet, "txtYStep")->clear();
    // The step was emptied first so that its message cannot stand in for this one. Ten columns by
    // ten rows ask for 100 panels on an A5 page.
    control<QSpinBox>(sheet, "spnColumns")->setValue(10);
    control<QSpinBox>(sheet, "spnRows")->setValue(10);
    control<QComboBox>(sheet, "cboPage")->setCurrentIndex(control<QComboBox>(sheet, "cboPage")->findData(QStringLiteral("a5")));
    sheet->refreshPreview();
    QVERIFY2(control<QLabel>(sheet, "lblStatus")->text().contains(QStringLiteral("放不下 A5 纸")),
             qPrintable(control<QLabel>(sheet, "lblStatus")->text()));
}

void TestSheetWindow::entriesSitInTheSessionMenu()
{
    Window w;
    auto* menu = w.main.findChild<QMenu*>(QStringLiteral("mnuSession"));
    QVERIFY(menu);
    QStringList names;
    for (const QAction* action : menu->actions())
        names << action->objectName();
    // Order counts as well as names. An action without a name, such as a separator, would add an
    // empty string and fail the comparison.
    QCOMPARE(names, (QStringList{"actSaveSession", "actOpenSession", "actAddToSheet", "actSheet", "actRestoreSession"}));
    SheetWindow* sheet = w.sheet();
    QVERIFY(sheet);
    // Every control has its name and, but for the labels that name a field, a spoken name.
    for (const quillon::SheetControl& c : quillon::SheetControls) {
        // Looked up as a plain QWidget, because the record mixes labels, boxes, fields and
        // buttons.
        QWidget* widget = control(sheet, c.name);
        QVERIFY2(widget, c.name);
        if (*c.spoken)
            QCOMPARE(widget->accessibleName(), QString::fromUtf8(c.spoken));
    }
    QVERIFY(control<QPushButton>(sheet, "cmdSavePdf")->isDefault());
}

QTEST_MAIN(TestSheetWindow)
#include "tst_sheet_window.moc"
