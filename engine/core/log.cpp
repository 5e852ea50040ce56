#include "engine/core/log.h"

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <string>
#include <utility>

namespace engine {
namespace {
// Never destroyed: a capture that lives in a static of its own (a program's log tail) is
// destroyed at exit in no fixed order with this list, and must still find it.
std::vector<LogCapture*>& Sinks() {
    static auto* sinks = new std::vector<LogCapture*>;
    return *sinks;
}
bool g_echo = true;
// Lines may come from other threads (the desktop's sound card opens on one of its own).
std::mutex g_writing;
}  // namespace

void WriteLog(std::string_view line) {
    std::lock_guard lock(g_writing);
    if (g_echo) std::fprintf(stderr, "%.*s\n", int(line.size()), line.data());
    for (LogCapture* s : Sinks()) {
        if (s->keepLast_ == 0) continue;
        if (s->lines_.size() >= s->keepLast_) s->lines_.erase(s->lines_.begin());
        s->lines_.emplace_back(line);
    }
}

void Log(std::string_view line) { WriteLog(line); }
void LogWarning(std::string_view line) { WriteLog(std::string("warning: ").append(line)); }
void LogError(std::string_view line) { WriteLog(std::string("error: ").append(line)); }
void SetLogEcho(bool on) { g_echo = on; }

LogCapture::LogCapture(size_t keepLast) : keepLast_(keepLast) { Sinks().push_back(this); }
LogCapture::~LogCapture() { std::erase(Sinks(), this); }
std::vector<std::string> LogCapture::Take() { return std::exchange(lines_, {}); }
bool LogCapture::Contains(std::string_view text) const {
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](const std::string& l) { return l.find(text) != std::string::npos; });
}

}  // namespace engine
