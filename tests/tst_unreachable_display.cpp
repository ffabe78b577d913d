// SPDX-License-Identifier: MIT
// The window asked for on a display or Qt platform that cannot be opened, run as a real
// process: one line that names it and exit status 1, as with no display at all, never Qt's
// abort with its advice to reinstall.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

class tst_UnreachableDisplay : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void oneLineAndExitStatusOne_data();
    void oneLineAndExitStatusOne();
    void aWorkingPlatformStillSaysQtsWarnings();

private:
    QString m_display; // an X11 display no server holds
    QTemporaryDir m_runtime;
};

namespace
{

// Everything of the caller's display taken away; then the row's own.
QProcessEnvironment environmentWith(const QStringList &settings)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name :
         {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_RUNTIME_DIR", "XDG_SESSION_TYPE"})
        environment.remove(QString::fromLatin1(name));
    for (const QString &setting : settings) {
        const qsizetype equals = setting.indexOf(u'=');
        environment.insert(setting.left(equals), setting.mid(equals + 1));
    }
    return environment;
}

} // namespace

void tst_UnreachableDisplay::initTestCase()
{
    // Other tests on this machine run X servers of their own: take a number none holds.
    for (int number = 97; number < 200; ++number) {
        if (!QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(number)) &&
            !QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(number))) {
            m_display = QStringLiteral(":%1").arg(number);
            break;
        }
    }
    QVERIFY(!m_display.isEmpty());
    QVERIFY(m_runtime.isValid());
    QVERIFY(QFile::setPermissions(m_runtime.path(),
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
}

void tst_UnreachableDisplay::oneLineAndExitStatusOne_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("environment"); // "$DISPLAY" and "$RUNTIME" are filled in
    QTest::addColumn<QStringList>("named");       // what the line must hold

    QTest::newRow("DISPLAY") << QStringList{} << QStringList{"DISPLAY=$DISPLAY"}
                             << QStringList{"$DISPLAY", "X11"};
    QTest::newRow("-display") << QStringList{"-display", "$DISPLAY"} << QStringList{}
                              << QStringList{"$DISPLAY", "X11"};
    QTest::newRow("-display over DISPLAY")
        << QStringList{"-display", "$DISPLAY"} << QStringList{"DISPLAY=:0.bogus"}
        << QStringList{"$DISPLAY", "X11"};
    QTest::newRow("-platform xcb")
        << QStringList{"-platform", "xcb"} << QStringList{"DISPLAY=$DISPLAY"}
        << QStringList{"$DISPLAY", "X11"};
    QTest::newRow("-platform") << QStringList{"-platform", "bogus"} << QStringList{}
                               << QStringList{"\"bogus\"", "-platform", "xcb"};
    QTest::newRow("-platform, DISPLAY set")
        << QStringList{"-platform", "bogus"} << QStringList{"DISPLAY=$DISPLAY"}
        << QStringList{"\"bogus\"", "-platform"};
    QTest::newRow("QT_QPA_PLATFORM") << QStringList{} << QStringList{"QT_QPA_PLATFORM=bogus"}
                                     << QStringList{"\"bogus\"", "QT_QPA_PLATFORM", "xcb"};
    QTest::newRow("stale WAYLAND_DISPLAY")
        << QStringList{} << QStringList{"WAYLAND_DISPLAY=wayland-gone", "XDG_RUNTIME_DIR=$RUNTIME"}
        << QStringList{"wayland-gone", "Wayland", "DISPLAY is not set"};
    // libwayland then writes a line of its own, past Qt's message handler.
    QTest::newRow("stale WAYLAND_DISPLAY, no XDG_RUNTIME_DIR")
        << QStringList{} << QStringList{"WAYLAND_DISPLAY=wayland-gone"}
        << QStringList{"wayland-gone", "Wayland"};
    QTest::newRow("stale WAYLAND_DISPLAY and DISPLAY")
        << QStringList{}
        << QStringList{"WAYLAND_DISPLAY=wayland-gone", "XDG_RUNTIME_DIR=$RUNTIME",
                       "DISPLAY=$DISPLAY"}
        << QStringList{"wayland-gone", "$DISPLAY"};
}

void tst_UnreachableDisplay::oneLineAndExitStatusOne()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, environment);
    QFETCH(QStringList, named);
    for (QStringList *list : {&arguments, &environment, &named}) {
        list->replaceInStrings(QStringLiteral("$DISPLAY"), m_display);
        list->replaceInStrings(QStringLiteral("$RUNTIME"), m_runtime.path());
    }

    QProcess process;
    process.setProcessEnvironment(environmentWith(environment));
    process.start(QStringLiteral(LUMBIX_PROGRAM), arguments);
    QVERIFY(process.waitForFinished(30000));
    const QByteArray standardError = process.readAllStandardError();
    QVERIFY2(process.exitStatus() == QProcess::NormalExit, standardError.constData());
    QCOMPARE(process.exitCode(), 1);
    QCOMPARE(process.readAllStandardOutput(), QByteArray());
    QVERIFY2(standardError.startsWith("ledlumbix: "), standardError.constData());
    QVERIFY2(standardError.endsWith('\n'), standardError.constData());
    QVERIFY2(standardError.count('\n') == 1, standardError.constData());
    QVERIFY2(!standardError.contains("Reinstalling"), standardError.constData());
    for (const QString &name : named)
        QVERIFY2(standardError.contains(name.toUtf8()), standardError.constData());
}

// Qt's warnings while the application is made are held back only until it is: on a
// platform that starts, they are written as before.
void tst_UnreachableDisplay::aWorkingPlatformStillSaysQtsWarnings()
{
    QProcess process;
    process.setProcessEnvironment(environmentWith({"XDG_RUNTIME_DIR=" + m_runtime.path()}));
    process.start(QStringLiteral(LUMBIX_PROGRAM),
                  {"-platform", "offscreen", "-style", "no-such-style"});
    process.setReadChannel(QProcess::StandardError);
    QByteArray standardError;
    while (!standardError.contains('\n') && process.waitForReadyRead(30000))
        standardError += process.readAllStandardError();
    const bool running = process.state() == QProcess::Running;
    process.kill();
    process.waitForFinished();
    QVERIFY2(running, standardError.constData());
    QVERIFY2(standardError.startsWith("ledlumbix: "), standardError.constData());
    QVERIFY2(standardError.contains("no-such-style"), standardError.constData());
}

QTEST_GUILESS_MAIN(tst_UnreachableDisplay)
#include "tst_unreachable_display.moc"
