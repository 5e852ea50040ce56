#pragma once
// Where the programs write their text: standard output or error, or a string the caller
// keeps (the simulator's replays). Only what the programs print, so that the page carries
// no stream library. On a stream of the system each line ending is flushed at once: another
// program may be reading the driver line by line.
#include <concepts>
#include <cstdio>
#include <string>
#include <string_view>

namespace app {

class TextOut {
public:
    explicit TextOut(std::FILE* file) : file_(file) {}
    explicit TextOut(std::string& into) : into_(&into) {}
    TextOut(const TextOut&) = delete;
    TextOut& operator=(const TextOut&) = delete;

    // The process's standard output and error.
    static TextOut& Out();
    static TextOut& Err();

    TextOut& operator<<(std::string_view s);
    TextOut& operator<<(const char* s) { return *this << std::string_view(s); }
    TextOut& operator<<(const std::string& s) { return *this << std::string_view(s); }
    TextOut& operator<<(char c) { return *this << std::string_view(&c, 1); }
    template <std::integral T>
    requires(!std::same_as<T, char> && !std::same_as<T, bool>) TextOut& operator<<(T n) {
        return *this << std::to_string(n);
    }

private:
    std::FILE* file_ = nullptr;
    std::string* into_ = nullptr;
};

// The whole of a file, or false when it cannot be read (its contents so far left in `out`).
bool ReadFileBytes(const std::string& path, std::string& out);

}  // namespace app
