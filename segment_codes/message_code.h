#pragma once
// SPDX-License-Identifier: MIT

#include "code_generator.h"
#include "message.h"

#include <string>
#include <string_view>

// Why the format cannot hold a message, or empty when it can (the kernel's map is a table).
std::string messageFormatFault(CodeFormat format);

// The message's bytes, every frame's in turn, each frame in the module's order (slot 0
// first): what the ROM images hold from address 0.
std::vector<std::uint8_t> messageBytes(const Message &message);

// The message in the format, with `display` (a module's or board's name) in the opening
// comment. A still message defines NAME_message (C, avr), NAME_MESSAGE (Python); a scrolling
// one NAME_frames[frame][slot] and NAME_FRAMES. Verilog and VHDL give module or entity
// NAME_message, a ROM read at frame * slots + slot. The name must pass tableNameFault().
std::string generateMessageCode(const Message &message, CodeFormat format, std::string_view name,
                                std::string_view display);
