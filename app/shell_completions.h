#pragma once
// SPDX-License-Identifier: MIT

#include "program_options.h"

#include <span>
#include <string>

// The program's completion scripts, written from its own option table at build time so that
// they name exactly what the program answers.
std::string bashCompletion(std::span<const ProgramOption> options);
std::string zshCompletion(std::span<const ProgramOption> options);
std::string fishCompletion(std::span<const ProgramOption> options);
