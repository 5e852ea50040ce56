#pragma once
// The one way game code reaches the preference store. The app opens a store and hands it
// over with GameStore::Use(&store); every game class then reads and writes keys through
// these static functions, so they all see the same store.
//
// Using the facade before a store is in use is a programming error: it throws
// std::logic_error rather than silently keeping progress nowhere.
#include <cstdint>
#include <string_view>

namespace engine {
class PrefStore;
}

class GameStore {
public:
    // The store in use (nullptr to let go of it, e.g. before the store is destroyed).
    static void Use(engine::PrefStore* store);
    static engine::PrefStore* InUse();

    static int32_t ReadInt(std::string_view key, int32_t defaultValue = 0);
    static float ReadFloat(std::string_view key, float defaultValue = 0.0f);
    static void WriteInt(std::string_view key, int32_t value);
    static void WriteFloat(std::string_view key, float value);
    static bool Has(std::string_view key);
    static void EraseAll();
    // False when the store could not be made durable (it stays in memory and is retried).
    static bool Save();
};
