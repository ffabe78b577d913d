// SPDX-License-Identifier: MIT
// The window-opening rows of the benchmark: the time from the choice that opens each window
// (the slot its menu entry or button runs) to the window's first paint, the first time in a
// fresh process as a user meets it, against the main window's start-up (main() to its first
// paint) in the same processes. Prints a Markdown table of medians and ratios; never fails
// on figures.
#include "form1.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QPointer>
#include <QProcess>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace
{

constexpr int WarmUp = 1;
constexpr int Samples = 15;

// Notes the first paint of a top-level window other than the one it ignores.
class FirstPaint : public QObject
{
public:
    explicit FirstPaint(QWidget *ignored = nullptr) : m_ignored(ignored) {}
    QWidget *window = nullptr;

protected:
    bool eventFilter(QObject *object, QEvent *event) override
    {
        if (!window && event->type() == QEvent::Paint && object->isWidgetType()) {
            QWidget *painted = static_cast<QWidget *>(object)->window();
            if (painted != m_ignored)
                window = painted;
        }
        return false;
    }

private:
    QWidget *m_ignored;
};

// Milliseconds from the action to the first paint of a new window (or of the main window
// when ignored is null); negative if none came within ten seconds.
double timeToPaint(QWidget *ignored, const std::function<void()> &action, QWidget **painted)
{
    FirstPaint watcher(ignored);
    qApp->installEventFilter(&watcher);
    QElapsedTimer timer;
    timer.start();
    action();
    const QDeadlineTimer deadline(10000);
    while (!watcher.window && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    const double elapsed = double(timer.nsecsElapsed()) / 1e6;
    qApp->removeEventFilter(&watcher);
    *painted = watcher.window;
    return watcher.window ? elapsed : -1;
}

double median(std::vector<double> samples)
{
    std::sort(samples.begin(), samples.end());
    return samples[samples.size() / 2];
}

void settle()
{
    for (int round = 0; round < 3; ++round)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

struct Row {
    const char *name;
    std::function<void(Form1 &)> open;
};

const std::vector<Row> &rows()
{
    static const std::vector<Row> all = {
        {"About (the \"?\" button)", [](Form1 &form) { form.ShowAbout(); }},
        {"Wiring dialog (digit menu, Wiring...)", [](Form1 &form) { form.EditWiring(); }},
        {"Character table (digit menu, Character table...)",
         [](Form1 &form) { form.ShowCharacterTable(); }},
    };
    return all;
}

// One fresh process: the main window's start-up (from main() to its first paint), then the
// row's window opened once, as a user's first choice of it is; prints both in ms.
int measureOnce(int argc, char **argv, std::size_t row, const QElapsedTimer &sinceMain)
{
    QApplication app(argc, argv);
    QWidget *painted = nullptr;
    std::unique_ptr<Form1> form;
    const double startup = timeToPaint(
        nullptr,
        [&] {
            form = std::make_unique<Form1>();
            form->show();
        },
        &painted);
    const double fromMain = double(sinceMain.nsecsElapsed()) / 1e6;
    settle();
    const double open = timeToPaint(
        form.get(), [&] { rows()[row].open(*form); }, &painted);
    if (startup < 0 || open < 0)
        return 1;
    std::printf("%.3f %.3f\n", fromMain, open);
    return 0;
}

} // namespace

// lumbix_window_open_bench            the table
// lumbix_window_open_bench --one ROW  internal: one fresh process for one row
int main(int argc, char **argv)
{
    QElapsedTimer sinceMain;
    sinceMain.start();
    if (argc == 3 && std::strcmp(argv[1], "--one") == 0) {
        int one = 1;
        return measureOnce(one, argv, std::size_t(std::atoi(argv[2])), sinceMain);
    }
    QCoreApplication app(argc, argv);
    std::vector<double> startups;
    std::vector<std::vector<double>> opens(rows().size());
    bool ok = true;
    for (int sample = 0; sample < WarmUp + Samples; ++sample) {
        // The rows take turns, so a slow moment of the machine falls on all of them alike.
        for (std::size_t row = 0; row < rows().size(); ++row) {
            QProcess child;
            child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            child.start(QCoreApplication::applicationFilePath(),
                        {QStringLiteral("--one"), QString::number(row)});
            if (!child.waitForFinished(30000) || child.exitCode() != 0) {
                ok = false;
                continue;
            }
            const QList<QByteArray> figures = child.readAllStandardOutput().trimmed().split(' ');
            if (figures.size() != 2) {
                ok = false;
                continue;
            }
            if (sample >= WarmUp) {
                startups.push_back(figures[0].toDouble());
                opens[row].push_back(figures[1].toDouble());
            }
        }
    }
    if (startups.empty()) {
        std::fprintf(stderr, "lumbix_window_open_bench: no window painted\n");
        return 1;
    }
    const double baseline = median(startups);
    std::printf("\n## Opening each window the first time in a process: from the choice to its first"
                " paint (median of %d fresh processes each)\n\n"
                "| Window | Median | / main window start-up |\n|---|---:|---:|\n"
                "| main window start-up (main() to its first paint) | %.2f ms | 1.00 |\n",
                Samples, baseline);
    for (std::size_t row = 0; row < rows().size(); ++row) {
        const double value = opens[row].empty() ? -1 : median(opens[row]);
        std::printf("| %s | %.2f ms | %.2f |\n", rows()[row].name, value, value / baseline);
    }
    if (!ok)
        std::fprintf(stderr, "lumbix_window_open_bench: a window did not paint\n");
    return ok ? 0 : 1;
}
