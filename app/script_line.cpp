/*
 * Splits one script line into words and hands them out as joined text or checked numbers; bad
 * input throws std::invalid_argument. Seconds, Count and Float build on Number and add their own
 * limits, while Int32 parses separately. The readers that take an index expect a word to exist
 * there.
 */
#include "app/script_line.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <stdexcept>

namespace app {

ScriptLine::ScriptLine(std::string_view line) {
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        if (i >= line.size()) break;
        if (line[i] == '"') {
            quoted_ = true;
            // There are no escapes: the next quote ends the word. `tap "Buy Button" 2` gives three
            // words, and `""` gives an empty one. A quote inside an unquoted word is an ordinary
            // character.
            size_t end = line.find('"', i + 1);
            if (end == std::string_view::npos) throw std::invalid_argument("unclosed quote");
            words_.emplace_back(line.substr(i + 1, end - i - 1));
            i = end + 1;
        } else {
            size_t end = i;
            while (end < line.size() && !std::isspace(static_cast<unsigned char>(line[end]))) ++end;
            words_.emplace_back(line.substr(i, end - i));
            i = end;
        }
    }
}

std::string ScriptLine::Join(size_t from, size_t to) const {
    std::string s;
    for (size_t i = from; i < to; ++i) {
        if (i > from) s += ' ';
        s += words_[i];
    }
    return s;
}

std::string ScriptLine::Name() const {
    if (args() < 1) throw std::invalid_argument(command() + " needs an object name");
    // All words after the first form the name, so one with spaces works unquoted, though each run
    // of spaces between words becomes a single space.
    return Join(1, words_.size());
}

double ScriptLine::Number(size_t i, const char* what) const {
    const std::string& s = words_[i];
    // strtod, not from_chars: the browser's C++ library has no floating-point from_chars.
    char* end = nullptr;
    // strtod would skip leading space, so a quoted " 5" bypasses it; `end` then stays null and the
    // test below refuses it.
    double v = s.empty() || std::isspace(static_cast<unsigned char>(s[0])) ? 0 : std::strtod(s.c_str(), &end);
    if (s.empty() || end != s.c_str() + s.size() || !std::isfinite(v))
        throw std::invalid_argument(std::string(what) + " must be a number, not \"" + s + "\"");
    return v;
}

double ScriptLine::Seconds(size_t i) const {
    double s = Number(i, "seconds");
    if (s < 0) throw std::invalid_argument(command() + " takes seconds >= 0");
    return s;
}

int ScriptLine::Count(size_t i) const {
    double n = Number(i, "count");
    // "3.0" and "1e3" count as whole numbers here; "2.5" does not.
    if (n < 0 || n > INT32_MAX || n != std::floor(n))
        throw std::invalid_argument(command() + " takes a whole number from 0 to " + std::to_string(INT32_MAX));
    return int(n);
}

float ScriptLine::Float(size_t i, const char* what) const {
    double v = Number(i, what);
    // Past the float's range the conversion is undefined (and would store an infinity).
    if (std::fabs(v) > double(std::numeric_limits<float>::max()))
        throw std::invalid_argument(std::string(what) + " must be a number a 32-bit float holds, not \"" + words_[i] + "\"");
    return float(v);
}

engine::Vec2 ScriptLine::Point(size_t i) const {
    return engine::Vec2{Float(i, "X"), Float(i + 1, "Y")};
}

int32_t ScriptLine::Int32(size_t i) const {
    const std::string& s = words_[i];
    int64_t v = 0;
    // Parsed as 64 bits without going through double: 3000000000 is read and then refused by the
    // range test, and "1e3" fails for its leftover text.
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || p != s.data() + s.size() || v < INT32_MIN || v > INT32_MAX)
        throw std::invalid_argument("value must be a 32-bit integer, not \"" + s + "\"");
    return int32_t(v);
}

}  // namespace app
