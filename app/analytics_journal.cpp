/*
 * Keeps level notifications as events, in memory for TakeEvents and, once Initialize has opened a
 * sink, in that sink with a time and the session id. Initialize only marks the ready call as due;
 * the next Dispatch makes it. MakeAnalytics chooses the sink and leaves a weak reference through
 * which CurrentAnalytics finds the journal.
 */
#include "app/analytics_journal.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <random>

#include "engine/core/log.h"
#include "engine/prefs/prefs.h"

namespace app {
namespace {

// "2026-12-25T02:40:07.123Z".
std::string UtcNow() {
    using namespace std::chrono;
    // Read once, so the seconds and the milliseconds come from the same instant.
    const auto now = system_clock::now();
    const std::time_t t = system_clock::to_time_t(now);
    std::tm utc{};
    gmtime_r(&t, &utc);
    const int ms = int(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900, utc.tm_mon + 1,
                  utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, ms);
    return text;
}

std::string NewSessionId() {
    std::random_device rd;
    char text[17];
    // Zero padding keeps the id at 16 digits, which with the terminator fill the buffer: 0x1f
    // prints as 0000001f.
    std::snprintf(text, sizeof text, "%08x%08x", rd(), rd());
    return text;
}

}  // namespace

AnalyticsJournal::AnalyticsJournal(std::unique_ptr<AnalyticsSink> sink) : sink_(std::move(sink)), session_(NewSessionId()) {}

void AnalyticsJournal::AddReadyListener(ReadyListener listener) {
    if (listener) listeners_.push_back(std::move(listener));
}

void AnalyticsJournal::Initialize() {
    open_ = sink_ && sink_->Open();
    if (sink_ && !open_) engine::LogWarning("analytics: the journal cannot be written; events are not kept");
    // Set even when the sink failed to open, so listeners are still called.
    readyDue_ = true;
}

void AnalyticsJournal::Dispatch() {
    if (!readyDue_) return;
    readyDue_ = false;
    // Moved out before the calls, so a listener that adds another does not disturb this loop; the
    // new one waits for another Initialize and Dispatch.
    std::vector<ReadyListener> listeners = std::move(listeners_);
    listeners_.clear();
    for (ReadyListener& l : listeners) l();
}

void AnalyticsJournal::NotifyLevelStarted(int64_t level) { Record("start", level); }
void AnalyticsJournal::NotifyLevelCompleted(int64_t level) { Record("complete", level); }

void AnalyticsJournal::Record(const char* name, int64_t level) {
    taken_.push_back({{"event", name}, {"level", level}});
    // Sent before the SDK is ready, a notification is kept all the same: the sink opened in
    // Initialize, and only the listener waits for the next frame.
    if (open_) sink_->Append({{"name", name}, {"level", level}, {"time", UtcNow()}, {"session", session_}});
}

JsonValue AnalyticsJournal::TakeEvents() {
    JsonValue out = std::move(taken_);
    // A fresh array, since taken_ was moved from and Record pushes onto it.
    taken_ = JsonValue::Array();
    return out;
}

// ---- Installed journal ---------------------------------------------------------------------------
namespace {
std::weak_ptr<AnalyticsJournal>& Current() {
    static std::weak_ptr<AnalyticsJournal> current;
    return current;
}
}  // namespace

std::shared_ptr<AnalyticsJournal> MakeAnalytics(const Options& options, bool persistent) {
    std::unique_ptr<AnalyticsSink> sink;
#ifdef __EMSCRIPTEN__
    (void)options;
    if (persistent) sink = MakeBrowserAnalyticsSink("voltmerge.analytics", 500);
#else
    if (persistent) {
        sink = MakeFileAnalyticsSink(options.StateDir() + "/" + kAnalyticsFileName);
    }
#endif
    auto journal = std::make_shared<AnalyticsJournal>(std::move(sink));
    Current() = journal;
    return journal;
}

// The temporary shared pointer ends here, so the result is valid only while another owner keeps
// the journal alive.
AnalyticsJournal* CurrentAnalytics() { return Current().lock().get(); }

}  // namespace app
