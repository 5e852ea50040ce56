/*
 * Forwards key reads, writes, erasure and saving to a borrowed engine::PrefStore through a pointer
 * of its own, separate from the one in GameStore.cpp, so GameStore::Use does not set it and
 * PlayerPrefs::Use must run before a key is touched here.
 */
#include "game/economy/PlayerPrefs.h"

#include <stdexcept>

#include "engine/core/process_state.h"
#include "engine/prefs/prefs.h"

namespace {
engine::PrefStore* g_store = nullptr;

engine::PrefStore& Current() {
    if (!g_store)
        throw std::logic_error("no preference store in use: the app must call PlayerPrefs::Use first");
    return *g_store;
}

// A fresh process uses no store until the app hands one over.
const bool kProcessReset = engine::OnProcessReset([] {
    g_store = nullptr;
});
}  // namespace

void PlayerPrefs::Use(engine::PrefStore* store) {
    g_store = store;
}
engine::PrefStore* PlayerPrefs::Store() {
    return g_store;
}

int32_t PlayerPrefs::GetInt(std::string_view key, int32_t defaultValue) {
    return Current().GetInt(key, defaultValue);
}
float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    return Current().GetFloat(key, defaultValue);
}
void PlayerPrefs::SetInt(std::string_view key, int32_t value) {
    Current().SetInt(key, value);
}
void PlayerPrefs::SetFloat(std::string_view key, float value) {
    Current().SetFloat(key, value);
}
bool PlayerPrefs::HasKey(std::string_view key) {
    return Current().HasKey(key);
}
void PlayerPrefs::DeleteAll() {
    Current().DeleteAll();
}
// None of the setters above calls this, so a caller that wants a save at a given moment has to ask
// for it.
bool PlayerPrefs::Save() {
    return Current().Save();
}
