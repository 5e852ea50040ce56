/*
 * Forwards key reads, writes, erasure and saving to the one engine::PrefStore last given to Use,
 * going through Current so that a call made with no store set throws instead of following a null
 * pointer.
 */
#include "game/economy/GameStore.h"

#include <stdexcept>

#include "engine/core/process_state.h"
#include "engine/prefs/prefs.h"

namespace {
engine::PrefStore* g_store = nullptr;

engine::PrefStore& Current() {
    if (!g_store)
        throw std::logic_error("no preference store in use: the app must call GameStore::Use first");
    return *g_store;
}

// A fresh process uses no store until the app hands one over.
const bool kProcessReset = engine::OnProcessReset([] {
    g_store = nullptr;
});
}  // namespace

// Only the pointer is kept: the caller still owns the store and must keep it alive until another
// store or null replaces it.
void GameStore::Use(engine::PrefStore* store) {
    g_store = store;
}
// Skips Current, so asking with no store set gives null rather than an exception;
// MoneyService::StoredMoney tests for that.
engine::PrefStore* GameStore::InUse() {
    return g_store;
}

int32_t GameStore::ReadInt(std::string_view key, int32_t defaultValue) {
    return Current().GetInt(key, defaultValue);
}
float GameStore::ReadFloat(std::string_view key, float defaultValue) {
    return Current().GetFloat(key, defaultValue);
}
void GameStore::WriteInt(std::string_view key, int32_t value) {
    Current().SetInt(key, value);
}
void GameStore::WriteFloat(std::string_view key, float value) {
    Current().SetFloat(key, value);
}
bool GameStore::Has(std::string_view key) {
    return Current().HasKey(key);
}
void GameStore::EraseAll() {
    Current().DeleteAll();
}
bool GameStore::Save() {
    return Current().Save();
}
