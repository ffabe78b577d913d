// SPDX-License-Identifier: MIT
// Both windows as native Wayland clients of a real compositor (weston, started by
// run_on_weston.sh): a maximise or full-screen request must not cost the connection.
//
// Qt 6.4's own window decorations offer maximise on every window and ask for it with
// QWindow::setWindowStates(windowStates() ^ Qt::WindowMaximized); this test makes the same
// call (and the same for full screen, which only code can ask for). The compositor then
// configures the window at the size of its work area, and xdg-shell requires a maximised
// window to take exactly that size: a fixed-size window that answered with its own size was
// ended by the compositor with a protocol error (and the process with status 1). Full screen
// allows a smaller window, which the compositor centres.
#include "form1.h"
#include "form2.h"
#include "try_verify.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QWindow>

class tst_WaylandStates : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void fixedWindowsTakeTheStateAndComeBack_data();
    void fixedWindowsTakeTheStateAndComeBack();
};

namespace
{

// A new window's first configure comes only after the compositor has handled every earlier
// request of this client, so any protocol error they caused has ended the process by then.
bool compositorHasCaughtUp()
{
    QWidget marker;
    marker.resize(10, 10);
    marker.show();
    return QTest::qWaitForWindowExposed(&marker);
}

} // namespace

void tst_WaylandStates::initTestCase()
{
    QVERIFY2(QGuiApplication::platformName() == QLatin1String("wayland"),
             "not on Wayland: run through run_on_weston.sh (Debian packages weston, qt6-wayland)");
}

void tst_WaylandStates::fixedWindowsTakeTheStateAndComeBack_data()
{
    QTest::addColumn<bool>("about");
    QTest::addColumn<Qt::WindowState>("state");
    QTest::newRow("main, maximise") << false << Qt::WindowMaximized;
    QTest::newRow("main, full screen") << false << Qt::WindowFullScreen;
    QTest::newRow("About, maximise") << true << Qt::WindowMaximized;
    QTest::newRow("About, full screen") << true << Qt::WindowFullScreen;
}

void tst_WaylandStates::fixedWindowsTakeTheStateAndComeBack()
{
    QFETCH(bool, about);
    QFETCH(Qt::WindowState, state);

    Form1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QWidget *target = &form;
    QSize fixed(144, 275);
    if (about) {
        form.ShowAbout();
        target = form.aboutWindow();
        QVERIFY(target);
        QVERIFY(QTest::qWaitForWindowExposed(target));
        fixed = QSize(308, 121);
    }
    QCOMPARE(target->size(), fixed);
    QWindow *window = target->windowHandle();
    const QSize screen = window->screen()->size();

    window->setWindowStates(window->windowStates() ^ state);
    LUMBIX_TRY_VERIFY(window->windowStates() & state);
    // Maximised: the output's width less the decoration's sides; the height is what the
    // compositor's panel leaves. Full screen: the window keeps its size.
    if (state == Qt::WindowMaximized) {
        const QMargins frame = window->frameMargins();
        LUMBIX_TRY_COMPARE(target->width(), screen.width() - frame.left() - frame.right());
        QCOMPARE_GT(target->height(), fixed.height());
    } else {
        QCOMPARE(target->size(), fixed);
    }
    target->repaint();
    QVERIFY(compositorHasCaughtUp());

    // Back to normal: the fixed size again, and held to it.
    window->setWindowStates(Qt::WindowNoState);
    LUMBIX_TRY_COMPARE(target->size(), fixed);
    QCOMPARE(target->minimumSize(), fixed);
    QCOMPARE(target->maximumSize(), fixed);
    QVERIFY(compositorHasCaughtUp());

    if (about)
        target->close();
    QVERIFY(!form.aboutWindow());
}

QTEST_MAIN(tst_WaylandStates)
#include "tst_wayland_states.moc"
