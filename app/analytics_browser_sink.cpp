// The page's analytics sink: the newest events as a JSON array in one localStorage entry,
// so the queue stays bounded however long the page is played.
#ifdef __EMSCRIPTEN__
#include <optional>
#include <string>

#include "app/analytics_journal.h"
#include "engine/prefs/prefs.h"

namespace app {
namespace {

class BrowserAnalyticsSink : public AnalyticsSink {
public:
    BrowserAnalyticsSink(std::string key, size_t limit) : key_(std::move(key)), limit_(limit) {}

    bool Open() override {
        queue_ = nlohmann::json::array();
        if (std::optional<std::string> text = engine::BrowserStorageGet(key_)) {
            // A damaged entry starts a new queue: the events are ours, nothing else reads them.
            nlohmann::json stored = nlohmann::json::parse(*text, nullptr, false);
            if (stored.is_array()) queue_ = std::move(stored);
        }
        return true;
    }

    void Append(const nlohmann::json& event) override {
        queue_.push_back(event);
        while (queue_.size() > limit_) queue_.erase(queue_.begin());
        engine::BrowserStorageSet(key_, queue_.dump());
    }

private:
    std::string key_;
    size_t limit_;
    nlohmann::json queue_;
};

}  // namespace

std::unique_ptr<AnalyticsSink> MakeBrowserAnalyticsSink(std::string key, size_t limit) {
    return std::make_unique<BrowserAnalyticsSink>(std::move(key), limit);
}

}  // namespace app
#endif
