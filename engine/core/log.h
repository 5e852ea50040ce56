#pragma once
// The engine's log. Lines go to stderr (unless muted) and to every attached sink,
// which is how tests and the driver read what the game logged.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

void Log(std::string_view line);
void LogWarning(std::string_view line);
void LogError(std::string_view line);

// A sink that keeps every line written while it exists (or only the newest `keepLast`, for
// a long-running game that reports its recent log).
class LogCapture {
public:
    explicit LogCapture(size_t keepLast = SIZE_MAX);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    const std::vector<std::string>& Lines() const { return lines_; }
    std::vector<std::string> Take();
    bool Contains(std::string_view text) const;

private:
    friend void WriteLog(std::string_view);
    std::vector<std::string> lines_;
    size_t keepLast_;
};

// stderr echo is on by default; tests and the driver may turn it off.
void SetLogEcho(bool on);

}  // namespace engine
