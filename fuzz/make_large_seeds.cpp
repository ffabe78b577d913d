// SPDX-License-Identifier: MIT
// Writes the font files at the 1 MiB limit that the tests use (tests/font_file_shapes.h) into
// a folder, as seeds for the fuzzer's run on large inputs: mutations seldom grow an input far,
// so its inputs start at the limit.
//   make_large_seeds FOLDER
#include "font_file_shapes.h"

#include <cstdio>
#include <fstream>
#include <string>

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_large_seeds FOLDER\n");
        return 2;
    }
    int number = 0;
    for (const font_file_shapes::Shape &shape : font_file_shapes::shapes()) {
        std::ofstream file(std::string(argv[1]) + "/shape-" + std::to_string(number++) + ".json",
                           std::ios::binary);
        file << shape.bytes;
        if (!file)
            return 1;
    }
    return 0;
}
