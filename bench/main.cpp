// SPDX-License-Identifier: MIT
// The benchmark: the program's main window against a yardstick window made of
// the same widgets with no logic, in one run, interleaved, after a warm-up.
// It prints a Markdown table of the figures and the goals. The figures never
// make it fail: it exits non-zero only when a measurement could not be made.
//
//   lumbix_bench                      the whole benchmark
//   lumbix_bench --process KIND       internal: one window (program, yardstick or
//                                     bare) in a fresh process of its own, as one
//                                     real start; prints its start-up times and
//                                     peak resident memory

#include "app_icon.h"
#include "bit_button.h" // the program's window only; the yardstick uses none of it
#include "form1.h"
#include "window_controls.h"
#include "yardstick.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <QThread>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <sys/resource.h>

namespace
{

// How many samples each measurement takes, after how many discarded ones. Start-up
// and memory take one fresh process per sample.
constexpr int ProcessWarmUp = 1;
constexpr int ProcessSamples = 21;
constexpr int ClickWarmUp = 20;
constexpr int ClickSamples = 300;
constexpr int EntryWarmUp = 50;
constexpr int EntrySamples = 1000;

// Goals: the program's window costs at most this many times the yardstick's.
constexpr double StartupGoal = 1.10;
constexpr double ClickGoal = 1.5;
constexpr double MemoryGoal = 1.05;

// A paint that has not come after this long means the window is broken.
constexpr int PaintTimeoutMs = 10000;

enum class Kind { Program, Yardstick, Bare };

const char *kindName(Kind kind)
{
    switch (kind) {
    case Kind::Program:
        return "program";
    case Kind::Yardstick:
        return "yardstick";
    case Kind::Bare:
        return "bare";
    }
    return "?";
}

std::optional<Kind> kindFromName(const char *name)
{
    for (Kind kind : {Kind::Program, Kind::Yardstick, Kind::Bare})
        if (std::strcmp(name, kindName(kind)) == 0)
            return kind;
    return std::nullopt;
}

// One window under measurement and its eight segment buttons (none for the bare window).
struct Subject {
    std::unique_ptr<QWidget> window;
    std::array<QAbstractButton *, 8> segments{};
};

Subject makeSubject(Kind kind)
{
    Subject subject;
    switch (kind) {
    case Kind::Program: {
        auto form = std::make_unique<Form1>();
        const std::array<BitButton *, 8> segments = ledButtons(*form);
        std::copy(segments.begin(), segments.end(), subject.segments.begin());
        subject.window = std::move(form);
        break;
    }
    case Kind::Yardstick: {
        auto yardstick = std::make_unique<Yardstick>();
        std::copy(yardstick->segments.begin(), yardstick->segments.end(), subject.segments.begin());
        subject.window = std::move(yardstick);
        break;
    }
    case Kind::Bare:
        subject.window = std::make_unique<QWidget>();
        subject.window->setFixedSize(144, 275);
        break;
    }
    return subject;
}

// Records which of a window and its visible children have been painted since the
// last reset, and counts every paint. A widget's paint runs inside the toolkit's
// repaint of the whole window, which ends with the flush to the screen; so once the
// event dispatch that painted it has returned, the window on screen is up to date.
class PaintProbe : public QObject
{
public:
    explicit PaintProbe(QWidget *window)
    {
        m_watched.push_back(window);
        for (QWidget *child : window->findChildren<QWidget *>())
            if (!child->isWindow() && child->isVisibleTo(window))
                m_watched.push_back(child);
        for (QWidget *widget : m_watched)
            widget->installEventFilter(this);
    }

    void reset() { m_painted.clear(); }
    int paintCount() const { return m_paintCount; }
    bool painted(const QObject *widget) const { return m_painted.contains(widget); }
    bool allPainted() const { return std::size_t(m_painted.size()) == m_watched.size(); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            m_painted.insert(watched);
            ++m_paintCount;
        }
        return false;
    }

private:
    std::vector<QWidget *> m_watched;
    QSet<const QObject *> m_painted;
    int m_paintCount = 0;
};

// Runs the event loop until done() holds; false if it did not within the time-out.
template <typename Done> bool processUntil(Done done, int timeoutMs = PaintTimeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
    return true;
}

// Lets whatever is still pending (window system replies, deferred deletes) run out
// before the next timed step, so that it is not charged to that step.
void settle(int milliseconds = 2)
{
    QDeadlineTimer deadline(milliseconds);
    do {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    } while (!deadline.hasExpired());
}

void activate(QWidget *window)
{
    window->activateWindow();
    processUntil([window] { return QApplication::activeWindow() == window; }, 200);
    settle();
}

[[noreturn]] void giveUp(const char *what)
{
    std::fprintf(stderr, "lumbix_bench: %s\n", what);
    std::exit(2);
}

// ---- Figures ----------------------------------------------------------------

struct Summary {
    double median = 0, q1 = 0, q3 = 0, min = 0, max = 0, mean = 0;
    std::size_t count = 0;
};

double quantile(const std::vector<double> &sorted, double p)
{
    const double position = p * double(sorted.size() - 1);
    const auto below = std::size_t(std::floor(position));
    const std::size_t above = std::min(below + 1, sorted.size() - 1);
    return sorted[below] + (sorted[above] - sorted[below]) * (position - double(below));
}

Summary summarise(std::vector<double> samples)
{
    Summary s;
    if (samples.empty())
        return s;
    std::sort(samples.begin(), samples.end());
    s.count = samples.size();
    s.median = quantile(samples, 0.5);
    s.q1 = quantile(samples, 0.25);
    s.q3 = quantile(samples, 0.75);
    s.min = samples.front();
    s.max = samples.back();
    double total = 0;
    for (double x : samples)
        total += x;
    s.mean = total / double(samples.size());
    return s;
}

std::string format(const char *pattern, double value)
{
    char text[160];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

// A time in the unit that suits `scale` (nanoseconds), so one cell keeps one unit.
std::string duration(double ns, double scale)
{
    if (scale >= 1e6)
        return format("%.2f ms", ns / 1e6);
    if (scale >= 1e3)
        return format("%.1f µs", ns / 1e3);
    return format("%.0f ns", ns);
}

std::string timeCell(const Summary &s)
{
    if (s.count == 0)
        return "n/a";
    return duration(s.median, s.median) + " (IQR " + duration(s.q1, s.median) + "–" +
           duration(s.q3, s.median) + ", range " + duration(s.min, s.median) + "–" +
           duration(s.max, s.median) + ")";
}

std::string mebibytes(double kib)
{
    return format("%.1f MiB", kib / 1024.0);
}

std::string memoryCell(const Summary &s)
{
    if (s.count == 0)
        return "n/a";
    return mebibytes(s.median) + " (range " + mebibytes(s.min) + "–" + mebibytes(s.max) + ")";
}

struct Ratio {
    std::string text = "n/a";
    std::string verdict = "n/a";
};

Ratio ratio(const Summary &program, const Summary &yardstick, std::optional<double> goal)
{
    Ratio r;
    if (program.count == 0 || yardstick.count == 0 || yardstick.median <= 0)
        return r;
    const double value = program.median / yardstick.median;
    r.text = format("%.2f", value);
    r.verdict = goal ? (value <= *goal ? "met" : "not met") : "";
    return r;
}

// ---- (b) one segment click through to the repainted window -------------------

// Times one left click on `target` until the window shows its outcome. A button
// repaints itself at once on press and again on release, before it reports the
// click; whatever the click then changes is repainted from the event loop. The
// time ends with the last of those paints, once the loop has gone quiet.
double clickThroughToRepaint(QWidget *target, PaintProbe &probe,
                             const std::function<void()> &afterRelease = {})
{
    QElapsedTimer timer;
    timer.start();
    QTest::mousePress(target, Qt::LeftButton);
    QTest::mouseRelease(target, Qt::LeftButton);
    if (afterRelease)
        afterRelease();
    qint64 end = timer.nsecsElapsed();
    probe.reset();
    int paints = probe.paintCount();
    QDeadlineTimer deadline(PaintTimeoutMs);
    for (int quietPasses = 0; quietPasses < 2;) {
        if (deadline.hasExpired())
            giveUp("the window kept repainting after a click");
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        if (probe.paintCount() == paints) {
            ++quietPasses;
            continue;
        }
        paints = probe.paintCount();
        end = timer.nsecsElapsed();
        quietPasses = 0;
    }
    return double(end);
}

double measureClick(Subject &subject, PaintProbe &probe, int index)
{
    activate(subject.window.get());
    return clickThroughToRepaint(subject.segments[std::size_t(index)], probe);
}

// The readout texts of every byte, made before any timing, so that showing a
// click's outcome on the yardstick costs only what the toolkit needs to paint it.
struct ReadoutTexts {
    std::array<QString, 256> binary, hex;
    ReadoutTexts()
    {
        for (int value = 0; value < 256; ++value) {
            binary[value] = QString::number(value, 2).rightJustified(8, u'0');
            // Same lengths as the program's hex readouts: three characters from 160 up.
            hex[value] =
                QString::number(value, 16).toUpper().rightJustified(value < 160 ? 2 : 3, u'0');
        }
    }
};

// A click on the yardstick after which the bench itself shows what a segment click
// shows: the segment's other face and the two segment readouts. This is the
// toolkit's floor for a click with a visible outcome.
double clickWithOutcome(Yardstick &yardstick, PaintProbe &probe, int index, int &value,
                        const ReadoutTexts &texts)
{
    Yardstick::FaceButton *segment = yardstick.segments[std::size_t(index)];
    return clickThroughToRepaint(segment, probe, [&] {
        value ^= 1 << index;
        const bool lit = (value & (1 << index)) == 0;
        segment->setFace(lit ? Yardstick::LitFace : Yardstick::UnlitFace);
        yardstick.readouts[0]->setText(texts.binary[std::size_t(value)]);
        yardstick.readouts[1]->setText(texts.hex[std::size_t(value)]);
    });
}

// ---- (c) binary entries through the injected prompt --------------------------

// Valid entries, 1 to 8 digits (shorter ones are widened with leading zeros),
// each one a different byte from the one before so that every entry changes
// what the window shows.
std::vector<QString> makeEntries(std::size_t count)
{
    std::mt19937 random(20240607);
    std::uniform_int_distribution<int> byte(0, 255);
    std::vector<QString> entries;
    int previous = 0; // the window starts at 00000000
    while (entries.size() < count) {
        const int value = byte(random);
        if (value == previous)
            continue;
        QString digits = QString::number(value, 2);
        std::uniform_int_distribution<qsizetype> width(digits.size(), 8);
        entries.push_back(digits.rightJustified(width(random), u'0'));
        previous = value;
    }
    return entries;
}

struct EntryFigures {
    Summary throughClick; // click on the binary readout, prompt, eight toggles, repaint
    Summary actionOnly;   // EnterBinary() alone, no event processing
};

EntryFigures measureEntries(Form1 &form, PaintProbe &probe)
{
    const std::vector<QString> entries = makeEntries(EntryWarmUp + 2 * EntrySamples);
    std::size_t next = 0;
    form.setTextPrompt([&entries, &next] { return entries[next++]; });
    activate(&form);

    std::vector<double> viaClick;
    for (int i = 0; i < EntryWarmUp + EntrySamples; ++i) {
        const double ns = clickThroughToRepaint(labelControl(form, 1), probe);
        // An entry sets the face of all eight segments, so the first one always repaints.
        if (!probe.painted(ledButton(form, 0)))
            giveUp("the window was not repainted after a binary entry");
        if (i >= EntryWarmUp)
            viaClick.push_back(ns);
    }
    settle();

    std::vector<double> alone;
    for (int i = 0; i < EntrySamples; ++i) {
        QElapsedTimer timer;
        timer.start();
        form.EnterBinary();
        alone.push_back(double(timer.nsecsElapsed()));
    }
    settle();
    form.setTextPrompt({});
    if (next != entries.size())
        giveUp("the binary entry did not ask the injected prompt once per entry");
    return {summarise(viaClick), summarise(alone)};
}

// ---- (a) start-up and memory, one window per fresh process --------------------

long peakResidentKiB()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss; // KiB on Linux
}

// The child's side: one window as the program's main() makes it, with the program's
// icon decoded from nothing, timed from before it is made to its first complete paint;
// then the process's peak memory.
int runOwnProcess(Kind kind, const QElapsedTimer &sinceMain)
{
    QApplication::setApplicationName(QStringLiteral("LED Lumbix"));
    QElapsedTimer timer;
    timer.start();
    if (kind == Kind::Program)
        QApplication::setWindowIcon(applicationIcon()); // as the program's main() does
    Subject subject = makeSubject(kind);
    const qint64 construct = timer.nsecsElapsed();

    // Watching for paints is not part of the window, so it is left out of the time.
    PaintProbe probe(subject.window.get());
    timer.start();
    subject.window->show();
    if (!processUntil([&probe] { return probe.allPainted(); }))
        giveUp("the window was never painted completely after show()");
    const qint64 shown = timer.nsecsElapsed();
    const qint64 sinceStart = sinceMain.nsecsElapsed();
    settle(200); // let the loop go idle, as a running program would
    std::printf("peak_rss_kib=%ld construct_ns=%lld shown_ns=%lld main_ns=%lld\n",
                peakResidentKiB(), construct, shown, sinceStart);
    return 0;
}

struct ProcessFigures {
    std::vector<double> peakKiB;
    std::vector<double> constructNs, shownNs, windowNs; // window: construct + shown
    std::vector<double> mainNs;                         // main() to the first complete paint
};

void runChild(Kind kind, ProcessFigures *figures)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--process"), QString::fromLatin1(kindName(kind))});
    if (!child.waitForFinished(30000) || child.exitStatus() != QProcess::NormalExit ||
        child.exitCode() != 0)
        giveUp("a window in a process of its own did not finish cleanly");
    long kib = 0;
    long long construct = 0, shown = 0, sinceMain = 0;
    const QByteArray output = child.readAllStandardOutput();
    if (std::sscanf(output.constData(),
                    "peak_rss_kib=%ld construct_ns=%lld shown_ns=%lld main_ns=%lld", &kib,
                    &construct, &shown, &sinceMain) != 4)
        giveUp("a window in a process of its own printed no figures");
    if (!figures)
        return; // a warm-up run
    figures->peakKiB.push_back(double(kib));
    figures->constructNs.push_back(double(construct));
    figures->shownNs.push_back(double(shown));
    figures->windowNs.push_back(double(construct + shown));
    figures->mainNs.push_back(double(sinceMain));
}

// ---- The run ------------------------------------------------------------------

bool sameLayout()
{
    Form1 form;
    Yardstick yardstick;
    bool same = form.size() == yardstick.size() &&
                command1Button(form)->geometry() == yardstick.help->geometry();
    // The buttons also look the same, face and bevel, lit and dark.
    for (std::size_t i = 0; i < 8; ++i)
        same = same && ledButton(form, i)->geometry() == yardstick.segments[i]->geometry() &&
               displayButton(form, i)->geometry() == yardstick.bits[i]->geometry() &&
               ledButton(form, i)->grab().toImage() == yardstick.segments[i]->grab().toImage() &&
               displayButton(form, i)->grab().toImage() == yardstick.bits[i]->grab().toImage();
    const std::array<QLabel *, 4> labels{labelControl(form, 1), labelControl(form, 2),
                                         labelControl(form, 3), labelControl(form, 4)};
    for (std::size_t i = 0; i < 4; ++i)
        same = same && labels[i]->geometry() == yardstick.readouts[i]->geometry() &&
               labels[i]->font() == yardstick.readouts[i]->font();
    return same;
}

// The one-minute load average: other work on the machine spreads the figures.
std::string loadAverage()
{
    std::ifstream file("/proc/loadavg");
    std::string oneMinute;
    return file >> oneMinute ? oneMinute : std::string("unknown");
}

void printRow(const std::string &measure, const std::string &program, const std::string &yardstick,
              const Ratio &r, const std::string &goal)
{
    std::printf("| %s | %s | %s | %s | %s | %s |\n", measure.c_str(), program.c_str(),
                yardstick.c_str(), r.text.c_str(), goal.c_str(), r.verdict.c_str());
}

int runBenchmark()
{
    std::printf("# LED Lumbix benchmark\n\n");
    std::printf("Platform: %s, Qt %s, %s build, %d CPUs, load average %s. ",
                qPrintable(QGuiApplication::platformName()), qVersion(), LUMBIX_BENCH_BUILD_TYPE,
                QThread::idealThreadCount(), loadAverage().c_str());
    std::printf("Yardstick has the program's geometry, fonts and button faces: %s.\n\n",
                sameLayout() ? "yes" : "NO (the comparison is off; update bench/yardstick.cpp)");
    std::fflush(stdout);

    // (a) and memory: each window in a fresh process, the order turning each round so
    // that no kind always goes first.
    std::array<ProcessFigures, 3> processes;
    const std::array<Kind, 3> kinds{Kind::Program, Kind::Yardstick, Kind::Bare};
    for (int round = 0; round < ProcessWarmUp + ProcessSamples; ++round)
        for (int k = 0; k < 3; ++k) {
            const auto which = std::size_t((round + k) % 3);
            runChild(kinds[which], round < ProcessWarmUp ? nullptr : &processes[which]);
        }

    // (b) Both windows open side by side; one click of each kind in turn, segment by
    // segment: on the program, on the yardstick, and on the yardstick with the outcome
    // shown.
    std::array<Subject, 2> subjects{makeSubject(Kind::Program), makeSubject(Kind::Yardstick)};
    std::array<std::unique_ptr<PaintProbe>, 2> probes;
    for (std::size_t which = 0; which < 2; ++which) {
        subjects[which].window->move(40 + 200 * int(which), 40);
        probes[which] = std::make_unique<PaintProbe>(subjects[which].window.get());
        subjects[which].window->show();
        if (!processUntil([&] { return probes[which]->allPainted(); }))
            giveUp("a window was never painted completely after show()");
    }
    auto &yardstick = *static_cast<Yardstick *>(subjects[1].window.get());
    const ReadoutTexts texts;
    int yardstickValue = 0;
    std::array<std::vector<double>, 3> clicks; // program, yardstick, yardstick with outcome
    for (int round = 0; round < ClickWarmUp + ClickSamples; ++round) {
        const int index = round % 8;
        for (int k = 0; k < 3; ++k) {
            const int which = (round + k) % 3;
            double ns = 0;
            if (which == 2) {
                activate(&yardstick);
                ns = clickWithOutcome(yardstick, *probes[1], index, yardstickValue, texts);
            } else {
                ns = measureClick(subjects[std::size_t(which)], *probes[std::size_t(which)], index);
            }
            if (round >= ClickWarmUp)
                clicks[std::size_t(which)].push_back(ns);
        }
    }

    // (c) On the program's window that took the clicks.
    const EntryFigures entries =
        measureEntries(*static_cast<Form1 *>(subjects[0].window.get()), *probes[0]);
    for (int which = 0; which < 2; ++which) {
        probes[which].reset();
        subjects[which].window.reset();
    }
    settle(10);

    const std::array<Summary, 3> click{summarise(clicks[0]), summarise(clicks[1]),
                                       summarise(clicks[2])};
    std::array<Summary, 3> startup, peak, cold;
    for (std::size_t i = 0; i < 3; ++i) {
        startup[i] = summarise(processes[i].windowNs);
        peak[i] = summarise(processes[i].peakKiB);
        cold[i] = summarise(processes[i].mainNs);
    }

    std::printf("| Measure | Program | Yardstick | Ratio | Goal | Met? |\n");
    std::printf("|---|---|---|---|---|---|\n");
    printRow(format("(a) Start-up, one window per fresh process: construct (the program with "
                    "its icon), show, first complete paint (median of %.0f)",
                    double(ProcessSamples)),
             timeCell(startup[0]), timeCell(startup[1]), ratio(startup[0], startup[1], StartupGoal),
             format("≤ %.2f", StartupGoal));
    printRow(format("(b) Segment click to repainted window (median of %.0f)", double(ClickSamples)),
             timeCell(click[0]), timeCell(click[1]), ratio(click[0], click[1], ClickGoal),
             format("≤ %.2f", ClickGoal));
    printRow("(b) Same, yardstick showing the same outcome (face and two readouts set "
             "directly, no logic): the toolkit's floor for the click",
             "as above", timeCell(click[2]), ratio(click[0], click[2], std::nullopt), "—");
    printRow(format("(c) Binary entry: click, prompt, repaint (per entry, %.0f entries)",
                    double(EntrySamples)),
             timeCell(entries.throughClick) + ", mean " +
                 duration(entries.throughClick.mean, entries.throughClick.mean),
             "—", {"—", ""}, "—");
    printRow(format("(c) Binary entry: the action alone (per entry, %.0f entries)",
                    double(EntrySamples)),
             timeCell(entries.actionOnly) + ", mean " +
                 duration(entries.actionOnly.mean, entries.actionOnly.mean),
             "—", {"—", ""}, "—");
    printRow(
        format("Peak resident memory, same processes (median of %.0f)", double(ProcessSamples)),
        memoryCell(peak[0]), memoryCell(peak[1]), ratio(peak[0], peak[1], MemoryGoal),
        format("≤ %.2f", MemoryGoal));
    printRow(format("Cold start, same processes: main() to first complete paint, "
                    "QApplication included (median of %.0f)",
                    double(ProcessSamples)),
             timeCell(cold[0]), timeCell(cold[1]), ratio(cold[0], cold[1], std::nullopt), "—");

    std::printf("\nIQR: middle half of the samples; range: fastest to slowest. Ratios are of the "
                "medians, program / yardstick.\n");
    const auto medianOf = [](const std::vector<double> &samples) {
        const double median = summarise(samples).median;
        return duration(median, median);
    };
    std::printf("Start-up split (medians): construct %s vs %s; show to painted %s vs %s.\n",
                medianOf(processes[0].constructNs).c_str(),
                medianOf(processes[1].constructNs).c_str(), medianOf(processes[0].shownNs).c_str(),
                medianOf(processes[1].shownNs).c_str());
    std::printf("Toolkit floor, an empty QWidget of the same size in its own process: start-up "
                "%s, %s peak resident, cold start %s.\n",
                duration(startup[2].median, startup[2].median).c_str(), memoryCell(peak[2]).c_str(),
                duration(cold[2].median, cold[2].median).c_str());
    return 0;
}

// Offscreen unless a display is there; X11 when DISPLAY is set. QT_QPA_PLATFORM wins.
void choosePlatform()
{
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        return;
    qputenv("QT_QPA_PLATFORM", qEnvironmentVariableIsEmpty("DISPLAY") ? "offscreen" : "xcb");
}

} // namespace

int main(int argc, char *argv[])
{
    QElapsedTimer sinceMain;
    sinceMain.start();
    std::optional<Kind> ownProcess;
    if (argc == 3 && std::strcmp(argv[1], "--process") == 0) {
        ownProcess = kindFromName(argv[2]);
        if (!ownProcess)
            giveUp("--process takes program, yardstick or bare");
    } else if (argc != 1) {
        std::fprintf(stderr, "usage: %s\n", argv[0]);
        return 2;
    }
    choosePlatform();
    QApplication app(argc, argv);
    if (ownProcess)
        return runOwnProcess(*ownProcess, sinceMain);
    return runBenchmark();
}
