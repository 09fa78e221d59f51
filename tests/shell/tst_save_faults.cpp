/*
 * Saves are made to fail, and the tests look at what is left: a visible window, one message with
 * the path and the system's reason, the old file byte for byte where there was one, and no partial
 * copy. The first test breaks the home folder in five ways and presses OK; the second limits the
 * file size and goes through the window's ways of writing. Both depend on the order of their
 * steps: the old file is written first, then the fault is set, then the window saves.
 */
#include "core/plot/messages.h"
#include "shell/frm_main.h"
#include "support/dialog_harness.h"
#include "support/file_size_limit.h"
#include "support/plot_fixture.h"

#include <QAction>
#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QtTest>

#include <cerrno>
#include <cstring>
#include <optional>

#include <unistd.h>

using quillon::frmMain;
using quillon::test::MessageLog;

namespace {

// Two of these, MissingFolder and FolderNamedPicture, leave no place for an earlier picture, so
// the test checks the folder itself instead of a file's bytes.
enum class Fault { ImmutableFolder, ReadOnlyFolder, MissingFolder, FolderNamedPicture, DiskFull };

// The window's ways of writing a file.
enum class Save { SaveAsPng, SaveAsPdf, PrintToPdf, PreviewPrintToPdf, SavedPicture };

// Runs a system tool; false when it fails or is not there.
bool run(const QString& program, const QStringList& arguments)
{
    return QProcess::execute(program, arguments) == 0;
}

// Takes back what a test did to the machine, however the test ends.
class Undo {
public:
    Undo() = default;
    Undo(QString program, QStringList arguments)
        : program_(std::move(program)), arguments_(std::move(arguments))
    {
    }
    // Both members start empty and are then swapped, so the moved-from object is left without a
    // program and its destructor runs nothing. Declaring the moves also rules out copies, which
    // would run the command twice.
    Undo(Undo&& other) noexcept { *this = std::move(other); }
    Undo& operator=(Undo&& other) noexcept
    {
        // What this object held goes to the other one and runs when that is destroyed. In undo =
        // Undo("umount", {home}) the temporary takes over the empty program and does nothing,
        // while undo keeps the umount.
        std::swap(program_, other.program_);
        std::swap(arguments_, other.arguments_);
        return *this;
    }
    ~Undo()
    {
        if (!program_.isEmpty())
            run(program_, arguments_);
    }

private:
    QString program_;
    QStringList arguments_;
};

// A missing file, a folder and an empty file all give an empty array, so a caller that compares
// contents has to know that the file was there.
QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Fills the file system of the folder up to `room` bytes.
bool fillUp(const QString& folder, qint64 room)
{
    // Without a buffer each write goes straight to the file system, so the loop below sees a full
    // disk at once as a short or failed write.
    QFile filler(folder + QStringLiteral("/filler"));
    if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    const QByteArray block(4096, 'x');
    while (filler.write(block) == block.size()) {
    }
    // Cutting the end off the filler frees the room again: with 16 * 1024 the file becomes 16384
    // bytes shorter. A filler smaller than the room is cut to 0, not to a negative size.
    return filler.resize(qMax<qint64>(0, filler.size() - room));
}

// Presses the main window's OK once with a curve on the canvas, so that a picture that
// got through would differ from the one saved before.
void pressOK(frmMain& main, MessageLog& log)
{
    // The sink is set before the click, and the click runs the save before it returns, so the
    // caller can read the log straight away.
    main.setMessageSink(&log);
    main.show();
    main.canvas().Line(0, 0, 3000, 3000);
    main.findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
}

} // namespace

class TestSaveFaults : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void failedSaveKeepsTheWindowAndThePicture_data();
    void failedSaveKeepsTheWindowAndThePicture();
    void writeFaultKeepsTheOldFile_data();
    void writeFaultKeepsTheOldFile();
};

void TestSaveFaults::initTestCase()
{
    quillon::test::useProgramFonts();
}

void TestSaveFaults::failedSaveKeepsTheWindowAndThePicture_data()
{
    QTest::addColumn<Fault>("fault");
    QTest::newRow("immutable home folder") << Fault::ImmutableFolder;
    QTest::newRow("read-only home folder") << Fault::ReadOnlyFolder;
    QTest::newRow("home folder missing") << Fault::MissingFolder;
    QTest::newRow("a folder named qd.bmp") << Fault::FolderNamedPicture;
    QTest::newRow("disk full during the write") << Fault::DiskFull;
}

void TestSaveFaults::failedSaveKeepsTheWindowAndThePicture()
{
    QFETCH(Fault, fault);
    QTemporaryDir base;
    QVERIFY(base.isValid());
    const QString home = base.filePath(QStringLiteral("home"));
    // The window finds its picture through HOME, so this must precede savedPicturePath() and every
    // window. The folder itself does not exist yet.
    qputenv("HOME", home.toLocal8Bit());
    const QString picture = frmMain::savedPicturePath();
    QCOMPARE(picture, home + QStringLiteral("/qd.bmp"));

    // Declared after base and before the window under test, it is destroyed between them: the
    // window goes first, then the mount or the permissions are taken back, and only then does base
    // remove its folder.
    Undo undo;
    if (fault != Fault::MissingFolder)
        QVERIFY(QDir().mkdir(home));
    if (fault == Fault::DiskFull) {
        // The mount comes before the earlier picture is saved, since it would hide a file already
        // in the folder; filling it up has to wait until that picture is in.
        if (!run(QStringLiteral("mount"), {"-t", "tmpfs", "-o", "size=1m", "tmpfs", home}))
            QSKIP("this machine does not let the test mount a tmpfs");
        undo = Undo(QStringLiteral("umount"), {home});
    }
    if (fault == Fault::FolderNamedPicture)
        QVERIFY(QDir(home).mkdir(QStringLiteral("qd.bmp")));

    // A picture saved earlier, where the folder can hold one.
    const bool earlierPicture = fault != Fault::MissingFolder && fault != Fault::FolderNamedPicture;
    // This window saves a bare canvas while the folder still works. The one below draws a line
    // first, so equal bytes at the end mean that the old picture was not replaced.
    if (earlierPicture) {
        frmMain first(quillon::programDialogs());
        first.show();
        first.findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
        QVERIFY(QFile::exists(picture));
    }
    const QByteArray before = contents(picture);

    switch (fault) {
    case Fault::ImmutableFolder:
        if (!run(QStringLiteral("chattr"), {"+i", home}))
            QSKIP("the file system refuses chattr +i here");
        undo = Undo(QStringLiteral("chattr"), {"-i", home});
        break;
    case Fault::ReadOnlyFolder:
        QVERIFY(QFile::setPermissions(home, QFile::ReadOwner | QFile::ExeOwner));
        // Set before the check for root, so that a skip restores the permissions as well.
        undo = Undo(QStringLiteral("chmod"), {"u+w", home});
        if (::access(qPrintable(home), W_OK) == 0)
            QSKIP("folder permissions do not bind this user (root)");
        break;
    case Fault::DiskFull:
        QVERIFY(fillUp(home, 16 * 1024)); // the new picture starts to go in, then runs out
        break;
    case Fault::MissingFolder:
    case Fault::FolderNamedPicture:
        break;
    }

    frmMain main(quillon::programDialogs());
    MessageLog log;
    pressOK(main, log);
    QVERIFY(main.isVisible());
    QCOMPARE(log.shown.size(), 1);
    // The message has the form "text\npath: reason". value(1) gives an empty string when there is
    // no second line, so the checks fail there instead of reading past the list.
    const QStringList lines = log.shown.first().split(QLatin1Char('\n'));
    QCOMPARE(lines.first(), QString::fromUtf8(quillon::messages::SaveFailed));
    QVERIFY2(lines.value(1).startsWith(picture + QStringLiteral(": ")), qPrintable(lines.value(1)));
    // The reason is the system's, not a writer's "Unknown error".
    QVERIFY2(!lines.value(1).contains(QStringLiteral("Unknown error")), qPrintable(lines.value(1)));
    if (earlierPicture)
        QCOMPARE(contents(picture), before);
    else if (fault == Fault::FolderNamedPicture)
        QVERIFY(QFileInfo(picture).isDir());
    else
        QVERIFY(!QFileInfo::exists(home));
    // Nor is a half-written copy left beside it.
    QCOMPARE(QDir(home).entryList(QDir::Files).filter(QStringLiteral("qd.bmp")),
             earlierPicture ? QStringList{QStringLiteral("qd.bmp")} : QStringList{});
}

void TestSaveFaults::writeFaultKeepsTheOldFile_data()
{
    QTest::addColumn<Save>("save");
    QTest::addColumn<QString>("name");
    QTest::newRow("另存为… a PNG") << Save::SaveAsPng << "plot.png";
    QTest::newRow("另存为… a PDF") << Save::SaveAsPdf << "plot.pdf";
    QTest::newRow("打印… to a PDF") << Save::PrintToPdf << "printed.pdf";
    QTest::newRow("the preview's print button, to a PDF") << Save::PreviewPrintToPdf << "printed.pdf";
    QTest::newRow("qd.bmp") << Save::SavedPicture << "qd.bmp";
}

void TestSaveFaults::writeFaultKeepsTheOldFile()
{
    QFETCH(Save, save);
    QFETCH(QString, name);
    QTemporaryDir home;
    QVERIFY(home.isValid());
    // Only the qd.bmp case needs HOME, as OK takes no path; its row's name must therefore match
    // the file that OK writes.
    qputenv("HOME", home.path().toLocal8Bit());
    const QString path = home.filePath(name);
    const QByteArray before("the file saved before\n");
    {
        // The inner block closes the old file, so its 22 bytes are on disk before the limit is
        // set.
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly) && old.write(before) == before.size());
    }
    frmMain main(quillon::programDialogs());
    MessageLog log;
    main.setMessageSink(&log);
    main.show();
    main.canvas().Line(0, 0, 3000, 3000);
    {
        // Every file the window writes is larger: its write fails partway.
        const quillon::test::FileSizeLimit limit(64);
        // Declared after the limit, the printer is destroyed before it, so anything it still
        // writes at its end falls under the limit too.
        QPrinter printer(QPrinter::HighResolution);
        switch (save) {
        case Save::SaveAsPng:
        case Save::SaveAsPdf:
            // PNG and PDF share this call and differ only in the name they pass.
            QVERIFY(!main.savePictureAs(path));
            break;
        case Save::PrintToPdf:
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(path);
            QVERIFY(!main.printTo(printer));
            break;
        case Save::PreviewPrintToPdf:
            // The preview entry is found by its place in the canvas's menu, so an entry added
            // before it would shift the index. This case and the next have no result to test here;
            // the checks after the block judge them.
            quillon::test::printFromPreview(
                main.findChild<QWidget*>(QStringLiteral("Picture1"))->actions().at(3), path);
            break;
        case Save::SavedPicture:
            main.findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
            break;
        }
    }
    QVERIFY(main.isVisible());
    // Comparing the whole list also proves that the failure was reported once, with EFBIG as its
    // reason and not the error of some later step.
    QCOMPARE(log.shown, QStringList{QString::fromUtf8(quillon::messages::SaveFailed) + '\n' + path +
                                    QStringLiteral(": ") +
                                    QString::fromLocal8Bit(std::strerror(EFBIG))});
    QCOMPARE(contents(path), before);
    // Hidden files are listed too, so a leftover temporary copy fails this under any name.
    QCOMPARE(QDir(home.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden),
             QStringList{name});
}

QTEST_MAIN(TestSaveFaults)
#include "tst_save_faults.moc"
