// The page's analytics sink: the newest events as a JSON array in one localStorage entry,
// so the queue stays bounded however long the page is played.
#ifdef __EMSCRIPTEN__
#include <optional>
#include <string>
#include <vector>

#include "app/analytics_journal.h"
#include "engine/prefs/prefs.h"

namespace app {
namespace {

class BrowserAnalyticsSink : public AnalyticsSink {
public:
    BrowserAnalyticsSink(std::string key, size_t limit) : key_(std::move(key)), limit_(limit) {}

    bool Open() override {
        queue_.clear();
        // A damaged entry starts a new queue: the events are ours, nothing else reads them.
        if (std::optional<std::string> text = engine::BrowserStorageGet(key_))
            if (!SplitJsonArray(*text, queue_)) queue_.clear();
        return true;
    }

    void Append(const JsonValue& event) override {
        queue_.push_back(event.Dump());
        if (queue_.size() > limit_) queue_.erase(queue_.begin(), queue_.end() - std::ptrdiff_t(limit_));
        std::string text = "[";
        for (const std::string& item : queue_) {
            if (text.size() > 1) text += ',';
            text += item;
        }
        text += ']';
        engine::BrowserStorageSet(key_, text);
    }

private:
    std::string key_;
    size_t limit_;
    std::vector<std::string> queue_;  // each event's JSON text
};

}  // namespace

std::unique_ptr<AnalyticsSink> MakeBrowserAnalyticsSink(std::string key, size_t limit) {
    return std::make_unique<BrowserAnalyticsSink>(std::move(key), limit);
}

}  // namespace app
#endif
