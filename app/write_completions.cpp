// SPDX-License-Identifier: MIT
// Build step: writes the bash, zsh and fish completion scripts into the folder given, laid
// out as installed (share/bash-completion/completions, share/zsh/vendor-completions,
// share/fish/vendor_completions.d).
#include "shell_completions.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace
{

// A failure to create the folders is not reported here; it shows up when the file cannot be opened
// below.
bool writeFile(const std::filesystem::path &path, const std::string &text)
{
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << text;
    file.close();
    // Checked after close() so that both a failed open and a failed final flush (a full disk, say)
    // count as a write failure.
    if (!file) {
        std::fprintf(stderr, "write_completions: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    // Exit 2 for a wrong argument count, 1 when a script cannot be written.
    if (argc != 2) {
        std::fprintf(stderr, "usage: write_completions SHARE-FOLDER\n");
        return 2;
    }
    const std::filesystem::path share = argv[1];
    const auto options = programOptions();
    // The && stops at the first file that fails, so the scripts after it are not written.
    const bool written =
        writeFile(share / "bash-completion/completions/ledlumbix", bashCompletion(options)) &&
        writeFile(share / "zsh/vendor-completions/_ledlumbix", zshCompletion(options)) &&
        writeFile(share / "fish/vendor_completions.d/ledlumbix.fish", fishCompletion(options));
    return written ? 0 : 1;
}
