// The browser's preference backend: the whole store as one localStorage entry, so a save
// replaces the saved contents in one step (a page closed mid-save keeps the previous one).
// Entry format, one line a key: <byte length of key>:<key><value text>\n, the value text
// as EncodePrefValue writes it. A damaged entry is kept under a second name and the game
// starts fresh, as the desktop store does with a damaged file.
#include <emscripten.h>

#include <charconv>
#include <cstdlib>
#include <string>

#include "engine/core/log.h"
#include "engine/prefs/prefs.h"

namespace engine {
namespace {

EM_JS(char*, vm_storage_get, (const char* name), {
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

EM_JS(int, vm_storage_set, (const char* name, const char* value), {
    try {
        window.localStorage.setItem(UTF8ToString(name), UTF8ToString(value));
        return 1;
    } catch (e) {
        return 0;
    }
});

bool Parse(const std::string& text, PrefMap& out) {
    size_t pos = 0;
    while (pos < text.size()) {
        size_t colon = text.find(':', pos);
        if (colon == std::string::npos) return false;
        size_t len = 0;
        auto [p, ec] = std::from_chars(text.data() + pos, text.data() + colon, len);
        if (ec != std::errc() || p != text.data() + colon || colon + 1 + len > text.size()) return false;
        std::string key = text.substr(colon + 1, len);
        size_t end = text.find('\n', colon + 1 + len);
        if (end == std::string::npos) return false;
        auto value = DecodePrefValue(std::string_view(text).substr(colon + 1 + len, end - colon - 1 - len));
        if (!value || !IsValidPrefKey(key)) return false;
        out.insert_or_assign(std::move(key), *value);
        pos = end + 1;
    }
    return true;
}

class BrowserPrefBackend : public PrefBackend {
public:
    explicit BrowserPrefBackend(std::string prefix) : name_(prefix + "prefs") {}

    PrefMap Load() override {
        PrefMap map;
        char* raw = vm_storage_get(name_.c_str());
        if (!raw) return map;
        std::string text(raw);
        std::free(raw);
        if (!Parse(text, map)) {
            std::string aside = name_ + ".corrupt";
            vm_storage_set(aside.c_str(), text.c_str());
            LogWarning("prefs: browser storage entry " + name_ + " cannot be read as a preference store; kept as " +
                       aside + ", starting fresh");
            map.clear();
        }
        return map;
    }

    bool Store(const PrefMap& contents) override {
        std::string text;
        for (const auto& [key, value] : contents) {
            text += std::to_string(key.size());
            text += ':';
            text += key;
            text += EncodePrefValue(value);
            text += '\n';
        }
        return vm_storage_set(name_.c_str(), text.c_str()) == 1;
    }

private:
    std::string name_;
};

}  // namespace

std::optional<std::string> BrowserStorageGet(const std::string& name) {
    char* raw = vm_storage_get(name.c_str());
    if (!raw) return std::nullopt;
    std::string text(raw);
    std::free(raw);
    return text;
}

bool BrowserStorageSet(const std::string& name, const std::string& value) {
    return vm_storage_set(name.c_str(), value.c_str()) == 1;
}

std::shared_ptr<PrefBackend> MakeBrowserPrefBackend(std::string keyPrefix) {
    return std::make_shared<BrowserPrefBackend>(std::move(keyPrefix));
}

}  // namespace engine
