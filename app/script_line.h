#pragma once
// One line of a driver script split into words, with the conversions its commands need.
// Every conversion refuses what the driver cannot hold with std::invalid_argument, whose
// message the driver prints after "line N: ".
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace app {

class ScriptLine {
public:
    // Splits `line` into words; "double quoted" words may hold spaces.
    explicit ScriptLine(std::string_view line);

    // A blank line or a comment (first word starting with '#').
    bool blank() const { return words_.empty() || words_[0][0] == '#'; }
    const std::string& command() const { return words_[0]; }
    // The number of arguments after the command, and argument i (from 1).
    size_t args() const { return words_.size() - 1; }
    const std::string& operator[](size_t i) const { return words_[i]; }
    bool quoted() const { return quoted_; }

    // Arguments from..to-1 joined by single spaces.
    std::string Join(size_t from, size_t to) const;
    // Every argument joined: an object name that may hold spaces.
    std::string Name() const;

    // Conversions of argument i; `what` names it in the error.
    double Number(size_t i, const char* what) const;
    double Seconds(size_t i) const;            // >= 0
    int Count(size_t i) const;                 // a whole number >= 0
    float Float(size_t i, const char* what) const;
    engine::Vec2 Point(size_t i) const;  // X at i, Y at i + 1
    int32_t Int32(size_t i) const;

private:
    std::vector<std::string> words_;
    bool quoted_ = false;
};

}  // namespace app
