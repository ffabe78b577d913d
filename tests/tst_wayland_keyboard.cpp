// SPDX-License-Identifier: MIT
// The built program as a native Wayland client of weston, driven by real keys: weston runs on
// an X server of its own (its x11 backend), and XTest keys sent to weston's window reach the
// program as wl_keyboard events from a real seat, as a user's would. Which window has the
// keyboard is read from outside over the AT-SPI bus, as a screen reader reads it (the
// compositor activates the window it gives the keyboard). Needs run_on_accessibility_bus.sh.
//
// Every window of the program's table (program_windows.h) opened by its keys has the keyboard,
// its close key closes it, and the keyboard is back in its opener; a key typed right after
// a dialog closes reaches the opener; Escape on an open drop-down list closes only the list.
#include "atspi_reader.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

// Xlib's macros after Qt's headers.
#include "program_windows.h"
#include "wait_until.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

namespace
{

// From the AT-SPI enumerations (AtspiRole, AtspiStateType).
constexpr uint RoleAlert = 2;
constexpr uint StateActive = 1;
constexpr uint StateShowing = 25;

// A title that starts with "*" matches the end of a window's title.
bool titleMatches(const QString &name, const QByteArray &title)
{
    const QString wanted = QString::fromUtf8(title);
    return wanted.startsWith(QLatin1Char('*')) ? name.endsWith(wanted.mid(1)) : name == wanted;
}

// One of the program's top-level windows as the AT-SPI bus shows it.
struct ShownWindow {
    atspi::Object object;
    QString name;
    bool message = false;
    bool active = false;
};

} // namespace

class tst_WaylandKeyboard : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void aKeyRightAfterADialogClosesReachesItsOpener();
    void everyWindowOpensFocusedAndGivesTheFocusBack();
    void escapeOnAnOpenDropDownClosesOnlyTheList();

private:
    Display *m_display = nullptr;
    Window m_weston = 0;
    std::optional<QDBusConnection> m_bus;
    QTemporaryDir m_runtime;
    QTemporaryDir m_folder;
    QProcess m_compositor;
    QProcess m_program;
    std::optional<atspi::Object> m_application;

    QList<ShownWindow> shownWindows();
    std::optional<ShownWindow> activeWindow();
    bool waitForActive(const QByteArray &title, bool message, int timeoutMs = 15000);
    bool isShown(const QByteArray &title, bool message);
    bool pressChord(const QList<KeySym> &keys, bool opensAPopup = false);
    QByteArray outputPicture();
    QByteArray pictureAtRest();
    bool clickAt(QPoint at);
    std::optional<QPoint> mainWindowCorner();
};

void tst_WaylandKeyboard::initTestCase()
{
    m_display = XOpenDisplay(nullptr);
    QVERIFY2(m_display, "no X server: run through run_on_accessibility_bus.sh");
    m_bus = atspi::connect();
    QVERIFY2(m_bus, "no accessibility bus: run through run_on_accessibility_bus.sh");
    QVERIFY(m_runtime.isValid());
    QVERIFY(m_folder.isValid());
    QFile::setPermissions(m_runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // A font file that is not one, where the file dialogs open, for the error box.
    QFile bad(m_folder.filePath(QStringLiteral("bad.json")));
    QVERIFY(bad.open(QIODevice::WriteOnly));
    bad.write("not a font\n");
}

void tst_WaylandKeyboard::init()
{
    // A socket of each start's own: a weston that was ended leaves its socket file behind,
    // which the next start's wait would take for the new one.
    static int starts = 0;
    const QString socket =
        QStringLiteral("lumbix-%1-%2").arg(QCoreApplication::applicationPid()).arg(++starts);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime.path());
    // weston's own configuration, whatever the user's: its default shell, which fades a closed
    // window out; no key repeat, as the test's keys stay down for as long as the loaded machine
    // takes to answer them (the menu key until the menu is drawn), which must not type more.
    QFile config(m_runtime.filePath(QStringLiteral("weston.ini")));
    QVERIFY(config.open(QIODevice::WriteOnly));
    config.write("[shell]\nclose-animation=fade\n[keyboard]\nrepeat-rate=0\n");
    config.close();
    m_compositor.setProcessEnvironment(environment);
    m_compositor.setStandardOutputFile(QProcess::nullDevice());
    m_compositor.setStandardErrorFile(m_runtime.filePath(QStringLiteral("weston.log")));
    m_compositor.start(QStringLiteral(WESTON_EXECUTABLE),
                       {"--backend=x11-backend.so", "--use-pixman", "--socket=" + socket,
                        "--config=" + config.fileName(), "--width=1024", "--height=768",
                        "--idle-time=0"});
    QVERIFY2(m_compositor.waitForStarted(5000),
             "weston did not start: install the Debian package weston");
    QVERIFY2(waitUntil([&] { return QFile::exists(m_runtime.filePath(socket)); }, 15000),
             "weston did not open its socket");

    // weston's output window takes the X keyboard before the program starts: weston then gives
    // the keyboard to the program's first window as it maps it.
    QVERIFY(waitUntil(
        [&] {
            Window root = 0, parent = 0, *children = nullptr;
            unsigned int count = 0;
            XQueryTree(m_display, DefaultRootWindow(m_display), &root, &parent, &children, &count);
            for (unsigned int i = 0; i < count && !m_weston; ++i) {
                XWindowAttributes attributes{};
                XGetWindowAttributes(m_display, children[i], &attributes);
                if (attributes.map_state == IsViewable)
                    m_weston = children[i];
            }
            if (children)
                XFree(children);
            return m_weston != 0;
        },
        15000));
    XSetInputFocus(m_display, m_weston, RevertToParent, CurrentTime);
    XSync(m_display, False);

    environment.insert(QStringLiteral("WAYLAND_DISPLAY"), socket);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("wayland"));
    environment.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
    // The program's settings of its own: the default wiring.
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"),
                       m_runtime.filePath(QStringLiteral("config")));
    m_program.setProcessEnvironment(environment);
    m_program.setWorkingDirectory(m_folder.path());
    m_program.setProcessChannelMode(QProcess::ForwardedChannels);
    m_program.start(QStringLiteral(LUMBIX_PROGRAM), {});
    QVERIFY(m_program.waitForStarted(5000));
    QVERIFY2(
        waitUntil(
            [&] {
                for (const atspi::Object &application : atspi::children(*m_bus, atspi::Desktop))
                    if (atspi::property(*m_bus, application, QStringLiteral("Name")).toString() ==
                        QLatin1String("LED Lumbix"))
                        m_application = application;
                return m_application.has_value();
            },
            15000),
        "the program did not come onto the accessibility bus");
    QVERIFY2(waitForActive("LED Lumbix", false), "the main window did not get the keyboard");
}

void tst_WaylandKeyboard::cleanup()
{
    m_application.reset();
    m_weston = 0;
    if (m_program.state() != QProcess::NotRunning) {
        m_program.kill();
        m_program.waitForFinished(5000);
    }
    // weston ends its own clients (its shell and keyboard helpers) as it leaves.
    if (m_compositor.state() != QProcess::NotRunning) {
        m_compositor.terminate();
        if (!m_compositor.waitForFinished(5000))
            m_compositor.kill();
        m_compositor.waitForFinished(5000);
    }
}

// The program's windows that are showing, read afresh.
QList<ShownWindow> tst_WaylandKeyboard::shownWindows()
{
    QList<ShownWindow> shown;
    if (!m_application)
        return shown;
    for (const atspi::Object &window : atspi::children(*m_bus, *m_application)) {
        const QSet<uint> states = atspi::states(*m_bus, window);
        if (!states.contains(StateShowing))
            continue;
        shown.append({window, atspi::property(*m_bus, window, QStringLiteral("Name")).toString(),
                      atspi::role(*m_bus, window) == RoleAlert, states.contains(StateActive)});
    }
    return shown;
}

std::optional<ShownWindow> tst_WaylandKeyboard::activeWindow()
{
    for (const ShownWindow &window : shownWindows())
        if (window.active)
            return window;
    return std::nullopt;
}

bool tst_WaylandKeyboard::waitForActive(const QByteArray &title, bool message, int timeoutMs)
{
    return waitUntil(
        [&] {
            const std::optional<ShownWindow> active = activeWindow();
            return active && titleMatches(active->name, title) && active->message == message;
        },
        timeoutMs);
}

bool tst_WaylandKeyboard::isShown(const QByteArray &title, bool message)
{
    const QList<ShownWindow> shown = shownWindows();
    return std::any_of(shown.cbegin(), shown.cend(), [&](const ShownWindow &window) {
        return titleMatches(window.name, title) && window.message == message;
    });
}

// Keys held down in order and let go in reverse, on weston's window, which has the X keyboard.
// A menu grabs the keyboard with the serial of the key press that opened it, and weston grants
// the grab only while that press is its latest key event: as a user's would, the menu key stays
// down until the menu is drawn (the grab taken). A change drawn late for an earlier key (under
// load) is not taken for the menu.
bool tst_WaylandKeyboard::pressChord(const QList<KeySym> &keys, bool opensAPopup)
{
    const bool opensAMenu = opensAPopup || keys.contains(XK_Menu);
    const QByteArray before = opensAMenu ? pictureAtRest() : QByteArray();
    for (KeySym key : keys)
        XTestFakeKeyEvent(m_display, XKeysymToKeycode(m_display, key), True, CurrentTime);
    XFlush(m_display);
    const bool drawn = !opensAMenu || waitUntil([&] { return outputPicture() != before; }, 15000);
    for (auto key = keys.crbegin(); key != keys.crend(); ++key)
        XTestFakeKeyEvent(m_display, XKeysymToKeycode(m_display, *key), False, CurrentTime);
    XFlush(m_display);
    return drawn;
}

// The picture once weston has drawn what came before (a window that opened or closed, its
// fade): the same in three looks in a row.
QByteArray tst_WaylandKeyboard::pictureAtRest()
{
    QByteArray before;
    int same = 0;
    waitUntil(
        [&] {
            const QByteArray now = outputPicture();
            same = now == before ? same + 1 : 0;
            before = now;
            return same >= 2;
        },
        15000);
    return before;
}

// What weston shows below its panel (whose clock changes by itself).
QByteArray tst_WaylandKeyboard::outputPicture()
{
    XImage *image = XGetImage(m_display, m_weston, 0, 32, 1024, 768 - 32, AllPlanes, ZPixmap);
    if (!image)
        return {};
    QByteArray pixels(image->data, qsizetype(image->bytes_per_line) * image->height);
    XDestroyImage(image);
    return pixels;
}

// The top left corner of the main window's client area on the screen: the first pixel of its
// background colour (0x00C000) in a run 144 pixels wide, the window's width.
std::optional<QPoint> tst_WaylandKeyboard::mainWindowCorner()
{
    XWindowAttributes attributes{};
    XGetWindowAttributes(m_display, m_weston, &attributes);
    XImage *image = XGetImage(m_display, m_weston, 0, 0, unsigned(attributes.width),
                              unsigned(attributes.height), AllPlanes, ZPixmap);
    if (!image)
        return std::nullopt;
    auto is = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < attributes.width && y < attributes.height &&
               (XGetPixel(image, x, y) & 0xFFFFFF) == 0x00C000;
    };
    std::optional<QPoint> found;
    for (int y = 0; y < attributes.height && !found; ++y) {
        for (int x = 0; x < attributes.width && !found; ++x) {
            if (!is(x, y) || is(x - 1, y) || is(x, y - 1))
                continue;
            int width = 0;
            while (is(x + width, y))
                ++width;
            if (width == 144)
                found = QPoint(x, y);
        }
    }
    XDestroyImage(image);
    return found;
}

// weston learns where the pointer is as it enters its window: the click enters from outside,
// right at its target, once weston has drawn its pointer there.
bool tst_WaylandKeyboard::clickAt(QPoint at)
{
    auto patch = [&] {
        QList<unsigned long> pixels;
        if (XImage *image =
                XGetImage(m_display, m_weston, at.x(), at.y(), 8, 8, AllPlanes, ZPixmap)) {
            for (int y = 0; y < 8; ++y)
                for (int x = 0; x < 8; ++x)
                    pixels.append(XGetPixel(image, x, y) & 0xFFFFFF);
            XDestroyImage(image);
        }
        return pixels;
    };
    // weston's window is 1024 x 768 at the top left of a larger screen.
    XTestFakeMotionEvent(m_display, -1, 1200, 1000, CurrentTime);
    XFlush(m_display);
    const QList<unsigned long> away = patch();
    XTestFakeMotionEvent(m_display, -1, at.x(), at.y(), CurrentTime);
    XFlush(m_display);
    if (!waitUntil([&] { return patch() != away; }, 15000))
        return false;
    XTestFakeButtonEvent(m_display, 1, True, CurrentTime);
    XTestFakeButtonEvent(m_display, 1, False, CurrentTime);
    XFlush(m_display);
    return true;
}

// weston's shell fades a closed window out; a key typed while it fades went nowhere, as weston
// gave the keyboard to the next window only once the fade had ended, about a second later.
void tst_WaylandKeyboard::aKeyRightAfterADialogClosesReachesItsOpener()
{
    using namespace program_keys;
    for (int time = 0; time < 2; ++time) {
        QVERIFY2(pressChord({XK_Menu}), "no menu was drawn");
        pressChord({XK_w});
        QVERIFY2(waitForActive("Wiring", false),
                 "the Wiring dialog did not open with the keyboard");
        pressChord({XK_Escape});
        QVERIFY2(waitUntil([&] { return !isShown("Wiring", false); }, 15000),
                 "Escape did not close the Wiring dialog");
        // At once, as a user who goes on typing: the menu's key must reach the main window.
        QVERIFY2(pressChord({XK_Menu}), "no menu was drawn");
        pressChord({XK_w});
        QVERIFY2(waitForActive("Wiring", false, 5000),
                 "keys typed right after the Wiring dialog closed were lost");
        pressChord({XK_Escape});
        QVERIFY(waitUntil([&] { return !isShown("Wiring", false); }, 15000));
        QVERIFY2(waitForActive("LED Lumbix", false), "the keyboard did not come back");
    }
}

// Each window of the table, opened from the keyboard in its opener, has the keyboard; its close
// key closes it and the keyboard is back in the opener. One program start walks them all; a
// failure names the window.
void tst_WaylandKeyboard::everyWindowOpensFocusedAndGivesTheFocusBack()
{
    for (const ProgramWindow &row : programWindows()) {
        const QByteArray name(row.name);
        QVERIFY2(waitForActive(row.opener, false),
                 name + ": its opener does not have the keyboard");
        // weston hands the keyboard on as a window's fade in or out ends, which under load can
        // be after the program has marked the opener active: the row starts once it is drawn.
        pictureAtRest();
        for (const QList<KeySym> &chord : row.open)
            QVERIFY2(pressChord(chord), name + ": no menu was drawn");
        if (!row.via.isEmpty()) {
            QVERIFY2(waitForActive(row.via, false), name + ": " + row.via + " did not open");
            pictureAtRest();
            for (const QList<KeySym> &chord : row.typedInVia)
                QVERIFY2(pressChord(chord), name + ": no menu was drawn");
        }
        if (row.click) {
            std::optional<QPoint> corner;
            QVERIFY2(waitUntil([&] { return (corner = mainWindowCorner()).has_value(); }, 15000),
                     name + ": the main window was not found on the screen");
            QVERIFY2(clickAt(*corner + *row.click), name + ": weston drew no pointer there");
        }
        QVERIFY2(waitForActive(row.title, row.message), name + " did not open with the keyboard");
        // The table stays open for the rows after it.
        if (row.title.endsWith("Character table") && row.opener == "LED Lumbix")
            continue;
        for (const QList<KeySym> &chord : row.close)
            QVERIFY2(pressChord(chord), name + ": no menu was drawn");
        QVERIFY2(waitUntil([&] { return !isShown(row.title, row.message); }, 15000),
                 name + ": its close key did not close it");
        QVERIFY2(waitForActive(row.opener, false),
                 name + ": the keyboard did not come back to its opener");
    }
}

// In each window of the table that has a drop-down list, the list opened from the keyboard
// takes Escape: it closes, and the window stays open, with the keyboard, until its own close
// key.
void tst_WaylandKeyboard::escapeOnAnOpenDropDownClosesOnlyTheList()
{
    int tried = 0;
    for (const ProgramWindow &row : programWindows()) {
        if (row.dropDown.isEmpty())
            continue;
        ++tried;
        const QByteArray name(row.name);
        QCOMPARE(row.opener, QByteArray("LED Lumbix"));
        QVERIFY2(waitForActive(row.opener, false),
                 name + ": its opener does not have the keyboard");
        pictureAtRest();
        for (const QList<KeySym> &chord : row.open)
            QVERIFY2(pressChord(chord), name + ": no menu was drawn");
        QVERIFY2(waitForActive(row.title, row.message), name + " did not open with the keyboard");
        pictureAtRest();
        // The list grabs the keyboard with the serial of the key that opened it: that key
        // stays down until the list is drawn, as a menu's.
        for (const QList<KeySym> &chord : row.dropDown)
            QVERIFY2(pressChord(chord, &chord == &row.dropDown.last()),
                     name + ": its drop-down list was not drawn");
        const QByteArray listOpen = pictureAtRest();

        QVERIFY(pressChord({XK_Escape}));
        QVERIFY2(waitUntil([&] { return outputPicture() != listOpen; }, 15000),
                 name + ": Escape changed nothing");
        pictureAtRest();
        QVERIFY2(waitForActive(row.title, row.message, 5000),
                 name + ": Escape on its drop-down list closed it or took its keyboard");

        for (const QList<KeySym> &chord : row.close)
            QVERIFY2(pressChord(chord), name + ": no menu was drawn");
        QVERIFY2(waitUntil([&] { return !isShown(row.title, row.message); }, 15000),
                 name + ": its close key did not close it");
    }
    QVERIFY(tried >= 2);
}

QTEST_GUILESS_MAIN(tst_WaylandKeyboard)
#include "tst_wayland_keyboard.moc"
