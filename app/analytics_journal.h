#pragma once
// The analytics SDK behind the game's calls: every notification becomes one JSON object
// (name, level, UTC time, session id) handed to a sink — appended as a line to
// "analytics.jsonl" in the state directory on the desktop, kept in a bounded queue in the
// browser's storage in the page. Nothing goes over the network. The ready listener is
// called from the first Dispatch after the sink has opened, so the game sees it a frame
// after initialising, as it would see a real SDK's.
#include <cstdint>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/json_value.h"

#include "app/options.h"
#include "game/levels/AnalyticsSdk.h"

namespace app {

// Where the journal's objects go.
class AnalyticsSink {
public:
    virtual ~AnalyticsSink() = default;
    // False when the sink cannot take anything (then the journal only keeps its events).
    virtual bool Open() = 0;
    virtual void Append(const JsonValue& event) = 0;
};

inline constexpr const char* kAnalyticsFileName = "analytics.jsonl";
// One line per object, each written with a single append. A line cut short by a crash is
// removed when the file is next opened, so it never stands in front of later lines.
std::unique_ptr<AnalyticsSink> MakeFileAnalyticsSink(std::string path);
// Where the complete lines of a journal of `size` bytes end: just past its last newline, 0
// when it has none, -1 when a read fails. Reads backwards in blocks through `read` (like
// pread: the bytes read at an offset, or -1), so a long torn line costs a few reads.
int64_t CompleteLinesEnd(int64_t size, const std::function<int64_t(char* into, size_t count, int64_t at)>& read);
#ifdef __EMSCRIPTEN__
// The newest `limit` objects, as a JSON array in one localStorage entry.
std::unique_ptr<AnalyticsSink> MakeBrowserAnalyticsSink(std::string key, size_t limit);
#endif

class AnalyticsJournal : public AnalyticsSdk {
public:
    explicit AnalyticsJournal(std::unique_ptr<AnalyticsSink> sink);

    void AddReadyListener(ReadyListener listener) override;
    void Initialize() override;
    void NotifyLevelStarted(int64_t level) override;
    void NotifyLevelCompleted(int64_t level) override;
    void Dispatch() override;

    // The notifications since the last call, as the driver's dump shows them:
    // [{"event": "start"|"complete", "level": N}, ...].
    JsonValue TakeEvents();
    const std::string& SessionId() const { return session_; }

private:
    void Record(const char* name, int64_t level);

    std::unique_ptr<AnalyticsSink> sink_;
    bool open_ = false;
    bool readyDue_ = false;
    std::vector<ReadyListener> listeners_;
    JsonValue taken_ = JsonValue::Array();
    std::string session_;
};

// The journal a launch installs, on the sink of this platform (`persistent`), or keeping its
// events in memory only (a launch over a memory store: tests and tools leave no file behind).
std::shared_ptr<AnalyticsJournal> MakeAnalytics(const Options& options, bool persistent);
// The journal installed last; null when none is.
AnalyticsJournal* CurrentAnalytics();

}  // namespace app
