/*
 * Checks the names the program goes by on the desktop, the folders that follow from those names,
 * and the carrying over of settings from an earlier file. The identity is set once in
 * initTestCase, which QtTest runs before the other tests and their data functions; each QSettings
 * made without arguments depends on it. The settings file on disk is shared by the rows, so the
 * last test clears it at the start of each one.
 */
#include "core/desktop/program_identity.h"

#include <QFile>
#include <QGuiApplication>
#include <QSettings>
#include <QStandardPaths>
#include <QTest>

#include <pwd.h>
#include <unistd.h>

namespace {

// Asks the password database for the home folder instead of the HOME variable, which can point
// elsewhere during a test run. The result is empty when the user has no entry.
QString accountHome()
{
    const passwd* account = getpwuid(getuid());
    return account ? QString::fromLocal8Bit(account->pw_dir) : QString();
}

} // namespace

class TestProgramIdentity : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void desktopKnowsTheProgramById();
    void foldersFollowTheIdentity_data();
    void foldersFollowTheIdentity();
    void carriesOverEarlierSettings_data();
    void carriesOverEarlierSettings();
};

void TestProgramIdentity::initTestCase()
{
    quillon::setProgramIdentity();
}

void TestProgramIdentity::desktopKnowsTheProgramById()
{
    // The pattern wants at least three parts joined by dots, each starting with a letter: a.b.c
    // matches and a.b does not. Hyphens are allowed from the second part on.
    const QString id = quillon::applicationId();
    // Reverse DNS in lower case, as desktop entries and AppStream ids want it.
    QVERIFY2(QRegularExpression(QStringLiteral("^[a-z][a-z0-9]*(\\.[a-z][a-z0-9-]*){2,}$"))
                 .match(id)
                 .hasMatch(),
             qPrintable(id));
    QCOMPARE(QGuiApplication::desktopFileName(), id);
    QCOMPARE(QCoreApplication::applicationVersion(), quillon::programVersion());
}

// The settings and the data live under the program's names, and the test harness gives
// every test folders of its own: a test never touches the settings of whoever runs it.
void TestProgramIdentity::foldersFollowTheIdentity_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("usersOwn");
    // The paths are computed while the rows are built, which works because the identity has been
    // set by then. The organisation gives the folder and the application the file name.
    QTest::newRow("settings")
        << QSettings().fileName()
        << QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        << "/quillon/quillon.conf" << accountHome() + QStringLiteral("/.config");
    QTest::newRow("data") << QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
                          << QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
                          << "/quillon/quillon" << accountHome() + QStringLiteral("/.local/share");
}

void TestProgramIdentity::foldersFollowTheIdentity()
{
    QFETCH(QString, path);
    QFETCH(QString, base);
    QFETCH(QString, expected);
    QFETCH(QString, usersOwn);
    QCOMPARE(path, base + expected);
    // The added slash limits the match to the folder itself; a sibling such as .config-test would
    // otherwise count as being inside .config.
    QVERIFY2(!path.startsWith(usersOwn + QLatin1Char('/')), qPrintable(path));
}

// Settings that builds without an organisation left where Qt put them come over once.
void TestProgramIdentity::carriesOverEarlierSettings_data()
{
    QTest::addColumn<bool>("earlierFile");
    QTest::addColumn<bool>("ownSettings");
    QTest::addColumn<QVariant>("ticks");
    QTest::newRow("first start after the rename") << true << false << QVariant(true);
    QTest::newRow("own settings already") << true << true << QVariant(false);
    // An invalid QVariant turns into an empty string, the same as a key that is not in the
    // settings.
    QTest::newRow("no earlier settings") << false << false << QVariant();
}

void TestProgramIdentity::carriesOverEarlierSettings()
{
    QFETCH(bool, earlierFile);
    QFETCH(bool, ownSettings);
    QFETCH(QVariant, ticks);
    const QString earlierPath =
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/Unknown Organization/Quillon.conf");
    // Rows share one settings file, so what an earlier row wrote or carried over must go before
    // this one starts.
    QSettings().clear();
    QFile::remove(earlierPath);
    // The block matters: QSettings writes its file when it is destroyed, and the file has to be on
    // disk before carryOverEarlierSettings() looks for it.
    if (earlierFile) {
        QSettings earlier(earlierPath, QSettings::IniFormat);
        earlier.setValue(QStringLiteral("view/ticks"), true);
    }
    if (ownSettings)
        QSettings().setValue(QStringLiteral("view/ticks"), false);

    quillon::carryOverEarlierSettings();
    // Compared as strings, because an INI file read back from disk gives "true" as text and not as
    // a bool.
    QCOMPARE(QSettings().value(QStringLiteral("view/ticks")).toString(), ticks.toString());
    // Carrying over copies: the earlier file stays where it was, and none is created where there
    // was none.
    QCOMPARE(QFile::exists(earlierPath), earlierFile);
}

QTEST_GUILESS_MAIN(TestProgramIdentity)
#include "tst_program_identity.moc"
