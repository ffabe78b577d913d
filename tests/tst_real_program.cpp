// SPDX-License-Identifier: MIT
// The built program on an X server of its own (Xvfb, no window manager), seen and
// driven from outside as a window manager and a user would: find its windows, click
// "?", and send the title bar's close request (WM_DELETE_WINDOW).
#include <QElapsedTimer>
#include <QProcess>
#include <QTest>
#include <QThread>
#include <functional>
#include <optional>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

class tst_RealProgram : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void mainWindowAppearsAndClosesWithStatusZero();
    void aboutIsATransientUtilityWindowAndHoldsTheMain();

private:
    QProcess m_xvfb;
    QProcess m_program;
    Display *m_display = nullptr;

    bool startProgram();
    std::optional<Window> waitForWindow(const QByteArray &title, int timeoutMs = 15000);
    QSize clientSize(Window window);
    bool isViewable(Window window);
    void sendDeleteWindow(Window window);
    void click(Window window, QPoint at);
    QList<Atom> atomList(Window window, const char *property);
    Window transientFor(Window window);
};

namespace
{

bool waitUntil(const std::function<bool()> &condition, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QThread::msleep(20);
    }
    return true;
}

// Windows come and go while the tree is walked: a request on one that has just gone
// fails with BadWindow, which must not end the test process.
int ignoreXError(Display *, XErrorEvent *)
{
    return 0;
}

} // namespace

void tst_RealProgram::init()
{
    // -displayfd 1: Xvfb picks a free display and writes its number to standard output.
    m_xvfb.start(QStringLiteral(XVFB_EXECUTABLE),
                 {"-displayfd", "1", "-screen", "0", "1024x768x24", "-nolisten", "tcp"});
    QVERIFY(m_xvfb.waitForStarted(5000));
    QByteArray number;
    QVERIFY(waitUntil(
        [&] {
            m_xvfb.waitForReadyRead(50);
            number += m_xvfb.readAllStandardOutput();
            return number.contains('\n');
        },
        15000));
    const QByteArray displayName = ":" + number.trimmed();
    m_display = XOpenDisplay(displayName.constData());
    QVERIFY2(m_display, displayName.constData());
    XSetErrorHandler(ignoreXError);

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(displayName));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    m_program.setProcessEnvironment(environment);
    m_program.setProcessChannelMode(QProcess::ForwardedChannels);
}

void tst_RealProgram::cleanup()
{
    if (m_program.state() != QProcess::NotRunning) {
        m_program.kill();
        m_program.waitForFinished(5000);
    }
    if (m_display)
        XCloseDisplay(m_display);
    m_display = nullptr;
    m_xvfb.terminate();
    if (!m_xvfb.waitForFinished(5000))
        m_xvfb.kill();
    m_xvfb.waitForFinished(5000);
}

bool tst_RealProgram::startProgram()
{
    m_program.start(QStringLiteral(LUMBIX_PROGRAM), {});
    return m_program.waitForStarted(5000);
}

std::optional<Window> tst_RealProgram::waitForWindow(const QByteArray &title, int timeoutMs)
{
    std::optional<Window> found;
    waitUntil(
        [&] {
            Window root = 0, parent = 0, *children = nullptr;
            unsigned int count = 0;
            XQueryTree(m_display, DefaultRootWindow(m_display), &root, &parent, &children, &count);
            for (unsigned int i = 0; i < count && !found; ++i) {
                char *name = nullptr;
                if (XFetchName(m_display, children[i], &name) != 0 && name) {
                    if (title == name && isViewable(children[i]))
                        found = children[i];
                    XFree(name);
                }
            }
            if (children)
                XFree(children);
            return found.has_value();
        },
        timeoutMs);
    return found;
}

bool tst_RealProgram::isViewable(Window window)
{
    XWindowAttributes attributes{};
    return XGetWindowAttributes(m_display, window, &attributes) &&
           attributes.map_state == IsViewable;
}

QSize tst_RealProgram::clientSize(Window window)
{
    XWindowAttributes attributes{};
    XGetWindowAttributes(m_display, window, &attributes);
    return QSize(attributes.width, attributes.height);
}

void tst_RealProgram::sendDeleteWindow(Window window)
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(m_display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = long(XInternAtom(m_display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(m_display, window, False, NoEventMask, &event);
    XFlush(m_display);
}

void tst_RealProgram::click(Window window, QPoint at)
{
    int rootX = 0, rootY = 0;
    Window child = 0;
    XTranslateCoordinates(m_display, window, DefaultRootWindow(m_display), at.x(), at.y(), &rootX,
                          &rootY, &child);
    XTestFakeMotionEvent(m_display, -1, rootX, rootY, CurrentTime);
    XTestFakeButtonEvent(m_display, 1, True, CurrentTime);
    XTestFakeButtonEvent(m_display, 1, False, CurrentTime);
    XFlush(m_display);
}

QList<Atom> tst_RealProgram::atomList(Window window, const char *property)
{
    QList<Atom> atoms;
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char *data = nullptr;
    if (XGetWindowProperty(m_display, window, XInternAtom(m_display, property, False), 0, 64, False,
                           XA_ATOM, &type, &format, &count, &remaining, &data) == Success &&
        data) {
        const auto *values = reinterpret_cast<const Atom *>(data);
        for (unsigned long i = 0; i < count; ++i)
            atoms << values[i];
        XFree(data);
    }
    return atoms;
}

Window tst_RealProgram::transientFor(Window window)
{
    Window owner = 0;
    XGetTransientForHint(m_display, window, &owner);
    return owner;
}

void tst_RealProgram::mainWindowAppearsAndClosesWithStatusZero()
{
    QVERIFY(startProgram());
    const std::optional<Window> main = waitForWindow("LED Lumbix");
    QVERIFY2(main, "no window titled \"LED Lumbix\" was mapped");
    QCOMPARE(clientSize(*main), QSize(144, 275));

    sendDeleteWindow(*main);
    QVERIFY(m_program.waitForFinished(10000));
    QCOMPARE(m_program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(m_program.exitCode(), 0);
}

void tst_RealProgram::aboutIsATransientUtilityWindowAndHoldsTheMain()
{
    QVERIFY(startProgram());
    const std::optional<Window> main = waitForWindow("LED Lumbix");
    QVERIFY(main);

    click(*main, QPoint(135, 265)); // the "?" button
    const std::optional<Window> about = waitForWindow("Q5 LED Lumbix - About");
    QVERIFY2(about, "no About window was mapped");
    QCOMPARE(clientSize(*about), QSize(308, 121));
    QCOMPARE(transientFor(*about), *main);
    QVERIFY(atomList(*about, "_NET_WM_WINDOW_TYPE")
                .contains(XInternAtom(m_display, "_NET_WM_WINDOW_TYPE_UTILITY", False)));

    // While the About window is open the main window refuses to close.
    sendDeleteWindow(*main);
    QVERIFY(!m_program.waitForFinished(700));
    QVERIFY(isViewable(*main));

    sendDeleteWindow(*about);
    QVERIFY(waitUntil([&] { return !waitForWindow("Q5 LED Lumbix - About", 0); }, 10000));
    sendDeleteWindow(*main);
    QVERIFY(m_program.waitForFinished(10000));
    QCOMPARE(m_program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(m_program.exitCode(), 0);
}

QTEST_GUILESS_MAIN(tst_RealProgram)
#include "tst_real_program.moc"
