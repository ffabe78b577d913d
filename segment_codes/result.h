#pragma once
// SPDX-License-Identifier: MIT

#include "program_text.h"

#include <string>
#include <string_view>
#include <utility>
#include <variant>

// A value, or the plain message that says why there is none. User input (a bit order,
// a format name, the characters asked for) is checked into one of these, never thrown.
template <typename T> class Result
{
public:
    static Result success(T value) { return Result(std::in_place_index<0>, std::move(value)); }
    static Result failure(std::string message)
    {
        return Result(std::in_place_index<1>, std::move(message));
    }

    bool ok() const { return m_state.index() == 0; }
    explicit operator bool() const { return ok(); }

    // Only when ok().
    const T &value() const { return std::get<0>(m_state); }
    const T &operator*() const { return value(); }
    const T *operator->() const { return &value(); }

    // Only when !ok().
    const std::string &error() const { return std::get<1>(m_state); }

private:
    template <std::size_t Index, typename V>
    Result(std::in_place_index_t<Index> index, V &&value) : m_state(index, std::forward<V>(value))
    {
    }

    std::variant<T, std::string> m_state;
};

// How a message quotes what the user typed (a name, a word, a text): 'text', its control
// characters escaped and cut after EchoedInputCharacters (see quotedText).
inline std::string quotedInput(std::string_view text)
{
    return quotedText(text, '\'', EchoedInputCharacters, Escapes::C);
}
