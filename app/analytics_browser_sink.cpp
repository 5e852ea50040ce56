// The page's analytics sink: the newest events as a JSON array in one localStorage entry,
// so the queue stays bounded however long the page is played.
#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <cstdlib>
#include <string>

#include "app/analytics_journal.h"

namespace app {
namespace {

EM_JS(char*, vm_analytics_get, (const char* name), {
    try {
        var v = window.localStorage.getItem(UTF8ToString(name));
        if (v === null) return 0;
        var n = lengthBytesUTF8(v) + 1;
        var p = _malloc(n);
        stringToUTF8(v, p, n);
        return p;
    } catch (e) {
        return 0;
    }
});

EM_JS(int, vm_analytics_set, (const char* name, const char* value), {
    try {
        window.localStorage.setItem(UTF8ToString(name), UTF8ToString(value));
        return 1;
    } catch (e) {
        return 0;
    }
});

class BrowserAnalyticsSink : public AnalyticsSink {
public:
    BrowserAnalyticsSink(std::string key, size_t limit) : key_(std::move(key)), limit_(limit) {}

    bool Open() override {
        queue_ = nlohmann::json::array();
        if (char* text = vm_analytics_get(key_.c_str())) {
            // A damaged entry starts a new queue: the events are ours, nothing else reads them.
            nlohmann::json stored = nlohmann::json::parse(text, nullptr, false);
            std::free(text);
            if (stored.is_array()) queue_ = std::move(stored);
        }
        return true;
    }

    void Append(const nlohmann::json& event) override {
        queue_.push_back(event);
        while (queue_.size() > limit_) queue_.erase(queue_.begin());
        vm_analytics_set(key_.c_str(), queue_.dump().c_str());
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
