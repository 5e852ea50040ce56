#pragma once
// The preference store: the game's only persistent state, a map from case-sensitive string
// keys to 32-bit ints and 32-bit floats.
//
// Reads and writes work on an in-memory map and see each other at once. Nothing reaches
// storage until Save(), which replaces the stored contents as one atomic step; a process
// that dies between saves comes back with the last save, never with half of one. Where the
// contents are kept is up to a PrefBackend chosen by the platform: a SQLite file on the
// desktop, the browser's storage on the web, memory in tests.
//
// This is the one header the game includes; it pulls in no storage library.
#include "engine/core/bits.h"
#include <bit>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// ---- Values --------------------------------------------------------------------------

// One stored value: an int32 or a float, kept as its exact 32 bits so that -0.0f,
// denormals and NaN payloads survive every backend unchanged.
class PrefValue {
public:
    enum class Type : uint8_t { Int, Float };

    static PrefValue Int(int32_t v) { return PrefValue(Type::Int, engine::BitCast<uint32_t>(v)); }
    static PrefValue Float(float v) { return PrefValue(Type::Float, engine::BitCast<uint32_t>(v)); }
    static PrefValue FromBits(Type type, uint32_t bits) { return PrefValue(type, bits); }

    Type type() const { return type_; }
    bool IsInt() const { return type_ == Type::Int; }
    bool IsFloat() const { return type_ == Type::Float; }
    int32_t AsInt() const { return engine::BitCast<int32_t>(bits_); }      // meaningful when IsInt()
    float AsFloat() const { return engine::BitCast<float>(bits_); }        // meaningful when IsFloat()
    uint32_t bits() const { return bits_; }

    // Same type and same bits: 0.0f and -0.0f differ, a NaN equals itself.
    friend bool operator==(const PrefValue&, const PrefValue&) = default;

private:
    PrefValue(Type type, uint32_t bits) : type_(type), bits_(bits) {}
    Type type_ = Type::Int;
    uint32_t bits_ = 0;
};

// Every key with its value, in key order (so listings and dumps are stable).
using PrefMap = std::map<std::string, PrefValue, std::less<>>;

// Keys are any valid UTF-8 text without NUL characters (the game's own keys are ASCII).
// Anything else could not pass through every backend unchanged.
bool IsValidPrefKey(std::string_view key);

// ---- Backends ------------------------------------------------------------------------

// Where saved contents live. Load() is called when a store opens; Store() at each save,
// with the complete contents, and must replace what was stored as a whole or not at all.
// A backend never throws: a store it cannot read loads as empty (after keeping the old
// data safe and logging why), and a save it cannot make returns false.
class PrefBackend {
public:
    virtual ~PrefBackend() = default;
    virtual PrefMap Load() = 0;
    virtual bool Store(const PrefMap& contents) = 0;
};

// Text form of a value, for backends that keep strings (the browser's storage):
// "i:<decimal>" for ints and "f:<8 hex digits of the float's bits>" for floats.
// DecodePrefValue returns nullopt for text not of that form (so damaged entries are seen).
std::string EncodePrefValue(const PrefValue& value);
std::optional<PrefValue> DecodePrefValue(std::string_view text);

// Tests: keeps the "persisted" contents in memory. Share one instance between two stores
// to simulate a relaunch: the second store sees what the first saved, not what it only set.
class MemoryPrefBackend : public PrefBackend {
public:
    PrefMap Load() override;
    bool Store(const PrefMap& contents) override;

    const PrefMap& persisted() const { return persisted_; }
    int storeCount() const { return storeCount_; }  // successful stores
    // While set, every Store() fails and leaves the persisted contents as they were
    // (a full disk, a storage quota).
    void SetFailStores(bool fail) { failStores_ = fail; }

private:
    PrefMap persisted_;
    int storeCount_ = 0;
    bool failStores_ = false;
};

// Desktop: the file "prefs.sqlite" in `dataDir` (created if missing). The file is opened
// at each Load(). One whose content is shown to be damaged (not a database, corrupt pages,
// another program's schema, a damaged entry) is renamed to "prefs.sqlite.corrupt-<UTC
// time>" with one warning and the game starts fresh; it is never written over. On any
// other trouble (it cannot be moved aside, another process holds it locked for longer than
// `busyTimeoutMs`, an I/O error that a second try does not get past, it will not open) the
// file is left untouched and this launch keeps its preferences in memory, with one
// warning. Each Save() then tries the file again and writes it only if it holds no save
// (a save this launch did not read is never replaced); otherwise Save() returns false.
// Not available in the browser build.
std::shared_ptr<PrefBackend> MakeSqlitePrefBackend(std::string dataDir, int busyTimeoutMs = 2000);
inline constexpr const char* kSqlitePrefFileName = "prefs.sqlite";

#ifdef __EMSCRIPTEN__
// Browser: the page's localStorage, each key under `keyPrefix`, values in the text form above.
std::shared_ptr<PrefBackend> MakeBrowserPrefBackend(std::string keyPrefix);
// One localStorage entry read or written (other stores of the page, such as its analytics
// queue). A read of a missing entry, or one the page may not read, is nullopt.
std::optional<std::string> BrowserStorageGet(const std::string& name);
bool BrowserStorageSet(const std::string& name, const std::string& value);
#endif

// The user's directories, each as the XDG conventions place it: what the player keeps
// (Data: $XDG_DATA_HOME, else ~/.local/share), what can be made again (Cache:
// $XDG_CACHE_HOME, else ~/.cache) and what the program logs (State: $XDG_STATE_HOME, else
// ~/.local/state), each with "voltmerge" under it. A variable that is not an absolute path
// is ignored. Creates the folder if missing; if it cannot be created the path is still
// returned and whatever opens a file there reports the failure.
// Throws std::runtime_error when neither the variable nor HOME (nor the user database)
// names a place.
enum class UserDir { Data, Cache, State };
std::string DefaultUserDir(UserDir kind);
std::string DefaultDataDir();  // DefaultUserDir(UserDir::Data)

// ---- The store -----------------------------------------------------------------------

class PrefStore {
public:
    // Opens the store: loads the backend's saved contents. Throws std::invalid_argument
    // for a null backend.
    explicit PrefStore(std::shared_ptr<PrefBackend> backend);
    // Does not save: contents set since the last Save() are dropped, as in a crash.
    // Quitting saves explicitly.
    ~PrefStore() = default;
    PrefStore(const PrefStore&) = delete;
    PrefStore& operator=(const PrefStore&) = delete;

    // Reads. A key of the other type reads as the default (GetInt of a float key gives
    // `def`, and the other way round); so does an absent or invalid key.
    int32_t GetInt(std::string_view key, int32_t def = 0) const;
    float GetFloat(std::string_view key, float def = 0.0f) const;
    bool HasKey(std::string_view key) const;  // of either type

    // Writes, visible to reads at once. A key holds one type at a time: setting the other
    // type replaces it. Throws std::invalid_argument for a key IsValidPrefKey rejects.
    void SetInt(std::string_view key, int32_t value);
    void SetFloat(std::string_view key, float value);
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Makes the current contents durable, replacing the saved ones as one step. Returns
    // false when the backend could not store them; they stay in memory and the next Save()
    // tries again.
    bool Save();

    // Every key with its type and value, in key order.
    const PrefMap& All() const { return values_; }
    // Changes at every write and deletion, to a number no store of this process has shown
    // before: a reader that keeps a value it decoded from some keys knows it is still good
    // while the number stands (even if another store later opens at the same address).
    uint64_t Changes() const { return changes_; }
    PrefBackend& backend() { return *backend_; }

private:
    const PrefValue* Find(std::string_view key) const;
    void Set(std::string_view key, PrefValue value);

    std::shared_ptr<PrefBackend> backend_;
    PrefMap values_;
    static uint64_t NextChange();
    uint64_t changes_ = NextChange();
};

}  // namespace engine
