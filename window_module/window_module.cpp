// SPDX-License-Identifier: MIT
// The window, as a module the program loads only when it shows the window: a table, help or
// version never loads Qt's GUI libraries.
#include "app_icon.h"
#include "every_window.h"
#include "form1.h"
#include "program_text.h"
#include "top_level_windows.h"
#include "window_module_interface.h"

#include <QApplication>
#include <QStringList>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

#ifndef LUMBIX_VERSION
#error "LUMBIX_VERSION must be defined by the build"
#endif

namespace
{

// Qt's Wayland platform can hang while it shuts down: with Qt 6.4, QWaylandDisplay's
// destructor waits for its event-queue thread, which waits in wl_display_read_events() for a
// read that never comes (about one exit in ten under weston); with Debian 13's Qt 6.8 a
// window closed on weston did not end the program within 10 s either.
bool shutdownMayHang()
{
    return QGuiApplication::platformName() == QLatin1String("wayland");
}

// What was asked for before Qt takes its own options out of the command line: the display
// or platform a failed start then names.
struct DisplayAsked {
    std::string platformOption; // -platform NAME, or empty
    std::string displayOption;  // -display NAME, or empty
};

DisplayAsked displayAsked(int argc, char **argv)
{
    DisplayAsked asked;
    for (int index = 1; index < argc; ++index) {
        const std::string_view argument = argv[index];
        for (auto [option, value] :
             {std::pair{std::string_view("platform"), &asked.platformOption},
              std::pair{std::string_view("display"), &asked.displayOption}}) {
            for (std::string_view dashes : {"-", "--"}) {
                const std::string name = std::string(dashes) + std::string(option);
                if (argument == name && index + 1 < argc)
                    *value = argv[index + 1];
                else if (argument.substr(0, name.size() + 1) == name + "=")
                    *value = argument.substr(name.size() + 1);
            }
        }
    }
    return asked;
}

std::string environment(const char *name)
{
    const char *value = std::getenv(name);
    return value ? value : "";
}

// While QApplication is being made, everything for standard error is held back: if no
// platform can be started, Qt writes several lines, some of them not through its message
// handler (libwayland's own), and then aborts with advice to reinstall. The program says
// instead, in one line, which display or platform could not be opened, and exits with 1.
// Once the application is made, what was held is written out as it came.
class StartUp
{
public:
    StartUp(int argc, char **argv) : m_asked(displayAsked(argc, argv))
    {
        std::fflush(stderr);
        const int held = memfd_create("ledlumbix-start-up", MFD_CLOEXEC);
        m_standardError = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
        if (held < 0 || m_standardError < 0 || dup2(held, STDERR_FILENO) < 0) {
            // Nothing held back then: Qt's lines pass as they come, the one line still ends it.
            if (m_standardError >= 0)
                close(m_standardError);
            m_standardError = -1;
        }
        if (held >= 0)
            close(held);
    }

    // Writes out what was held, and lets later messages pass.
    void finish()
    {
        const std::lock_guard lock(m_mutex);
        release();
    }

    // Notes what Qt said of each platform it tried; on its fatal message while no
    // application is made yet, writes the one line and ends the program.
    void heard(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        const std::lock_guard lock(m_mutex);
        if (m_finished)
            return;
        if (qstrcmp(context.category, "qt.qpa.plugin") == 0) {
            // Qt's words since 5: 'Could not find the Qt platform plugin "NAME" in ""', and
            // 'Could not load the Qt platform plugin "NAME" in "" even though it was found.'
            const QStringList parts = message.split(u'"');
            if (parts.size() >= 3 && message.startsWith(QLatin1String("Could not find")))
                m_tried.push_back({parts[1].toStdString(), false});
            else if (parts.size() >= 3 && message.startsWith(QLatin1String("Could not load")))
                m_tried.push_back({parts[1].toStdString(), true});
        }
        if (type != QtFatalMsg)
            return;
        if (!message.contains(QLatin1String("platform plugin"))) {
            release(); // another fault: Qt ends the program, with its lines as they came
            return;
        }
        QString available;
        const QString availableIntro = QStringLiteral("Available platform plugins are: ");
        if (const qsizetype at = message.indexOf(availableIntro); at >= 0) {
            available = message.mid(at + availableIntro.size()).trimmed();
            if (available.endsWith(u'.'))
                available.chop(1);
        }
        const std::string line = programMessage(why(available.toStdString()));
        writeAll(m_standardError >= 0 ? m_standardError : STDERR_FILENO, line);
        std::_Exit(1);
    }

private:
    struct Tried {
        std::string platform;
        bool found;
    };

    // Writes out what was held, and lets later messages pass (the mutex held).
    void release()
    {
        m_finished = true;
        if (m_standardError < 0)
            return;
        std::fflush(stderr);
        const off_t size = lseek(STDERR_FILENO, 0, SEEK_CUR);
        std::string held(size > 0 ? std::size_t(size) : 0, '\0');
        if (!held.empty() && pread(STDERR_FILENO, held.data(), held.size(), 0) > 0)
            writeAll(m_standardError, held);
        dup2(m_standardError, STDERR_FILENO);
        close(m_standardError);
        m_standardError = -1;
    }

    static void writeAll(int file, std::string_view text)
    {
        while (!text.empty()) {
            const ssize_t written = write(file, text.data(), text.size());
            if (written <= 0)
                return;
            text.remove_prefix(std::size_t(written));
        }
    }

    // What could not be opened, for the one line.
    std::string why(const std::string &available) const
    {
        std::vector<std::string> displays;
        std::vector<std::string> missing;
        for (const Tried &tried : m_tried) {
            if (!tried.found) {
                missing.push_back('"' + tried.platform + '"');
            } else if (tried.platform == "xcb") {
                const std::string display =
                    m_asked.displayOption.empty() ? environment("DISPLAY") : m_asked.displayOption;
                displays.push_back(display.empty() ? "an X11 display (DISPLAY is not set)"
                                                   : "the display " + display + " (X11)");
            } else if (tried.platform.rfind("wayland", 0) == 0) {
                const std::string display = environment("WAYLAND_DISPLAY");
                displays.push_back("the display " + (display.empty() ? "wayland-0" : display) +
                                   " (Wayland)");
            } else {
                displays.push_back("Qt's platform \"" + tried.platform + '"');
            }
        }
        std::string text;
        if (!missing.empty()) {
            const std::string source =
                !m_asked.platformOption.empty() ? "-platform" : "QT_QPA_PLATFORM";
            text = "no Qt platform " + join(missing, ", ") + " (asked for by " + source + ")";
            if (!available.empty())
                text += "; the platforms here are " + available;
        }
        if (!displays.empty()) {
            if (!text.empty())
                text += "; ";
            text += "cannot open " + join(displays, ", nor ") +
                    "; start it in a desktop session (ledlumbix --table needs no display)";
        }
        if (text.empty()) {
            text = "cannot open a display: Qt could start no platform (DISPLAY \"" +
                   environment("DISPLAY") + "\", WAYLAND_DISPLAY \"" +
                   environment("WAYLAND_DISPLAY") + "\", QT_QPA_PLATFORM \"" +
                   environment("QT_QPA_PLATFORM") + "\")";
        }
        return text;
    }

    static std::string join(const std::vector<std::string> &parts, std::string_view between)
    {
        std::string text;
        for (const std::string &part : parts)
            text += (text.empty() ? "" : std::string(between)) + part;
        return text;
    }

    std::mutex m_mutex;
    DisplayAsked m_asked;
    std::vector<Tried> m_tried;
    int m_standardError = -1; // the real standard error while it is held back
    bool m_finished = false;
};

// Set while QApplication is being made.
std::atomic<StartUp *> startUp = nullptr;

// Qt's messages and the window's own warnings speak as the command line does: the
// program's name first, one whole line each (Qt's own handler stops at a NUL byte).
void writeQtMessage(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    std::string text = qFormatLogMessage(type, context, message).toStdString();
    while (!text.empty() && text.back() == '\n') // some of Qt's end with their own
        text.pop_back();
    const std::string line = programMessage(text);
    std::fwrite(line.data(), 1, line.size(), stderr);
    if (StartUp *starting = startUp)
        starting->heard(type, context, message);
}

int runWindow(int *argc, char **argv)
{
    qInstallMessageHandler(writeQtMessage);
    // As the program does: a save past a file-size limit is a message, not the end of the
    // window (whoever loads the module).
    std::signal(SIGXFSZ, SIG_IGN);
    StartUp held(*argc, argv);
    startUp = &held;
    QApplication app(*argc, argv);
    held.finish();
    startUp = nullptr;
    QApplication::setApplicationName(QStringLiteral("LED Lumbix"));
    // The application id: names the installed desktop entry, icon and metainfo, and lets the
    // desktop match the running window to them.
    QApplication::setDesktopFileName(QStringLiteral("org.example.LedLumbix"));
    QApplication::setWindowIcon(applicationIcon());
    installTopLevelWindowRules(app);
    screen_reader::installScreenReaderRules(app);

    Form1 form;
    form.show();
    const int status = app.exec(); // ends when the main window is closed
    if (shutdownMayHang()) {
        // Nothing is left to save once the main window has closed: leave without tearing
        // the platform down.
        std::fflush(nullptr);
        std::_Exit(status);
    }
    return status;
}

} // namespace

// The module's one exported symbol (see the version script beside this file).
extern "C" __attribute__((visibility("default")))
const LedLumbixWindowModule ledlumbix_window_module{LUMBIX_VERSION, &runWindow};
