// SPDX-License-Identifier: MIT
// The font-file row of the benchmark: the time to read (or refuse) each shape of font file at
// the size limit, per byte, against a plain 4.6 KB font in the same run, so a cost that grows
// faster than the file shows as a ratio well above 1. Then the same for the whole program,
// `ledlumbix --table --font FILE` as a process. Prints Markdown tables; fails only when a
// measurement cannot be made.
//
//   lumbix_font_bench PROGRAM
#include "font_file.h"
#include "font_file_shapes.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace
{

using Clock = std::chrono::steady_clock;

double median(std::vector<double> samples)
{
    std::sort(samples.begin(), samples.end());
    return samples[samples.size() / 2];
}

// Runs at least `least` times and for at least a quarter of a second; the median in seconds.
template <typename Action> double timed(int least, Action action)
{
    std::vector<double> samples;
    const Clock::time_point start = Clock::now();
    while (int(samples.size()) < least ||
           (Clock::now() - start < std::chrono::milliseconds(250) && samples.size() < 2000)) {
        const Clock::time_point before = Clock::now();
        if (!action())
            return -1;
        samples.push_back(std::chrono::duration<double>(Clock::now() - before).count());
    }
    return median(samples);
}

bool runProgram(const std::string &program, const std::string &font)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::string table = "--table", option = "--font";
    char *argv[] = {const_cast<char *>(program.c_str()), table.data(), option.data(),
                    const_cast<char *>(font.c_str()), nullptr};
    pid_t child = 0;
    const int error = posix_spawn(&child, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    // Exit 0 for a good font, 2 for a refused one: both are answers.
    return error == 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) &&
           (WEXITSTATUS(status) == 0 || WEXITSTATUS(status) == 2);
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: lumbix_font_bench PROGRAM\n");
        return 2;
    }
    const std::string program = argv[1];
    char folderTemplate[] = "/tmp/lumbix_font_bench.XXXXXX";
    if (!mkdtemp(folderTemplate))
        return 1;
    const std::string folder = folderTemplate;

    struct Row {
        std::string name, path;
        std::size_t bytes;
        double read = 0, process = 0;
    };
    std::vector<Row> rows;
    for (const font_file_shapes::Shape &shape : font_file_shapes::shapes()) {
        const std::string path = folder + "/" + std::to_string(rows.size()) + ".json";
        std::ofstream(path, std::ios::binary) << shape.bytes;
        rows.push_back({shape.name, path, shape.bytes.size()});
    }
    bool ok = true;
    for (Row &row : rows) {
        row.read = timed(5, [&] {
            readFontFile(row.path); // accepted or refused: either is the answer
            return true;
        });
        row.process = timed(5, [&] { return runProgram(program, row.path); });
        ok = ok && row.process > 0;
    }
    const Row &plain = rows.front();
    const double plainPerByte = plain.read / double(plain.bytes);
    std::printf("\n## Font files: readFontFile, per byte, against the plain font (median)\n\n");
    std::printf("| File | Bytes | Read | ns per byte | Per byte / plain font's |\n");
    std::printf("|---|---:|---:|---:|---:|\n");
    for (const Row &row : rows) {
        const double perByte = row.read / double(row.bytes);
        std::printf("| %s | %zu | %.3f ms | %.2f | %.2f |\n", row.name.c_str(), row.bytes,
                    row.read * 1e3, perByte * 1e9, perByte / plainPerByte);
    }
    std::printf("\n## `ledlumbix --table --font FILE` as a process (median wall time)\n\n");
    std::printf("| File | Bytes | Wall | / plain font's |\n|---|---:|---:|---:|\n");
    for (const Row &row : rows) {
        std::printf("| %s | %zu | %.1f ms | %.2f |\n", row.name.c_str(), row.bytes,
                    row.process * 1e3, row.process / plain.process);
    }
    for (const Row &row : rows)
        std::remove(row.path.c_str());
    rmdir(folder.c_str());
    if (!ok)
        std::fprintf(stderr, "lumbix_font_bench: %s did not run\n", program.c_str());
    return ok ? 0 : 1;
}
