// SPDX-License-Identifier: MIT
// The code-table row of the benchmark: `ledlumbix --table --format c` against a bare Qt
// program that parses the same options and prints as many bytes, each as a whole process
// (start, output read to the end, exit), taking turns in one run with no display. Prints a
// Markdown table of medians and the ratio; fails only when a program fails.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace
{

struct Sample {
    double wallMs = 0;
    double cpuMs = 0; // the child's user + system time
};

struct Outcome {
    bool ok = false;
    std::string output;
    Sample sample;
};

// Copies the current environment, leaving out every entry whose name is in names; it matches the
// prefix "NAME=", so with DISPLAY dropped an entry such as "DISPLAY_NUM=1" is still kept, because
// the character after the name is '_' and not '='.
std::vector<std::string> environmentWithout(const std::vector<std::string> &names)
{
    std::vector<std::string> result;
    for (char **entry = environ; *entry; ++entry) {
        const std::string text = *entry;
        const bool dropped = std::any_of(names.begin(), names.end(), [&](const std::string &name) {
            return text.compare(0, name.size() + 1, name + "=") == 0;
        });
        if (!dropped)
            result.push_back(text);
    }
    return result;
}

// Runs one program as a whole process and captures its standard output; on a pipe or spawn failure
// it returns ok false with empty output and zero times.
Outcome runOnce(const std::vector<std::string> &arguments, const std::vector<std::string> &env)
{
    Outcome outcome;
    int pipeFds[2];
    if (pipe(pipeFds) != 0)
        return outcome;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // In the child, standard output becomes the pipe's write end and both original descriptors are
    // closed, so the only writer left is the child's stdout.
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    posix_spawn_file_actions_addclose(&actions, pipeFds[1]);

    std::vector<char *> argv, envp;
    for (const std::string &argument : arguments)
        argv.push_back(const_cast<char *>(argument.c_str()));
    argv.push_back(nullptr);
    for (const std::string &entry : env)
        envp.push_back(const_cast<char *>(entry.c_str()));
    envp.push_back(nullptr);

    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    // argv[0] is used as a path with no PATH search, so the program arguments must name an
    // existing file.
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // The parent's copy of the write end must be closed before reading, or read would never see
    // end-of-file and the loop below would block after the child exits.
    close(pipeFds[1]);
    if (spawned != 0) {
        close(pipeFds[0]);
        return outcome;
    }
    char buffer[4096];
    ssize_t count = 0;
    while ((count = read(pipeFds[0], buffer, sizeof buffer)) > 0)
        outcome.output.append(buffer, std::size_t(count));
    close(pipeFds[0]);
    int status = 0;
    rusage usage{};
    // Reaping with wait4 also yields the child's resource usage; the clock stops only after this,
    // so wall time covers start, the full output read and exit.
    wait4(pid, &status, 0, &usage);
    const auto end = std::chrono::steady_clock::now();

    // A child killed by a signal, or exiting with any nonzero code, counts as failed.
    outcome.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    outcome.sample.wallMs = std::chrono::duration<double, std::milli>(end - start).count();
    // Seconds go to ms by ×1e3 and microseconds by ÷1e3: 0 s 2500 µs user plus 0 s 1500 µs system
    // gives 4.0 ms.
    outcome.sample.cpuMs = (double(usage.ru_utime.tv_sec) + double(usage.ru_stime.tv_sec)) * 1e3 +
                           (double(usage.ru_utime.tv_usec) + double(usage.ru_stime.tv_usec)) / 1e3;
    return outcome;
}

// Linear-interpolated quantile over a sorted copy; values must not be empty. With 4 values and q =
// 0.5, position is 1.5, so the result is halfway between the second and third values; with 5
// values and q = 0.25 it is exactly the second.
double quantile(std::vector<double> values, double q)
{
    std::sort(values.begin(), values.end());
    const double position = q * double(values.size() - 1);
    const auto below = std::size_t(position);
    // Clamping keeps q = 1 from reading past the end, where position lands on the last index.
    const std::size_t above = std::min(below + 1, values.size() - 1);
    return values[below] + (values[above] - values[below]) * (position - double(below));
}

std::string describe(const std::vector<double> &values)
{
    char text[128];
    std::snprintf(text, sizeof text, "%.2f ms (IQR %.2f–%.2f ms)", quantile(values, 0.5),
                  quantile(values, 0.25), quantile(values, 0.75));
    return text;
}

double loadAverage()
{
    double load[1] = {0};
    // Gives -1 when the load average cannot be read, which prints as -1.00.
    return getloadavg(load, 1) == 1 ? load[0] : -1;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s LEDLUMBIX BARE_TABLE [ROUNDS]\n", argv[0]);
        return 2;
    }
    // Defaults to 101 rounds; a given count below 1, or text that atoi reads as 0, becomes 1.
    const int rounds = argc > 3 ? std::max(1, std::atoi(argv[3])) : 101;
    const std::vector<std::string> program{argv[1], "--table", "--format", "c"};
    const std::vector<std::string> bare{argv[2], "--table", "--format", "c"};
    // No display for either: the table must not need one.
    std::vector<std::string> env = environmentWithout({"DISPLAY", "WAYLAND_DISPLAY"});

    // The first run checks that the table works and fixes the reference output that every later
    // run must match exactly.
    const Outcome first = runOnce(program, env);
    if (!first.ok || first.output.empty()) {
        std::fprintf(stderr, "ledlumbix --table --format c failed\n");
        return 1;
    }
    // The bare program gets the table's byte count in its environment; the check below then
    // requires its output to be exactly that many bytes.
    env.push_back("LUMBIX_BARE_TABLE_BYTES=" + std::to_string(first.output.size()));
    const Outcome bareFirst = runOnce(bare, env);
    if (!bareFirst.ok || bareFirst.output.size() != first.output.size()) {
        std::fprintf(stderr, "the bare program failed or printed %zu bytes instead of %zu\n",
                     bareFirst.output.size(), first.output.size());
        return 1;
    }

    // Warm-up runs are discarded; only the rounds below are measured.
    for (int warmUp = 0; warmUp < 5; ++warmUp) {
        runOnce(program, env);
        runOnce(bare, env);
    }
    std::vector<double> programWall, bareWall, programCpu, bareCpu;
    for (int round = 0; round < rounds; ++round) {
        // Taking turns, each going first every other round.
        const bool programFirst = round % 2 == 0;
        Outcome a = runOnce(programFirst ? program : bare, env);
        Outcome b = runOnce(programFirst ? bare : program, env);
        const Outcome &programRun = programFirst ? a : b;
        const Outcome &bareRun = programFirst ? b : a;
        // Only ledlumbix output is compared in content; the bare program's output is not checked
        // again after its first run.
        if (!programRun.ok || !bareRun.ok || programRun.output != first.output) {
            std::fprintf(stderr, "a run failed or the table changed between runs\n");
            return 1;
        }
        programWall.push_back(programRun.sample.wallMs);
        bareWall.push_back(bareRun.sample.wallMs);
        programCpu.push_back(programRun.sample.cpuMs);
        bareCpu.push_back(bareRun.sample.cpuMs);
    }

    // Ratios above 1 mean ledlumbix took longer than the bare program; the goal column below
    // accepts up to 1.10.
    const double wallRatio = quantile(programWall, 0.5) / quantile(bareWall, 0.5);
    const double cpuRatio = quantile(programCpu, 0.5) / quantile(bareCpu, 0.5);
    std::printf("Code table as a whole process, no display: %zu bytes of C, %d rounds taking "
                "turns after 5 warm-up rounds, load average %.2f.\n\n",
                first.output.size(), rounds, loadAverage());
    std::printf("| Measure | `ledlumbix --table --format c` | Bare QCoreApplication + "
                "QCommandLineParser, same-sized text | Ratio | Goal | Met? |\n");
    std::printf("|---|---|---|---|---|---|\n");
    std::printf("| Wall time, start to exit (median) | %s | %s | %.2f | ≤ 1.10 | %s |\n",
                describe(programWall).c_str(), describe(bareWall).c_str(), wallRatio,
                wallRatio <= 1.10 ? "met" : "not met");
    std::printf("| CPU time, user + system (median) | %s | %s | %.2f | ≤ 1.10 | %s |\n",
                describe(programCpu).c_str(), describe(bareCpu).c_str(), cpuRatio,
                cpuRatio <= 1.10 ? "met" : "not met");
    std::printf("\nIQR: middle half of the samples. Ratios are of the medians, ledlumbix / "
                "bare.\n");
    return 0;
}
