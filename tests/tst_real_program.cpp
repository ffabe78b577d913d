// SPDX-License-Identifier: MIT
// The built program on an X server of its own (Xvfb), with no window manager and under
// openbox and mutter, seen and driven from outside as a window manager and a user would: find
// its windows, click "?" or press keys, and send the title bar's close request
// (WM_DELETE_WINDOW). Every window the program can open is walked from the keyboard, from one
// table. Also as a native Wayland client of a weston shown on that X server, where the test
// clicks the buttons of the window decorations Qt draws itself.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRect>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <optional>

#include <sys/stat.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include "program_windows.h"
#include "wait_until.h"

// A colour as the X server's 24-bit visual holds it: 0x00RRGGBB.
using Rgb = quint32;
constexpr Rgb rgb(quint32 red, quint32 green, quint32 blue)
{
    return red << 16 | green << 8 | blue;
}

class tst_RealProgram : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void mainWindowAppearsAndClosesWithStatusZero();
    void aboutIsATransientUtilityWindowAndHoldsTheMain_data();
    void aboutIsATransientUtilityWindowAndHoldsTheMain();
    void aboutFromTheKeyboardTakesTheFocusAndGivesItBack_data();
    void aboutFromTheKeyboardTakesTheFocusAndGivesItBack();
    void onWaylandTheDecorationsMaximiseAndCloseWork();
    void everyWindowOpensFocusedAndGivesTheFocusBack_data();
    void everyWindowOpensFocusedAndGivesTheFocusBack();
    void aModalDialogKeepsTheKeyboard_data();
    void aModalDialogKeepsTheKeyboard();
    void escapeOnAnOpenDropDownClosesOnlyTheList_data();
    void escapeOnAnOpenDropDownClosesOnlyTheList();
    void savesPastAFileSizeLimitAreMessages();
    void fifosAreRefusedWithoutAFreeze();

private:
    QProcess m_xvfb;
    QProcess m_windowManager;
    QProcess m_program;
    QProcessEnvironment m_environment;
    Display *m_display = nullptr;

    bool startWindowManager(const QString &name);
    bool startProgram();
    std::optional<Window> startFocused(const QString &windowManager);
    bool focusAsAClickWould(Window window);
    bool waitUntilManaging();
    std::optional<Window> waitForWindow(const QByteArray &title, int timeoutMs = 15000,
                                        Window other = 0);
    std::optional<Window> findWindow(Window under, const QByteArray &title, int depth,
                                     Window other = 0);
    QByteArray windowList(Window under = 0, int depth = 2);
    bool isTheProgramsWindow(Window window);
    std::optional<Window> programPopup();
    Window inputFocus();
    Window activeWindow();
    void pressKey(KeySym key);
    void pressChord(const QList<KeySym> &keys);
    void requestActivation(Window window);
    void typeText(const QString &text);
    bool windowManagerHasCaughtUp();
    bool programHasCaughtUp(Window window);
    Time serverTime();
    std::optional<QRect> findColourBlock(Rgb colour, int minimumHeight = 50);
    bool waitForBlockWidth(Rgb colour, int width, QRect *block);
    QSize clientSize(Window window);
    QRect screenRect(Window window);
    QRect frameRect(Window window);
    bool isViewable(Window window);
    void sendDeleteWindow(Window window);
    bool closesWithStatusZero(Window main);
    void click(Window window, QPoint at);
    void press(int button);
    QList<unsigned long> screenPatch(QPoint at);
    QList<Atom> atomList(Window window, const char *property);
    Window transientFor(Window window);
};

namespace
{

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
    // -noreset: the server stays as it is when its last client leaves. 1280 x 1024: room
    // around a centred main window for the Wiring dialog, as on a usual desktop.
    m_xvfb.start(QStringLiteral(XVFB_EXECUTABLE), {"-displayfd", "1", "-screen", "0",
                                                   "1280x1024x24", "-nolisten", "tcp", "-noreset"});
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
    m_environment = environment;
}

void tst_RealProgram::cleanup()
{
    m_program.setWorkingDirectory(QString());
    if (m_program.state() != QProcess::NotRunning) {
        m_program.kill();
        m_program.waitForFinished(5000);
    }
    if (m_windowManager.state() != QProcess::NotRunning) {
        m_windowManager.terminate();
        if (!m_windowManager.waitForFinished(5000))
            m_windowManager.kill();
        m_windowManager.waitForFinished(5000);
    }
    if (m_display)
        XCloseDisplay(m_display);
    m_display = nullptr;
    m_xvfb.terminate();
    if (!m_xvfb.waitForFinished(5000))
        m_xvfb.kill();
    m_xvfb.waitForFinished(5000);
}

// "none" leaves the X server without a window manager. Otherwise the window manager runs
// until it manages windows (see waitUntilManaging).
bool tst_RealProgram::startWindowManager(const QString &name)
{
    if (name == QLatin1String("none"))
        return true;
    QString executable;
    QStringList arguments;
    if (name == QLatin1String("openbox")) {
        executable = QStringLiteral(OPENBOX_EXECUTABLE);
        arguments = QStringList{"--sm-disable"};
    } else if (name == QLatin1String("mutter")) {
        executable = QStringLiteral(MUTTER_EXECUTABLE);
        arguments = QStringList{"--x11", "--replace", "--sm-disable"};
    } else {
        qWarning("unknown window manager %s", qPrintable(name));
        return false;
    }
    if (executable.isEmpty() || executable.endsWith(QLatin1String("NOTFOUND"))) {
        qWarning("%s is missing: install the Debian package %s", qPrintable(name),
                 qPrintable(name));
        return false;
    }
    m_windowManager.setProcessEnvironment(m_environment);
    // mutter, away from a desktop session, warns about every service it cannot reach.
    m_windowManager.setProcessChannelMode(QProcess::SeparateChannels);
    m_windowManager.setStandardOutputFile(QProcess::nullDevice());
    m_windowManager.setStandardErrorFile(QProcess::nullDevice());
    m_windowManager.start(executable, arguments);
    if (!m_windowManager.waitForStarted(5000))
        return false;
    return waitUntilManaging();
}

// A window manager names itself on the root window (_NET_SUPPORTING_WM_CHECK) as it takes
// the screen, before it handles the first window: openbox then still reads its configuration,
// theme and menus, and the program's windows, mapped meanwhile, could stay unmapped for good
// (the test found them so, 15 s later). The window manager is ready once it has framed a window
// of the test's own; the probe asks to be mapped again now and then, since a request that came
// while the window manager was starting may wait unanswered.
bool tst_RealProgram::waitUntilManaging()
{
    const Window root = DefaultRootWindow(m_display);
    const Window probe = XCreateSimpleWindow(m_display, root, 0, 0, 20, 20, 0, 0, 0);
    XStoreName(m_display, probe, "window manager probe");
    int polls = 0;
    const bool managing = waitUntil(
        [&] {
            Window probeRoot = 0, parent = 0, *children = nullptr;
            unsigned int count = 0;
            if (!XQueryTree(m_display, probe, &probeRoot, &parent, &children, &count))
                return false;
            if (children)
                XFree(children);
            if (parent != root && isViewable(probe))
                return true;
            if (polls++ % 25 == 0) {
                XMapWindow(m_display, probe);
                XFlush(m_display);
            }
            return false;
        },
        60000);
    XDestroyWindow(m_display, probe);
    XFlush(m_display);
    return managing;
}

bool tst_RealProgram::startProgram()
{
    m_program.start(QStringLiteral(LUMBIX_PROGRAM), {});
    return m_program.waitForStarted(5000);
}

// The window manager (or none), the program, and its main window with the keyboard focus,
// which a window manager gives a newly launched window and which the test, without one,
// gives as a user's click would. The pointer is moved away: keys follow the focus.
std::optional<Window> tst_RealProgram::startFocused(const QString &windowManager)
{
    if (!startWindowManager(windowManager)) {
        qWarning("%s did not start", qPrintable(windowManager));
        return std::nullopt;
    }
    if (!startProgram())
        return std::nullopt;
    const std::optional<Window> main = waitForWindow("LED Lumbix");
    if (!main) {
        qWarning("no main window: %s", windowList().constData());
        return std::nullopt;
    }
    XTestFakeMotionEvent(m_display, -1, 1000, 740, CurrentTime);
    XFlush(m_display);
    if (windowManager == QLatin1String("none")
            ? !focusAsAClickWould(*main)
            : !waitUntil([&] { return inputFocus() == *main; }, 15000)) {
        qWarning("the new main window did not get the keyboard focus");
        return std::nullopt;
    }
    return main;
}

// With no window manager the X input focus is set as a user's click would have it set.
bool tst_RealProgram::focusAsAClickWould(Window window)
{
    XSetInputFocus(m_display, window, RevertToParent, CurrentTime);
    XFlush(m_display);
    return waitUntil([&] { return inputFocus() == window; }, 10000);
}

// A viewable window titled title, other than other. A title that starts with "*" matches the
// end of a window's title.
std::optional<Window> tst_RealProgram::waitForWindow(const QByteArray &title, int timeoutMs,
                                                     Window other)
{
    std::optional<Window> found;
    // A window manager puts each window in a frame of its own: look two levels down.
    waitUntil(
        [&] {
            found = findWindow(DefaultRootWindow(m_display), title, 2, other);
            return found.has_value();
        },
        timeoutMs);
    return found;
}

std::optional<Window> tst_RealProgram::findWindow(Window under, const QByteArray &title, int depth,
                                                  Window other)
{
    std::optional<Window> found;
    Window root = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(m_display, under, &root, &parent, &children, &count))
        return found;
    for (unsigned int i = 0; i < count && !found; ++i) {
        char *name = nullptr;
        if (XFetchName(m_display, children[i], &name) != 0 && name) {
            const QByteArray windowTitle(name);
            const bool matches =
                title.startsWith('*') ? windowTitle.endsWith(title.mid(1)) : windowTitle == title;
            if (matches && children[i] != other && isViewable(children[i]) &&
                isTheProgramsWindow(children[i]))
                found = children[i];
            XFree(name);
        }
        if (!found && depth > 1)
            found = findWindow(children[i], title, depth - 1, other);
    }
    if (children)
        XFree(children);
    return found;
}

// Whether the window is the program's own (its _NET_WM_PID), not a window of the same title
// that draws its frame: mutter 44 and later draw frames in a client of their own
// (mutter-x11-frames), whose frame windows carry the title of the window they frame.
bool tst_RealProgram::isTheProgramsWindow(Window window)
{
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char *data = nullptr;
    bool programs = false;
    if (XGetWindowProperty(m_display, window, XInternAtom(m_display, "_NET_WM_PID", False), 0, 1,
                           False, XA_CARDINAL, &type, &format, &count, &remaining,
                           &data) == Success &&
        data && count == 1)
        programs = qint64(*reinterpret_cast<const unsigned long *>(data)) == m_program.processId();
    if (data)
        XFree(data);
    return programs;
}

// A popup of the program's on the screen (a drop-down list, a menu): a window of its own that
// no window manager frames.
std::optional<Window> tst_RealProgram::programPopup()
{
    std::optional<Window> found;
    Window root = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(m_display, DefaultRootWindow(m_display), &root, &parent, &children, &count))
        return found;
    for (unsigned int i = 0; i < count && !found; ++i) {
        XWindowAttributes attributes{};
        if (XGetWindowAttributes(m_display, children[i], &attributes) &&
            attributes.override_redirect && attributes.map_state == IsViewable &&
            isTheProgramsWindow(children[i]))
            found = children[i];
    }
    if (children)
        XFree(children);
    return found;
}

// For failure messages: every named window two levels down, and whether it is viewable.
QByteArray tst_RealProgram::windowList(Window under, int depth)
{
    if (!under)
        under = DefaultRootWindow(m_display);
    QByteArray list;
    Window root = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(m_display, under, &root, &parent, &children, &count))
        return list;
    for (unsigned int i = 0; i < count; ++i) {
        char *name = nullptr;
        if (XFetchName(m_display, children[i], &name) != 0 && name) {
            list += QByteArray("\"") + name + (isViewable(children[i]) ? "\" " : "\" (unmapped) ");
            XFree(name);
        }
        if (depth > 1)
            list += windowList(children[i], depth - 1);
    }
    if (children)
        XFree(children);
    return list.isEmpty() && under == DefaultRootWindow(m_display) ? "no named window" : list;
}

Window tst_RealProgram::inputFocus()
{
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(m_display, &focus, &revert);
    return focus;
}

// The window the window manager says is active, or 0.
Window tst_RealProgram::activeWindow()
{
    Window active = 0;
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char *data = nullptr;
    if (XGetWindowProperty(m_display, DefaultRootWindow(m_display),
                           XInternAtom(m_display, "_NET_ACTIVE_WINDOW", False), 0, 1, False,
                           XA_WINDOW, &type, &format, &count, &remaining, &data) == Success &&
        data && count == 1)
        active = *reinterpret_cast<const Window *>(data);
    if (data)
        XFree(data);
    return active;
}

// The first area of this colour on the screen: its top left corner (looked for every 16
// pixels, then walked back to the corner), the width of its top row and the height of its
// left column. Thin areas, such as the main window's light rule (the About window's colour),
// are passed over.
std::optional<QRect> tst_RealProgram::findColourBlock(Rgb colour, int minimumHeight)
{
    const Window root = DefaultRootWindow(m_display);
    XWindowAttributes attributes{};
    XGetWindowAttributes(m_display, root, &attributes);
    XImage *image = XGetImage(m_display, root, 0, 0, unsigned(attributes.width),
                              unsigned(attributes.height), AllPlanes, ZPixmap);
    if (!image)
        return std::nullopt;
    auto is = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < attributes.width && y < attributes.height &&
               (XGetPixel(image, x, y) & 0xFFFFFF) == (colour & 0xFFFFFF);
    };
    std::optional<QRect> found;
    for (int y = 0; y < attributes.height && !found; y += 4) {
        for (int x = 0; x < attributes.width && !found; x += 16) {
            if (!is(x, y))
                continue;
            QPoint corner(x, y);
            while (is(corner.x() - 1, corner.y()) || is(corner.x(), corner.y() - 1)) {
                while (is(corner.x() - 1, corner.y()))
                    corner.rx()--;
                while (is(corner.x(), corner.y() - 1))
                    corner.ry()--;
            }
            int width = 0, height = 0;
            while (is(corner.x() + width, corner.y()))
                ++width;
            while (is(corner.x(), corner.y() + height))
                ++height;
            if (width >= 16 && height >= minimumHeight)
                found = QRect(corner, QSize(width, height));
        }
    }
    XDestroyImage(image);
    return found;
}

bool tst_RealProgram::waitForBlockWidth(Rgb colour, int width, QRect *block)
{
    return waitUntil(
        [&] {
            const std::optional<QRect> found = findColourBlock(colour);
            if (found && block)
                *block = *found;
            return found ? found->width() == width : width == 0;
        },
        15000);
}

// A key pressed and released on the keyboard, delivered wherever the X input focus is.
void tst_RealProgram::pressKey(KeySym key)
{
    pressChord({key});
}

// Keys held down in order and let go in reverse: Control+Shift+S is {Control, Shift, S}.
void tst_RealProgram::pressChord(const QList<KeySym> &keys)
{
    for (KeySym key : keys)
        XTestFakeKeyEvent(m_display, XKeysymToKeycode(m_display, key), True, CurrentTime);
    for (auto key = keys.crbegin(); key != keys.crend(); ++key)
        XTestFakeKeyEvent(m_display, XKeysymToKeycode(m_display, *key), False, CurrentTime);
    XFlush(m_display);
}

// What a pager or a task bar sends (and xdotool windowactivate): the window manager is asked
// to activate the window.
void tst_RealProgram::requestActivation(Window window)
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(m_display, "_NET_ACTIVE_WINDOW", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = 2; // from a pager: not subject to focus-stealing prevention
    event.xclient.data.l[1] = long(serverTime()); // as a pager sends its user's click time
    XSendEvent(m_display, DefaultRootWindow(m_display), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &event);
    XFlush(m_display);
}

// Text of characters that need no Shift (lower-case letters, digits, "/", "-", "."): their
// KeySyms are their codes.
void tst_RealProgram::typeText(const QString &text)
{
    for (const QChar character : text)
        pressKey(KeySym(character.unicode()));
}

// The X server's time now: the time of a property change on a window of the test's own.
Time tst_RealProgram::serverTime()
{
    const Window probe =
        XCreateSimpleWindow(m_display, DefaultRootWindow(m_display), 0, 0, 1, 1, 0, 0, 0);
    XSelectInput(m_display, probe, PropertyChangeMask);
    const Atom name = XInternAtom(m_display, "LUMBIX_TIME", False);
    XChangeProperty(m_display, probe, name, XA_STRING, 8, PropModeReplace, nullptr, 0);
    XEvent event{};
    XWindowEvent(m_display, probe, PropertyChangeMask, &event);
    XDestroyWindow(m_display, probe);
    XFlush(m_display);
    return event.xproperty.time;
}

// A window manager handles what it is sent in order: once it has answered a frame-extents
// request for a window of the test's own, it has handled every click, key and request before.
bool tst_RealProgram::windowManagerHasCaughtUp()
{
    const Window probe =
        XCreateSimpleWindow(m_display, DefaultRootWindow(m_display), 0, 0, 10, 10, 0, 0, 0);
    XSelectInput(m_display, probe, PropertyChangeMask);
    const Atom extents = XInternAtom(m_display, "_NET_FRAME_EXTENTS", False);
    XEvent request{};
    request.xclient.type = ClientMessage;
    request.xclient.window = probe;
    request.xclient.message_type = XInternAtom(m_display, "_NET_REQUEST_FRAME_EXTENTS", False);
    request.xclient.format = 32;
    XSendEvent(m_display, DefaultRootWindow(m_display), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &request);
    XFlush(m_display);
    const bool answered = waitUntil(
        [&] {
            XEvent event;
            while (XCheckTypedWindowEvent(m_display, probe, PropertyNotify, &event))
                if (event.xproperty.atom == extents)
                    return true;
            return false;
        },
        15000);
    XDestroyWindow(m_display, probe);
    XFlush(m_display);
    return answered;
}

// The program answers a window manager's ping (_NET_WM_PING) as it reads it, in the order the
// X server sent it its events: once it has answered, it has read every focus change before.
// What it did on them goes through its event queue, so a second ping, read after that queue
// has run, says it has also acted on them (Qt asks for a modal dialog's activation so).
// The answer goes to the root window, where the test listens for structure events.
bool tst_RealProgram::programHasCaughtUp(Window window)
{
    const Window root = DefaultRootWindow(m_display);
    const Atom protocols = XInternAtom(m_display, "WM_PROTOCOLS", False);
    const Atom ping = XInternAtom(m_display, "_NET_WM_PING", False);
    XSelectInput(m_display, root, StructureNotifyMask);
    for (long round = 1; round <= 2; ++round) {
        const long stamp = long(serverTime());
        XEvent request{};
        request.xclient.type = ClientMessage;
        request.xclient.window = window;
        request.xclient.message_type = protocols;
        request.xclient.format = 32;
        request.xclient.data.l[0] = long(ping);
        request.xclient.data.l[1] = stamp;
        request.xclient.data.l[2] = long(window);
        XSendEvent(m_display, window, False, NoEventMask, &request);
        XFlush(m_display);
        const bool answered = waitUntil(
            [&] {
                XEvent event;
                while (XCheckTypedWindowEvent(m_display, root, ClientMessage, &event))
                    if (event.xclient.message_type == protocols &&
                        Atom(event.xclient.data.l[0]) == ping && event.xclient.data.l[1] == stamp)
                        return true;
                return false;
            },
            15000);
        if (!answered) {
            XSelectInput(m_display, root, NoEventMask);
            return false;
        }
    }
    XSelectInput(m_display, root, NoEventMask);
    return true;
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

// Where the window's client area is on the screen.
QRect tst_RealProgram::screenRect(Window window)
{
    int x = 0, y = 0;
    Window child = 0;
    XTranslateCoordinates(m_display, window, DefaultRootWindow(m_display), 0, 0, &x, &y, &child);
    return QRect(QPoint(x, y), clientSize(window));
}

// Where the window is on the screen with the frame the window manager gave it.
QRect tst_RealProgram::frameRect(Window window)
{
    Window frame = window;
    for (;;) {
        Window root = 0, parent = 0, *children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(m_display, frame, &root, &parent, &children, &count))
            break;
        if (children)
            XFree(children);
        if (parent == root || !parent)
            break;
        frame = parent;
    }
    return screenRect(frame);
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

// The title bar's close request on the main window ends the program, normally, with status 0.
bool tst_RealProgram::closesWithStatusZero(Window main)
{
    sendDeleteWindow(main);
    return m_program.waitForFinished(10000) && m_program.exitStatus() == QProcess::NormalExit &&
           m_program.exitCode() == 0;
}

void tst_RealProgram::click(Window window, QPoint at)
{
    int rootX = 0, rootY = 0;
    Window child = 0;
    XTranslateCoordinates(m_display, window, DefaultRootWindow(m_display), at.x(), at.y(), &rootX,
                          &rootY, &child);
    XTestFakeMotionEvent(m_display, -1, rootX, rootY, CurrentTime);
    press(1);
}

// A pointer button pressed and released where the pointer is.
void tst_RealProgram::press(int button)
{
    XTestFakeButtonEvent(m_display, unsigned(button), True, CurrentTime);
    XTestFakeButtonEvent(m_display, unsigned(button), False, CurrentTime);
    XFlush(m_display);
}

// The 8 by 8 pixels of the screen from this point down and to the right, where a pointer
// sprite with its hot spot at the point is drawn.
QList<unsigned long> tst_RealProgram::screenPatch(QPoint at)
{
    QList<unsigned long> pixels;
    XImage *image = XGetImage(m_display, DefaultRootWindow(m_display), at.x(), at.y(), 8, 8,
                              AllPlanes, ZPixmap);
    if (!image)
        return pixels;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            pixels.append(XGetPixel(image, x, y) & 0xFFFFFF);
    XDestroyImage(image);
    return pixels;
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

    QVERIFY2(closesWithStatusZero(*main), "closing the main window did not end the program well");
}

void tst_RealProgram::aboutIsATransientUtilityWindowAndHoldsTheMain_data()
{
    QTest::addColumn<QString>("windowManager");
    QTest::newRow("no window manager") << "none";
    QTest::newRow("openbox") << "openbox";
}

void tst_RealProgram::aboutIsATransientUtilityWindowAndHoldsTheMain()
{
    QFETCH(QString, windowManager);
    QVERIFY(startWindowManager(windowManager));
    QVERIFY(startProgram());
    const std::optional<Window> main = waitForWindow("LED Lumbix");
    QVERIFY2(main, windowList().constData());

    click(*main, QPoint(135, 265)); // the "?" button
    const std::optional<Window> about = waitForWindow("Q5 LED Lumbix - About");
    QVERIFY2(about, "no About window was mapped");
    QCOMPARE(clientSize(*about), QSize(308, 121));
    QCOMPARE(transientFor(*about), *main);
    QVERIFY(atomList(*about, "_NET_WM_WINDOW_TYPE")
                .contains(XInternAtom(m_display, "_NET_WM_WINDOW_TYPE_UTILITY", False)));

    // While the About window is open the main window refuses to close. The program handles
    // the two requests in the order sent, so once the About window has gone the main
    // window's request has been handled too.
    sendDeleteWindow(*main);
    sendDeleteWindow(*about);
    QVERIFY(waitUntil([&] { return !waitForWindow("Q5 LED Lumbix - About", 0); }, 10000));
    QCOMPARE(m_program.state(), QProcess::Running);
    QVERIFY(isViewable(*main));

    QVERIFY2(closesWithStatusZero(*main), "closing the main window did not end the program well");
}

void tst_RealProgram::aboutFromTheKeyboardTakesTheFocusAndGivesItBack_data()
{
    QTest::addColumn<QString>("windowManager");
    QTest::addColumn<int>("closeKey"); // a KeySym
    for (const char *manager : {"none", "openbox"}) {
        QTest::addRow("%s, Space", manager) << manager << int(XK_space);
        QTest::addRow("%s, Return", manager) << manager << int(XK_Return);
        QTest::addRow("%s, keypad Enter", manager) << manager << int(XK_KP_Enter);
    }
}

// Tab to "?", press Space: the About window opens with the keyboard focus on it (openbox, like
// mutter, does not focus a new utility window unless the program asks). The close key closes
// it, and the focus is back on "?": Space opens the About window again.
void tst_RealProgram::aboutFromTheKeyboardTakesTheFocusAndGivesItBack()
{
    QFETCH(QString, windowManager);
    QFETCH(int, closeKey);
    const bool managed = windowManager != QLatin1String("none");
    const std::optional<Window> main = startFocused(windowManager);
    QVERIFY(main);
    if (managed)
        QVERIFY2(waitUntil([&] { return activeWindow() == *main; }, 10000),
                 "the window manager does not have the new main window active");

    // The window opens with the focus on segment a; eight Tabs reach "?".
    for (int tab = 0; tab < 8; ++tab)
        pressKey(XK_Tab);
    pressKey(XK_space);
    std::optional<Window> about = waitForWindow("Q5 LED Lumbix - About");
    QVERIFY2(about, "Space on \"?\" opened no About window");
    QVERIFY2(waitUntil([&] { return inputFocus() == *about; }, 10000),
             "the About window did not get the keyboard focus");
    if (managed)
        QVERIFY2(waitUntil([&] { return activeWindow() == *about; }, 10000),
                 "the window manager does not have the About window active");

    pressKey(KeySym(closeKey));
    QVERIFY2(waitUntil([&] { return !waitForWindow("Q5 LED Lumbix - About", 0); }, 10000),
             "the key did not close the About window");
    QVERIFY(waitUntil([&] { return inputFocus() == *main; }, 10000));

    pressKey(XK_space);
    about = waitForWindow("Q5 LED Lumbix - About");
    QVERIFY2(about, "the focus did not go back to \"?\": Space opened no About window");
    QVERIFY(waitUntil([&] { return inputFocus() == *about; }, 10000));
    pressKey(XK_space);
    QVERIFY(waitUntil([&] { return !waitForWindow("Q5 LED Lumbix - About", 0); }, 10000));

    QVERIFY2(closesWithStatusZero(*main), "closing the main window did not end the program well");
}

// A file-size limit set on the running program from outside, as a user's ulimit -f or a quota
// does: saving the character table (Ctrl+S) and the wiring then fail. Each says so in the
// window, the program lives on with the unsaved work still in it, and the old files stay
// whole, with nothing left beside them.
void tst_RealProgram::savesPastAFileSizeLimitAreMessages()
{
    const QString prlimit = QStandardPaths::findExecutable(QStringLiteral("prlimit"));
    if (prlimit.isEmpty())
        QSKIP("prlimit (util-linux) is not installed");
    // Typed into the file dialog: lower-case, no Shift needed.
    const QString folder =
        QStringLiteral("/tmp/lumbix-fsize-%1").arg(QCoreApplication::applicationPid());
    QDir(folder).removeRecursively();
    const QString configFolder = folder + QStringLiteral("/config/LED Lumbix");
    QVERIFY(QDir().mkpath(configFolder));
    const QString fontPath = folder + QStringLiteral("/clock.json");
    const QString settingsPath = configFolder + QStringLiteral("/LED Lumbix.conf");
    const QByteArray fontBytes = R"({"format": "ledlumbix-font", "version": 1, "characters": [
    {"character": "H", "segments": "bcefg"}, {"character": "*", "segments": "abfg"}]})";
    const QByteArray settingsBytes = "[Wiring]\npolarity=cathode\nbits=\"dp,g,f,e,d,c,b,a\"\n";
    for (const auto &[path, bytes] :
         {std::pair{fontPath, fontBytes}, std::pair{settingsPath, settingsBytes}}) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
    }
    auto filesIn = [](const QString &where) {
        return QDir(where).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    };
    auto readAll = [](const QString &path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
    };

    QProcessEnvironment environment = m_environment;
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), folder + QStringLiteral("/config"));
    m_program.setProcessEnvironment(environment);
    // With no window manager, each window gets the focus as a user's click would give it.
    const std::optional<Window> main = startFocused(QStringLiteral("none"));
    QVERIFY(main);

    // The digit's menu (Shift+F10), Character table (its mnemonic "a"), and the font opened.
    // The program takes the keys in order: the menu is open when "a" comes.
    pressChord({XK_Shift_L, XK_F10});
    pressKey(XK_a);
    std::optional<Window> table = waitForWindow("Untitled - Character table");
    QVERIFY2(table, windowList().constData());
    QVERIFY(focusAsAClickWould(*table));
    pressChord({XK_Control_L, XK_o});
    const std::optional<Window> openDialog = waitForWindow("Open Font");
    QVERIFY2(openDialog, windowList().constData());
    QVERIFY(focusAsAClickWould(*openDialog));
    typeText(fontPath);
    pressKey(XK_Return);
    // The name field's completion list may take the first Return.
    QVERIFY2(waitUntil(
                 [&] {
                     if (waitForWindow("clock.json - Character table", 0))
                         return true;
                     if (waitForWindow("Open Font", 0))
                         pressKey(XK_Return);
                     return false;
                 },
                 15000),
             windowList().constData());
    table = waitForWindow("clock.json - Character table");
    QVERIFY(focusAsAClickWould(*table));
    // An edit: the first row selected and removed.
    pressKey(XK_Down);
    pressKey(XK_Delete);
    QVERIFY2(waitForWindow("clock.json* - Character table"), windowList().constData());

    // Now the limit, from outside: 16 bytes, less than either file.
    QCOMPARE(
        QProcess::execute(prlimit, {QStringLiteral("--pid"), QString::number(m_program.processId()),
                                    QStringLiteral("--fsize=16")}),
        0);

    pressChord({XK_Control_L, XK_s});
    const std::optional<Window> saveFault = waitForWindow("Save Font");
    QVERIFY2(saveFault, windowList().constData());
    QCOMPARE(m_program.state(), QProcess::Running);
    QCOMPARE(readAll(fontPath), fontBytes);
    QCOMPARE(filesIn(folder), QStringList{QStringLiteral("clock.json")});
    QVERIFY(focusAsAClickWould(*saveFault));
    pressKey(XK_Return);
    QVERIFY(waitUntil([&] { return !waitForWindow("Save Font", 0); }, 10000));
    // The unsaved edit is still in the table.
    QVERIFY2(waitForWindow("clock.json* - Character table", 0), windowList().constData());

    // The wiring: the digit's menu again, Wiring..., and OK.
    QVERIFY(focusAsAClickWould(*main));
    pressChord({XK_Shift_L, XK_F10});
    pressKey(XK_w);
    const std::optional<Window> wiring = waitForWindow("Wiring");
    QVERIFY2(wiring, windowList().constData());
    QVERIFY(focusAsAClickWould(*wiring));
    const QSize before = clientSize(*wiring);
    pressKey(XK_Return);
    // The dialog stays, grown by the message that says why it could not save.
    QVERIFY2(waitUntil([&] { return clientSize(*wiring).height() > before.height(); }, 10000),
             "the Wiring dialog showed no message");
    QCOMPARE(m_program.state(), QProcess::Running);
    QVERIFY(isViewable(*wiring));
    QCOMPARE(readAll(settingsPath), settingsBytes);
    QCOMPARE(filesIn(configFolder), QStringList{QStringLiteral("LED Lumbix.conf")});

    m_program.kill();
    m_program.waitForFinished(5000);
    QDir(folder).removeRecursively();
}

// A FIFO nobody writes to, as the saved wiring and as a font chosen in the Open dialog:
// opening one for reading waits for a writer, and the window froze for good. Each is refused
// with a message and the window goes on answering.
void tst_RealProgram::fifosAreRefusedWithoutAFreeze()
{
    const QString folder =
        QStringLiteral("/tmp/lumbix-fifo-%1").arg(QCoreApplication::applicationPid());
    QDir(folder).removeRecursively();
    const QString configFolder = folder + QStringLiteral("/config/LED Lumbix");
    QVERIFY(QDir().mkpath(configFolder));
    const QString settingsPath = configFolder + QStringLiteral("/LED Lumbix.conf");
    const QString fontPath = folder + QStringLiteral("/font.json");
    for (const QString &path : {settingsPath, fontPath})
        QVERIFY(mkfifo(QFile::encodeName(path).constData(), 0600) == 0);

    QProcessEnvironment environment = m_environment;
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), folder + QStringLiteral("/config"));
    m_program.setProcessEnvironment(environment);
    m_program.setProcessChannelMode(QProcess::SeparateChannels);
    const std::optional<Window> main = startFocused(QStringLiteral("none"));
    QVERIFY(main);

    // The digit's menu reads the saved wiring; Wiring... then opens its dialog.
    pressChord({XK_Shift_L, XK_F10});
    pressKey(XK_w);
    const std::optional<Window> wiring = waitForWindow("Wiring");
    QVERIFY2(wiring, windowList().constData());
    QByteArray errors;
    QVERIFY(waitUntil(
        [&] {
            m_program.waitForReadyRead(50);
            errors += m_program.readAllStandardError();
            return errors.contains("not a regular file");
        },
        10000));
    QVERIFY2(errors.contains(QFile::encodeName(settingsPath)), errors.constData());
    QVERIFY(focusAsAClickWould(*wiring));
    pressKey(XK_Escape);
    QVERIFY(waitUntil([&] { return !waitForWindow("Wiring", 0); }, 10000));

    // The character table, Open..., the FIFO's name typed: a message names it.
    QVERIFY(focusAsAClickWould(*main));
    pressChord({XK_Shift_L, XK_F10});
    pressKey(XK_a);
    const std::optional<Window> table = waitForWindow("Untitled - Character table");
    QVERIFY2(table, windowList().constData());
    QVERIFY(focusAsAClickWould(*table));
    pressChord({XK_Control_L, XK_o});
    const std::optional<Window> openDialog = waitForWindow("Open Font");
    QVERIFY2(openDialog, windowList().constData());
    QVERIFY(focusAsAClickWould(*openDialog));
    typeText(fontPath);
    pressKey(XK_Return);
    // The message box has the dialog's title; it is another window. The name field's
    // completion list may take the first Return.
    std::optional<Window> message;
    QVERIFY2(waitUntil(
                 [&] {
                     message = waitForWindow("Open Font", 0);
                     if (message && *message != *openDialog)
                         return true;
                     if (message)
                         pressKey(XK_Return);
                     return false;
                 },
                 15000),
             windowList().constData());
    QCOMPARE(m_program.state(), QProcess::Running);
    QVERIFY(focusAsAClickWould(*message));
    pressKey(XK_Return);
    QVERIFY(waitUntil([&] { return !waitForWindow("Open Font", 0); }, 10000));
    QVERIFY(waitForWindow("Untitled - Character table", 0)); // nothing taken from it

    m_program.kill();
    m_program.waitForFinished(5000);
    QDir(folder).removeRecursively();
}

// Weston has no window decorations of its own for Qt: Qt draws them (6.4 and 6.8 alike), with
// minimise, maximise and close on every window. A maximise of a fixed-size window used to end the
// program with a protocol error (status 1). Here the test clicks those buttons: weston runs
// on the test's X server (its x11 backend), so XTest clicks reach the decorations as a
// user's would; a headless weston has no input devices to click with.
void tst_RealProgram::onWaylandTheDecorationsMaximiseAndCloseWork()
{
    const QString weston = QStringLiteral(WESTON_EXECUTABLE);
    QVERIFY2(!weston.isEmpty() && !weston.endsWith(QLatin1String("NOTFOUND")),
             "weston is missing: install the Debian packages weston and qt6-wayland");
    QTemporaryDir runtime;
    QVERIFY(runtime.isValid());
    QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString socket = QStringLiteral("lumbix-%1").arg(QCoreApplication::applicationPid());
    QProcessEnvironment environment = m_environment;
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    m_windowManager.setProcessEnvironment(environment); // weston is the window manager here
    m_windowManager.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_windowManager.setStandardOutputFile(QProcess::nullDevice());
    m_windowManager.start(weston, {"--backend=x11-backend.so", "--use-pixman", "--socket=" + socket,
                                   "--width=800", "--height=600", "--idle-time=0"});
    QVERIFY(m_windowManager.waitForStarted(5000));
    QVERIFY2(waitUntil([&] { return QFile::exists(runtime.filePath(socket)); }, 15000),
             "weston did not open its socket");

    environment.insert(QStringLiteral("WAYLAND_DISPLAY"), socket);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("wayland"));
    m_program.setProcessEnvironment(environment);
    QVERIFY(startProgram());

    // The windows' backgrounds: the main window's 0x00C000 and the About window's 0x80FF80.
    const Rgb mainColour = rgb(0, 192, 0);
    const Rgb aboutColour = rgb(128, 255, 128);
    // Qt's decoration: 3-pixel sides, a 30-pixel title bar; the 18-pixel buttons sit 8 pixels
    // from the right, 5 apart, centred 15 pixels above the window's client area.
    auto maximiseButton = [](const QRect &client) { return client.topRight() + QPoint(-36, -15); };
    auto closeButton = [](const QRect &client) { return client.topRight() + QPoint(-13, -15); };
    const int maximisedWidth = 800 - 3 - 3;
    // Weston follows the X pointer by its moves within weston's window and learns where it
    // is when it enters: each click enters the window from outside, right at its target.
    // Weston 14 (unlike 10) drops a button pressed as the pointer enters, before it has
    // given the pointer to the surface under it: the click waits until weston has drawn its
    // pointer sprite at the target, which it does once it has.
    auto clickAt = [&](QPoint at) {
        XTestFakeMotionEvent(m_display, -1, 1000, 740, CurrentTime);
        XFlush(m_display);
        const QList<unsigned long> away = screenPatch(at);
        XTestFakeMotionEvent(m_display, -1, at.x(), at.y(), CurrentTime);
        XFlush(m_display);
        if (!waitUntil([&] { return screenPatch(at) != away; }, 15000))
            return false;
        press(1);
        return true;
    };

    QRect main;
    QVERIFY2(waitForBlockWidth(mainColour, 144, &main), "the main window was not painted");
    // Segment a is lit in the first paint.
    QVERIFY(waitUntil([&] { return findColourBlock(rgb(0, 255, 0), 8).has_value(); }, 5000));

    QVERIFY2(clickAt(maximiseButton(main)), "weston drew no pointer on the maximise button");
    QVERIFY2(waitForBlockWidth(mainColour, maximisedWidth, &main),
             "the main window did not take the maximised size");
    QVERIFY2(clickAt(maximiseButton(main)), "weston drew no pointer on the maximise button");
    QVERIFY2(waitForBlockWidth(mainColour, 144, &main), "the main window did not come back");
    QCOMPARE(m_program.state(), QProcess::Running);

    QVERIFY2(clickAt(main.topLeft() + QPoint(135, 265)), "weston drew no pointer on \"?\"");
    QRect about;
    QVERIFY2(waitForBlockWidth(aboutColour, 308, &about), "no About window was painted");
    QVERIFY2(clickAt(maximiseButton(about)), "weston drew no pointer on the maximise button");
    QVERIFY2(waitForBlockWidth(aboutColour, maximisedWidth, &about),
             "the About window did not take the maximised size");
    QVERIFY2(clickAt(maximiseButton(about)), "weston drew no pointer on the maximise button");
    QVERIFY2(waitForBlockWidth(aboutColour, 308, &about), "the About window did not come back");
    QCOMPARE(m_program.state(), QProcess::Running);

    // The clicks left the keyboard focus on the About window: Return presses "Close".
    pressKey(XK_Return);
    QVERIFY2(waitForBlockWidth(aboutColour, 0, nullptr), "Return did not close the About window");

    QVERIFY(waitForBlockWidth(mainColour, 144, &main));
    QVERIFY2(clickAt(closeButton(main)), "weston drew no pointer on the close button");
    QVERIFY(m_program.waitForFinished(10000));
    QCOMPARE(m_program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(m_program.exitCode(), 0);
}

void tst_RealProgram::everyWindowOpensFocusedAndGivesTheFocusBack_data()
{
    QTest::addColumn<QString>("windowManager");
    QTest::newRow("openbox") << "openbox";
    QTest::newRow("mutter") << "mutter";
}

// Each window of the table, opened from the keyboard in its opener, has the keyboard focus;
// its close key closes it and the focus is back in the opener. One program start walks them
// all; a failure names the window.
void tst_RealProgram::everyWindowOpensFocusedAndGivesTheFocusBack()
{
    QFETCH(QString, windowManager);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QFile bad(folder.filePath(QStringLiteral("bad.json")));
    QVERIFY(bad.open(QIODevice::WriteOnly));
    bad.write("not a font\n");
    bad.close();
    m_program.setWorkingDirectory(folder.path());
    const std::optional<Window> main = startFocused(windowManager);
    QVERIFY(main);

    QHash<QByteArray, Window> open{{"LED Lumbix", *main}};
    for (const ProgramWindow &row : programWindows()) {
        const QByteArray name(row.name);
        const Window opener = open.value(row.opener);
        QVERIFY2(opener, name + ": its opener is not open");
        QVERIFY2(waitUntil([&] { return inputFocus() == opener; }, 15000),
                 name + ": its opener does not have the focus");
        for (const QList<KeySym> &chord : row.open)
            pressChord(chord);
        if (!row.via.isEmpty()) {
            const std::optional<Window> via = waitForWindow(row.via, 15000, opener);
            QVERIFY2(via, name + ": " + row.via + " did not open: " + windowList());
            QVERIFY2(waitUntil([&] { return inputFocus() == *via; }, 15000),
                     name + ": " + row.via + " opened without the keyboard focus");
            for (const QList<KeySym> &chord : row.typedInVia)
                pressChord(chord);
            // The window it leads to may carry the same title.
            QVERIFY2(waitUntil([&] { return !isViewable(*via); }, 15000),
                     name + ": " + row.via + " did not close");
        }
        if (row.click)
            click(opener, *row.click);
        const std::optional<Window> window = waitForWindow(row.title, 15000, opener);
        QVERIFY2(window, name + " did not open: " + windowList());
        open.insert(row.title, *window);
        QVERIFY2(waitUntil([&] { return inputFocus() == *window; }, 15000),
                 name + " opened without the keyboard focus");
        if (row.clearOfTheDigit) {
            // The digit's segments cover 520 to 1665 by 360 to 1635 twips of the main window:
            // pixels 34 to 110 by 24 to 108 at 15 twips a pixel.
            const QRect digit = QRect(34, 24, 77, 85).translated(screenRect(*main).topLeft());
            QVERIFY2(!frameRect(*window).intersects(digit), name + " opened over the digit");
        }

        // The table stays open for the rows after it.
        if (row.title.endsWith("Character table") && row.opener == "LED Lumbix")
            continue;
        for (const QList<KeySym> &chord : row.close)
            pressChord(chord);
        QVERIFY2(waitUntil([&] { return !isViewable(*window); }, 15000),
                 name + ": its close key did not close it");
        open.remove(row.title);
        QVERIFY2(waitUntil([&] { return inputFocus() == opener; }, 15000),
                 name + ": the focus did not come back to its opener");
    }
}

namespace
{

QByteArray windowName(Window window, const QHash<Window, QByteArray> &names)
{
    return names.value(window, "window " + QByteArray::number(quint64(window), 16));
}

} // namespace

void tst_RealProgram::aModalDialogKeepsTheKeyboard_data()
{
    QTest::addColumn<QString>("windowManager");
    QTest::addColumn<bool>("byClick");
    QTest::newRow("openbox, a pager's request") << "openbox" << false;
    QTest::newRow("openbox, a click") << "openbox" << true;
    QTest::newRow("mutter, a pager's request") << "mutter" << false;
    QTest::newRow("mutter, a click") << "mutter" << true;
}

// With the Wiring dialog open (window-modal over the main window), the user activates the
// character table, which the dialog blocks: the keyboard must stay with the dialog, so that
// Escape closes it. Openbox used to give the focus to the blocked main window instead.
void tst_RealProgram::aModalDialogKeepsTheKeyboard()
{
    QFETCH(QString, windowManager);
    QFETCH(bool, byClick);
    const std::optional<Window> main = startFocused(windowManager);
    QVERIFY(main);

    pressChord({XK_Menu});
    pressChord({XK_a});
    const std::optional<Window> table = waitForWindow("* - Character table");
    QVERIFY2(table, windowList().constData());
    QVERIFY(waitUntil([&] { return inputFocus() == *table; }, 15000));
    // Opening the table may still be asking for its activation: the program and the window
    // manager act on all of that before the main window is activated (once in about 40 runs
    // under load the main window never got the focus).
    QVERIFY(programHasCaughtUp(*table) && windowManagerHasCaughtUp());
    requestActivation(*main);
    QVERIFY(waitUntil([&] { return inputFocus() == *main; }, 15000));
    pressChord({XK_Menu});
    pressChord({XK_w});
    const std::optional<Window> wiring = waitForWindow("Wiring");
    QVERIFY2(wiring, windowList().constData());
    QVERIFY(waitUntil([&] { return inputFocus() == *wiring; }, 15000));

    if (byClick)
        click(*table, QPoint(60, 60)); // on the table's rows
    else
        requestActivation(*table);
    QVERIFY2(windowManagerHasCaughtUp(), "the window manager did not answer");
    // The activation is handed round (to the table, to the main window, then back to the
    // dialog): the dialog must end with the keyboard, and still have it once the program has
    // acted on every focus change it was sent (a slow program, under the sanitizers, may still
    // hand the focus on after the dialog first had it; a key then went elsewhere) and the
    // window manager has caught up with what the program asked meanwhile.
    auto dialogHasTheKeyboard = [&] {
        return inputFocus() == *wiring && activeWindow() == *wiring;
    };
    bool settled = false;
    for (int round = 0; round < 10 && !settled; ++round)
        settled = waitUntil(dialogHasTheKeyboard, 15000) && programHasCaughtUp(*wiring) &&
                  windowManagerHasCaughtUp() && dialogHasTheKeyboard();
    QVERIFY2(
        settled,
        QByteArray("the keyboard did not stay with the Wiring dialog: focus on ") +
            windowName(inputFocus(), {{*main, "main"}, {*table, "table"}, {*wiring, "Wiring"}}) +
            ", active " +
            windowName(activeWindow(), {{*main, "main"}, {*table, "table"}, {*wiring, "Wiring"}}));
    pressChord({XK_Escape});
    QVERIFY2(waitUntil([&] { return !isViewable(*wiring); }, 15000),
             "Escape did not close the Wiring dialog");
}

void tst_RealProgram::escapeOnAnOpenDropDownClosesOnlyTheList_data()
{
    QTest::addColumn<QString>("windowManager");
    QTest::newRow("no window manager") << "none";
    QTest::newRow("openbox") << "openbox";
    QTest::newRow("mutter") << "mutter";
}

// In each window of the table that has a drop-down list, the list opened from the keyboard
// takes Escape: it closes, and the window stays open until its own close key.
void tst_RealProgram::escapeOnAnOpenDropDownClosesOnlyTheList()
{
    QFETCH(QString, windowManager);
    const std::optional<Window> main = startFocused(windowManager);
    QVERIFY(main);
    int tried = 0;
    for (const ProgramWindow &row : programWindows()) {
        if (row.dropDown.isEmpty())
            continue;
        ++tried;
        const QByteArray name(row.name);
        QCOMPARE(row.opener, QByteArray("LED Lumbix"));
        // With no window manager, nothing hands the focus back as a window closes: the user
        // clicks the main window.
        QVERIFY2(windowManager == QLatin1String("none")
                     ? focusAsAClickWould(*main)
                     : waitUntil([&] { return inputFocus() == *main; }, 15000),
                 name + ": the main window does not have the focus");
        for (const QList<KeySym> &chord : row.open)
            pressChord(chord);
        const std::optional<Window> window = waitForWindow(row.title, 15000, *main);
        QVERIFY2(window, name + " did not open: " + windowList());
        QVERIFY2(waitUntil([&] { return inputFocus() == *window; }, 15000),
                 name + " opened without the keyboard focus");
        for (const QList<KeySym> &chord : row.dropDown)
            pressChord(chord);
        std::optional<Window> list;
        QVERIFY2(waitUntil([&] { return (list = programPopup()).has_value(); }, 15000),
                 name + ": its drop-down list did not open");

        pressKey(XK_Escape);
        QVERIFY2(waitUntil([&] { return !isViewable(*list); }, 15000),
                 name + ": Escape did not close the drop-down list");
        // Whatever else the key was to do, the program has done by now.
        QVERIFY(programHasCaughtUp(*main));
        QVERIFY2(isViewable(*window), name + ": Escape on its drop-down list closed it");

        for (const QList<KeySym> &chord : row.close)
            pressChord(chord);
        QVERIFY2(waitUntil([&] { return !isViewable(*window); }, 15000),
                 name + ": its close key did not close it");
    }
    QVERIFY(tried >= 2);
}

QTEST_GUILESS_MAIN(tst_RealProgram)
#include "tst_real_program.moc"
