/*
 * Exercises a preference store first over an in-memory backend, then over a real SQLite file,
 * along with the text encoding of single values and the choice of data directory. A store reads
 * its backend when it is constructed, keeps later changes in memory, and makes them durable only
 * through Save(). The tests therefore imitate a relaunch by dropping a store and building another
 * over the same backend or directory. Tests that touch the disk work inside their own TempDir, and
 * damage is made there by raw byte writes or by SQL on a separate connection. Captured log lines
 * show how many warnings a launch produced, while a fault-injecting SQLite VFS makes reads fail
 * and adds up the time spent waiting for locks.
 */
#include "engine/core/bits.h"
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "testing/alloc_count.h"
#include "engine/core/log.h"
#include "engine/prefs/backends/sqlite_memory.h"
#include "engine/prefs/prefs.h"
#include "engine/faulty_sqlite_vfs.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// A fresh directory per test, removed afterwards (tests run in parallel processes).
struct TempDir {
    fs::path path;
    TempDir() {
        std::string tmpl = (fs::temp_directory_path() / "voltmerge-prefs-XXXXXX").string();
        // mkdtemp writes the final name over the X's in place, which is why the template lives in
        // a mutable std::string and not in a literal.
        path = mkdtemp(tmpl.data());
    }
    ~TempDir() {
        // The error_code overload keeps the cleanup from throwing out of a destructor, which would
        // end the process while a failing test unwinds.
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    std::string str() const { return path.string(); }
    fs::path file() const { return path / kSqlitePrefFileName; }
};

// Returns the whole file unconverted, so two results can be compared byte for byte. A file that
// cannot be opened gives an empty string.
std::string ReadBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Replaces whatever the file held. The stream closes when the function returns, so the bytes have
// left its buffer before a store opens the path.
void WriteBytes(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Collects the files a store has moved out of the way, recognised by name prefix. A rollback
// journal moved along with its database is left out, so the count equals the number of damaged
// stores. Directory iteration has no defined order, so callers with more than one result must
// sort.
std::vector<fs::path> AsideFiles(const fs::path& dir) {
    std::vector<fs::path> found;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().starts_with("prefs.sqlite.corrupt-") &&
            !e.path().string().ends_with("-journal"))
            found.push_back(e.path());
    return found;
}

// Filters the captured log by its "warning: " prefix, so lines of other levels do not disturb the
// exact counts the tests insist on.
std::vector<std::string> Warnings(const LogCapture& log) {
    std::vector<std::string> w;
    for (const auto& l : log.Lines())
        if (l.starts_with("warning: ")) w.push_back(l);
    return w;
}

// Runs SQL on the file through a connection of its own (another program, as far as the
// store can tell).
void Sql(const fs::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* err = nullptr;
    int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err);
    // The message is copied before sqlite3_free releases it, and the connection is closed before
    // the assertion. A failing ASSERT returns from this helper at once, and would otherwise leave
    // the connection open on the file. It ends only the helper, not the test that called it.
    std::string msg = err ? err : "";
    sqlite3_free(err);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << msg;
}

// Saves a few keys into a real store file in `dir`.
void SaveSample(const std::string& dir) {
    // Later tests rely on these exact contents: three keys, with MoneyCount1 at 705032704 and
    // MoneyMultiplier at 1.5 as proof that the original save was read back.
    PrefStore store(MakeSqlitePrefBackend(dir));
    store.SetInt("MoneyCount1", 705032704);
    store.SetInt("MoneyCount2", 1);
    store.SetFloat("MoneyMultiplier", 1.5f);
    ASSERT_TRUE(store.Save());
}

uint32_t Bits(float f) { return engine::BitCast<uint32_t>(f); }

}  // namespace

// ---- The store over the memory backend -----------------------------------------------

TEST(PrefStore, ReadsSeeWritesAndKeysHoldOneTypeAtATime) {
    PrefStore store(std::make_shared<MemoryPrefBackend>());
    EXPECT_EQ(store.GetInt("Tutorial"), 0);
    EXPECT_EQ(store.GetInt("Tutorial", 7), 7);
    EXPECT_EQ(store.GetFloat("WalkerSpeedTime"), 0.0f);
    EXPECT_FALSE(store.HasKey("Tutorial"));

    store.SetInt("Tutorial", 1);
    EXPECT_TRUE(store.HasKey("Tutorial"));
    EXPECT_EQ(store.GetInt("Tutorial", 7), 1);
    EXPECT_FALSE(store.HasKey("tutorial")) << "keys are case-sensitive";
    store.SetInt("tutorial", 2);
    EXPECT_EQ(store.GetInt("Tutorial"), 1);

    // Setting the other type replaces the key; a read of the wrong type gives the default.
    store.SetFloat("Tutorial", 2.5f);
    // The key now holds a float, so the integer read returns the caller's default of -3 and does
    // not convert 2.5 to 2.
    EXPECT_EQ(store.GetInt("Tutorial", -3), -3);
    EXPECT_EQ(store.GetFloat("Tutorial"), 2.5f);
    store.SetInt("Tutorial", 4);
    EXPECT_EQ(store.GetFloat("Tutorial", 9.0f), 9.0f);
    EXPECT_EQ(store.GetInt("Tutorial"), 4);
    // "Tutorial" and "tutorial" are the two entries. Changing a key's type three times has not
    // left a second entry behind.
    ASSERT_EQ(store.All().size(), 2u);
    EXPECT_TRUE(store.All().at("Tutorial").IsInt());

    store.DeleteKey("Tutorial");
    // Deleting a key that was never set is allowed and changes nothing.
    store.DeleteKey("NeverSet");
    EXPECT_FALSE(store.HasKey("Tutorial"));
    EXPECT_EQ(store.GetInt("tutorial"), 2);
    store.DeleteAll();
    EXPECT_TRUE(store.All().empty());
}

// The inner scope ends the first store without another Save(). The second store must see 3, not 4,
// so neither the setters nor the destructor may write to the backend.
TEST(PrefStore, RelaunchOverTheSameBackendSeesOnlyWhatWasSaved) {
    auto disk = std::make_shared<MemoryPrefBackend>();
    {
        PrefStore first(disk);
        first.SetInt("LocationLevel", 3);
        ASSERT_TRUE(first.Save());
        first.SetInt("LocationLevel", 4);  // set, never saved: a crash drops it
        first.SetFloat("MoneyMultiplier", 2.0f);
    }
    PrefStore second(disk);
    EXPECT_EQ(second.GetInt("LocationLevel"), 3);
    EXPECT_FALSE(second.HasKey("MoneyMultiplier"));
}

TEST(PrefStore, FailedSaveReportsFalseAndKeepsContentsForTheNextTry) {
    auto disk = std::make_shared<MemoryPrefBackend>();
    PrefStore store(disk);
    store.SetInt("A", 1);
    ASSERT_TRUE(store.Save());
    store.SetInt("A", 2);
    disk->SetFailStores(true);
    EXPECT_FALSE(store.Save());
    // The backend still holds 1 while the store already answers 2. The later successful Save()
    // sends that 2 without the caller setting it again.
    EXPECT_EQ(disk->persisted().at("A").AsInt(), 1);
    EXPECT_EQ(store.GetInt("A"), 2);
    disk->SetFailStores(false);
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(disk->persisted().at("A").AsInt(), 2);
}

TEST(PrefStore, RejectsKeysNoBackendCouldKeepAndANullBackend) {
    PrefStore store(std::make_shared<MemoryPrefBackend>());
    // The first key passes its length of 3 explicitly, because a plain C string would stop at the
    // NUL and become the valid key "a". The others break UTF-8 in different ways: a byte that
    // cannot occur in it, an overlong form, an encoded surrogate, and a two-byte sequence cut
    // after its lead byte.
    for (std::string bad : {std::string("a\0b", 3), std::string("\xff"), std::string("\xc0\xaf"),
                            std::string("\xed\xa0\x80"), std::string("caf\xc3")}) {
        EXPECT_THROW(store.SetInt(bad, 1), std::invalid_argument) << bad;
        EXPECT_THROW(store.SetFloat(bad, 1.0f), std::invalid_argument) << bad;
        EXPECT_FALSE(store.HasKey(bad));
    }
    // A rejected set must throw before it inserts anything, so five bad keys tried with both types
    // leave the store empty.
    EXPECT_TRUE(store.All().empty());
    store.SetInt("Caf\xc3\xa9 \xf0\x9f\x9a\x97", 1);  // UTF-8 is fine
    EXPECT_EQ(store.GetInt("Caf\xc3\xa9 \xf0\x9f\x9a\x97"), 1);
    EXPECT_THROW(PrefStore(nullptr), std::invalid_argument);
}

// ---- Text form (for string-valued storage) -------------------------------------------

TEST(PrefValueText, RoundTripsExactBitsAndRejectsDamagedText) {
    // The values sit at the edges of both types, including negative zero, the smallest denormal,
    // an infinity and a NaN with a payload bit set. The equality check below can hold for the NaN
    // only because PrefValue equality does not follow float ==, under which a NaN differs from
    // itself.
    const PrefValue values[] = {
        PrefValue::Int(0),          PrefValue::Int(INT32_MIN),     PrefValue::Int(INT32_MAX),
        PrefValue::Int(-1),         PrefValue::Float(-0.0f),       PrefValue::Float(FLT_TRUE_MIN),
        PrefValue::Float(1e38f),    PrefValue::Float(-INFINITY),   PrefValue::FromBits(PrefValue::Type::Float, 0x7fc00001),
    };
    for (const PrefValue& v : values) {
        std::string text = EncodePrefValue(v);
        auto back = DecodePrefValue(text);
        ASSERT_TRUE(back) << text;
        EXPECT_EQ(*back, v) << text;
    }
    // A float is written as its bit pattern in eight lowercase hex digits, so 1.0f, whose bits are
    // 0x3f800000, gives "f:3f800000". No decimal rounding is involved. An integer is written in
    // plain decimal.
    EXPECT_EQ(EncodePrefValue(PrefValue::Float(1.0f)), "f:3f800000");
    EXPECT_EQ(EncodePrefValue(PrefValue::Int(-5)), "i:-5");
    // Decoding accepts one spelling per value. Refused here are missing digits, a plus sign,
    // trailing characters, 2147483648 (one above INT32_MAX), seven or nine hex digits where eight
    // are needed, uppercase hex, a sign inside the hex, an unknown tag and a missing colon.
    for (const char* bad : {"", "i:", "i:+1", "i:12x", "i:2147483648", "f:3f80000", "f:3f8000000",
                            "f:3F800000", "f:-3f80000", "x:1", "i1", "f:0000000g"})
        EXPECT_FALSE(DecodePrefValue(bad)) << bad;
}

// ---- The SQLite file -----------------------------------------------------------------

TEST(SqlitePrefs, ValuesAndKeysRoundTripExactly) {
    TempDir dir;
    struct Case {
        std::string key;
        PrefValue value;
    };
    // The keys matter as much as the values. The empty key is legal, the one with quotes and SQL
    // in it must be stored as plain data, and the last two differ only in the case of their ASCII
    // letters, so a case-insensitive key column would merge them.
    const std::vector<Case> cases = {
        {"IntMin", PrefValue::Int(INT32_MIN)},
        {"IntMax", PrefValue::Int(INT32_MAX)},
        {"MinusOne", PrefValue::Int(-1)},
        {"Zero", PrefValue::Int(0)},
        {"NegZero", PrefValue::Float(-0.0f)},
        {"PosZero", PrefValue::Float(0.0f)},
        {"Denormal", PrefValue::Float(FLT_MIN / 2)},
        {"TrueMin", PrefValue::Float(FLT_TRUE_MIN)},
        {"FltMin", PrefValue::Float(FLT_MIN)},
        {"Big", PrefValue::Float(1e38f)},
        {"FltMax", PrefValue::Float(-FLT_MAX)},
        {"Inf", PrefValue::Float(INFINITY)},
        {"Third", PrefValue::Float(1.0f / 3.0f)},
        {"Whole", PrefValue::Float(3.0f)},  // a REAL column would hand this back as an integer
        {"", PrefValue::Int(5)},
        {"it's \"quoted\"'); DROP TABLE prefs; --", PrefValue::Int(6)},
        {"Caf\xc3\xa9", PrefValue::Int(7)},
        {"cAF\xc3\xa9", PrefValue::Int(8)},
    };
    {
        PrefStore store(MakeSqlitePrefBackend(dir.str()));
        for (const auto& c : cases) {
            if (c.value.IsInt()) store.SetInt(c.key, c.value.AsInt());
            else store.SetFloat(c.key, c.value.AsFloat());
        }
        // NaN stays out of the table because the round trip promises only that it is still a NaN,
        // not which bits it has. It accounts for the extra entry in the size check after
        // reopening.
        store.SetFloat("NaN", std::numeric_limits<float>::quiet_NaN());
        ASSERT_TRUE(store.Save());
    }
    PrefStore reopened(MakeSqlitePrefBackend(dir.str()));
    ASSERT_EQ(reopened.All().size(), cases.size() + 1);
    for (const auto& c : cases) {
        ASSERT_TRUE(reopened.HasKey(c.key)) << c.key;
        EXPECT_EQ(reopened.All().at(c.key), c.value) << c.key;
        // Reads again through the typed getters. Floats are compared by bits, since otherwise
        // NegZero would pass even if it came back as positive zero.
        if (c.value.IsInt()) EXPECT_EQ(reopened.GetInt(c.key), c.value.AsInt()) << c.key;
        else EXPECT_EQ(Bits(reopened.GetFloat(c.key)), c.value.bits()) << c.key;
    }
    EXPECT_TRUE(std::isnan(reopened.GetFloat("NaN")));
}

TEST(SqlitePrefs, SaveIsAllOrNothingAndOnlySavedWritesSurvive) {
    TempDir dir;
    {
        PrefStore store(MakeSqlitePrefBackend(dir.str()));
        store.SetInt("Saved", 1);
        store.SetFloat("Multiplier", 1.25f);
        ASSERT_TRUE(store.Save());
        store.SetInt("Saved", 2);
        store.SetInt("Unsaved", 3);
    }  // gone without a save, as in a kill
    {
        PrefStore store(MakeSqlitePrefBackend(dir.str()));
        EXPECT_EQ(store.GetInt("Saved"), 1);
        EXPECT_EQ(store.GetFloat("Multiplier"), 1.25f);
        EXPECT_FALSE(store.HasKey("Unsaved"));

        // A save that fails halfway (after the old rows are gone and some new ones are
        // in) must leave the previous save whole.
        Sql(dir.file(), "CREATE TRIGGER fail_midway BEFORE INSERT ON prefs WHEN NEW.key = 'Poison' "
                        "BEGIN SELECT RAISE(ABORT, 'disk full'); END;");
        // "Aaa" and "Zzz" sort on either side of "Poison", so writing in key order puts one new
        // row in before the failure. RAISE(ABORT) undoes only the failing INSERT and leaves the
        // transaction open, so keeping the old save depends on the whole transaction being rolled
        // back.
        store.SetInt("Aaa", 10);
        store.SetInt("Poison", 11);
        store.SetInt("Zzz", 12);
        LogCapture log;
        EXPECT_FALSE(store.Save());
        ASSERT_EQ(Warnings(log).size(), 1u);
        EXPECT_NE(Warnings(log)[0].find(dir.file().string()), std::string::npos);
        EXPECT_EQ(store.GetInt("Poison"), 11) << "a failed save keeps the contents in memory";
    }
    PrefStore after(MakeSqlitePrefBackend(dir.str()));
    EXPECT_EQ(after.GetInt("Saved"), 1);
    EXPECT_EQ(after.GetFloat("Multiplier"), 1.25f);
    EXPECT_FALSE(after.HasKey("Aaa"));
    // Only "Saved" and "Multiplier" remain: neither the first store's unsaved key nor any row from
    // the aborted save reached the file.
    EXPECT_EQ(after.All().size(), 2u);
}

TEST(SqlitePrefs, DeleteAllIsDurableOnlyOnceSaved) {
    TempDir dir;
    SaveSample(dir.str());
    // One backend serves two stores in turn, so the second shows that a new store reads the file
    // again and does not inherit what the first one deleted in memory.
    auto backend = MakeSqlitePrefBackend(dir.str());
    {
        PrefStore store(backend);
        ASSERT_EQ(store.All().size(), 3u);
        store.DeleteAll();
    }
    {
        PrefStore store(backend);  // the same backend reopened: a relaunch after a kill
        EXPECT_EQ(store.All().size(), 3u);
        // This time the deletion is followed by Save(). One remaining key shows that a save
        // replaces the full contents: merging into the old rows would have left four.
        store.DeleteAll();
        store.SetInt("Tutorial", 0);
        ASSERT_TRUE(store.Save());
    }
    PrefStore store(MakeSqlitePrefBackend(dir.str()));
    ASSERT_EQ(store.All().size(), 1u);
    EXPECT_TRUE(store.HasKey("Tutorial"));
}

TEST(SqlitePrefs, CreatesTheDataDirectoryAndAFileWithItsSchemaMarker) {
    TempDir dir;
    // Neither "a" nor "b" exists yet, so the backend has to create the whole chain of directories,
    // not just the last one.
    std::string nested = (dir.path / "a" / "b").string();
    PrefStore store(MakeSqlitePrefBackend(nested));
    store.SetInt("K", 1);
    ASSERT_TRUE(store.Save());
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((fs::path(nested) / kSqlitePrefFileName).c_str(), &db), SQLITE_OK);
    auto pragma = [&](const char* sql) {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
        sqlite3_step(s);
        int64_t v = sqlite3_column_int64(s, 0);
        sqlite3_finalize(s);
        return v;
    };
    EXPECT_EQ(pragma("PRAGMA application_id"), 0x564D5046);  // "VMPF"
    EXPECT_EQ(pragma("PRAGMA user_version"), 1);
    EXPECT_EQ(pragma("SELECT count(*) FROM prefs"), 1);
    sqlite3_close(db);
}

// Each kind of file that is not a readable store: moved aside, one warning naming both
// paths, the game starts fresh and the fresh store saves and reloads.
TEST(SqlitePrefs, UnreadableFilesAreMovedAsideAndTheStoreStartsFresh) {
    // Each case builds its bad file in an empty directory. The shared checks below then run the
    // same way for every kind of damage.
    struct Case {
        const char* name;
        std::function<void(const TempDir&)> make;
    };
    const std::vector<Case> cases = {
        {"garbage bytes",
         [](const TempDir& d) { WriteBytes(d.file(), std::string(5000, '\x5a') + "not a database"); }},
        {"truncated",
         [](const TempDir& d) {
             PrefStore store(MakeSqlitePrefBackend(d.str()));
             // Two thousand keys make the database span many pages. Cutting it in half then keeps
             // a valid header at the front while pages the database refers to are gone.
             for (int i = 0; i < 2000; ++i) store.SetInt("Generator_" + std::to_string(i) + "_Level", i);
             ASSERT_TRUE(store.Save());
             fs::resize_file(d.file(), fs::file_size(d.file()) / 2);
         }},
        {"header only",
         [](const TempDir& d) {
             SaveSample(d.str());
             // An SQLite header is exactly 100 bytes, so the file still identifies itself as a
             // database but has no complete first page.
             fs::resize_file(d.file(), 100);
         }},
        {"another program's database",
         [](const TempDir& d) { Sql(d.file(), "CREATE TABLE scores (name TEXT, points INTEGER)"); }},
        {"a newer schema version",
         [](const TempDir& d) {
             SaveSample(d.str());
             // A store writes user_version 1, so 2 stands for a format this code does not know.
             // The file is intact, yet it must be moved aside and not overwritten.
             Sql(d.file(), "PRAGMA user_version = 2");
         }},
        {"a damaged entry",
         [](const TempDir& d) {
             SaveSample(d.str());
             Sql(d.file(), "PRAGMA ignore_check_constraints = ON;"
                           "INSERT INTO prefs (key, type, value) VALUES ('Bad', 'text', 1)");
         }},
        {"a directory in its place", [](const TempDir& d) { fs::create_directory(d.file()); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        c.make(dir);
        // The kind and contents are recorded before the store opens, because opening is what moves
        // the file away.
        bool isDir = fs::is_directory(dir.file());
        std::string original = isDir ? "" : ReadBytes(dir.file());

        LogCapture log;
        auto backend = MakeSqlitePrefBackend(dir.str());
        PrefStore store(backend);
        EXPECT_TRUE(store.All().empty());

        auto aside = AsideFiles(dir.path);
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(fs::is_directory(aside[0]), isDir);
        if (!isDir) {
            EXPECT_EQ(ReadBytes(aside[0]), original) << "the old file is kept as it was";
        }
        auto warnings = Warnings(log);
        // The second warning is printed on failure because that is the unexpected one. Indexing it
        // is valid there: the count is then neither one nor, past the empty() test, zero, so at
        // least two exist.
        ASSERT_EQ(warnings.size(), 1u) << (warnings.empty() ? "" : warnings[1]);
        // The trailing space matters. The moved file's name begins with the original name, so
        // searching for the bare path could be satisfied by the new path alone.
        EXPECT_NE(warnings[0].find(dir.file().string() + " "), std::string::npos) << warnings[0];
        EXPECT_NE(warnings[0].find(aside[0].string()), std::string::npos) << warnings[0];

        store.SetInt("Fresh", 1);
        ASSERT_TRUE(store.Save());
        // Opened while the first store is still alive on the same backend, so the fresh save must
        // be readable without closing anything.
        PrefStore reopened(backend);
        EXPECT_EQ(reopened.GetInt("Fresh"), 1);
        EXPECT_EQ(reopened.All().size(), 1u);
        EXPECT_EQ(Warnings(log).size(), 1u) << "the fresh file opens cleanly";
    }
}

// SQLite treats a zero-length file as a new, empty database. Nothing would be preserved by moving
// it aside, and a warning would be a false alarm.
TEST(SqlitePrefs, AnEmptyFileIsAFreshStoreNotADamagedOne) {
    TempDir dir;
    WriteBytes(dir.file(), "");
    LogCapture log;
    PrefStore store(MakeSqlitePrefBackend(dir.str()));
    store.SetInt("K", 1);
    EXPECT_TRUE(store.Save());
    EXPECT_TRUE(AsideFiles(dir.path).empty());
    EXPECT_TRUE(Warnings(log).empty());
}

TEST(SqlitePrefs, TwoDamagedFilesInOneSecondAreKeptUnderDifferentNames) {
    TempDir dir;
    WriteBytes(dir.file(), std::string(600, 'x'));
    { PrefStore store(MakeSqlitePrefBackend(dir.str())); }
    // Clears the path in case the first launch left a new file there. Removing a missing file is
    // not an error, so this works either way.
    fs::remove(dir.file());
    WriteBytes(dir.file(), std::string(700, 'y'));
    { PrefStore store(MakeSqlitePrefBackend(dir.str())); }
    auto aside = AsideFiles(dir.path);
    ASSERT_EQ(aside.size(), 2u);
    // The different sizes identify the two files: if the second move had reused the first name,
    // the 600-byte file would be gone. Sorting makes up for the undefined directory order.
    std::vector<size_t> sizes = {size_t(fs::file_size(aside[0])), size_t(fs::file_size(aside[1]))};
    std::sort(sizes.begin(), sizes.end());
    EXPECT_EQ(sizes, (std::vector<size_t>{600, 700}));
}

// Another process in the middle of a write holds an exclusive lock. Moving the file away
// under it would strand its journal and lose the player's progress, so the file is left
// alone and this launch runs in memory.
TEST(SqlitePrefs, ALockedFileIsLeftUntouchedAndTheGameRunsInMemory) {
    TempDir dir;
    SaveSample(dir.str());
    // Read before the lock is taken, and compared only after the other connection has closed.
    // POSIX file locks belong to the process and are dropped when it closes any descriptor for the
    // file, so reading the bytes in between could release the very lock under test.
    std::string before = ReadBytes(dir.file());

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(dir.file().c_str(), &other), SQLITE_OK);
    // BEGIN EXCLUSIVE takes the lock at once without writing anything, so the file's bytes should
    // not change.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

    auto backend = MakeSqlitePrefBackend(dir.str(), /*busyTimeoutMs=*/50);
    {
        LogCapture log;
        test::FaultySqliteVfs vfs;  // forwards everything; counts the waits for the lock
        PrefStore store(backend);
        EXPECT_TRUE(store.All().empty());
        // The wait must be above zero, which shows the timeout was used, and at most 50,000
        // microseconds, which is the 50 ms passed to the backend. Waiting once for the open and
        // again for a retry would exceed that.
        EXPECT_GT(vfs.sleptMicros, 0);
        EXPECT_LE(vfs.sleptMicros, 50'000) << "a locked store costs one timeout at start, not two";
        auto warnings = Warnings(log);
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find(dir.file().string()), std::string::npos);
        EXPECT_NE(warnings[0].find("locked"), std::string::npos) << warnings[0];
        store.SetInt("MoneyCount1", 1);  // play goes on in memory
        EXPECT_EQ(store.GetInt("MoneyCount1"), 1);
        const long long sleptAtStart = vfs.sleptMicros;
        // The save has to report false even though play continues, since this launch never read
        // the file and must not replace it.
        EXPECT_FALSE(store.Save()) << "nothing was made durable";
        EXPECT_EQ(vfs.sleptMicros, sleptAtStart) << "a save during play does not wait for the lock";
    }
    EXPECT_TRUE(AsideFiles(dir.path).empty());
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_EQ(ReadBytes(dir.file()), before);

    PrefStore relaunched(backend);  // the lock is gone: the player's progress is back
    EXPECT_EQ(relaunched.GetInt("MoneyCount1"), 705032704);
    EXPECT_EQ(relaunched.GetFloat("MoneyMultiplier"), 1.5f);
}

// An error is no proof of damage: a read that fails once is tried again, and a file that
// stays unreadable is left exactly as it is, whatever this launch saves.
TEST(SqlitePrefs, ErrorsThatAreNotDamageNeverCostTheSave) {
    // Reads that fail during the first open only (0), or one read at start, whichever it is
    // (its number): the save is read on the retry and nothing is moved aside.
    for (int failing = 0; failing <= 12; ++failing) {
        SCOPED_TRACE(failing == 0 ? "reads fail during the first open only" : "read " + std::to_string(failing) + " fails");
        TempDir dir;
        SaveSample(dir.str());
        test::FaultySqliteVfs vfs;
        // Run 0 makes every read fail until the first connection closes. Runs 1 to 12 fail a
        // single read by its number, which moves the fault through the successive steps of opening
        // and loading.
        vfs.failReadsUntilClose = failing == 0;
        vfs.failReadNumber = failing;
        LogCapture log;
        PrefStore store(MakeSqlitePrefBackend(dir.str()));
        EXPECT_EQ(store.GetInt("MoneyCount1"), 705032704);
        EXPECT_EQ(store.GetFloat("MoneyMultiplier"), 1.5f);
        EXPECT_TRUE(AsideFiles(dir.path).empty()) << ::testing::PrintToString(Warnings(log));
        // A fault cured by the retry stays silent: a warning here would report a problem that cost
        // the player nothing.
        EXPECT_TRUE(Warnings(log).empty());
    }
    {
        SCOPED_TRACE("reads keep failing");
        TempDir dir;
        SaveSample(dir.str());
        const std::string before = ReadBytes(dir.file());
        test::FaultySqliteVfs vfs;  // outlives the backend and its connections
        auto backend = MakeSqlitePrefBackend(dir.str());
        {
            // Switched on only after the sample was written and its bytes recorded, so the
            // failures affect this launch's reads alone.
            vfs.failReads = true;
            LogCapture log;
            PrefStore store(backend);
            EXPECT_TRUE(store.All().empty());
            auto warnings = Warnings(log);
            ASSERT_EQ(warnings.size(), 1u);
            EXPECT_NE(warnings[0].find(dir.file().string()), std::string::npos) << warnings[0];
            EXPECT_NE(warnings[0].find("left untouched"), std::string::npos) << warnings[0];
            store.SetInt("MoneyCount1", 3);  // play goes on in memory
            EXPECT_FALSE(store.Save());
            vfs.failReads = false;  // the disk recovers during the launch...
            EXPECT_FALSE(store.Save()) << "...but the save this launch never read is not replaced";
            EXPECT_FALSE(store.Save());
            // The first warning comes from the start. The save that fails while reads are still
            // broken adds none, the first one after recovery adds the second, and the repeat after
            // that stays quiet, so a game that saves regularly does not fill its log.
            EXPECT_EQ(Warnings(log).size(), 2u) << "one more warning, when the file reads again";
        }
        EXPECT_TRUE(AsideFiles(dir.path).empty());
        EXPECT_EQ(ReadBytes(dir.file()), before);
        EXPECT_EQ(PrefStore(backend).GetInt("MoneyCount1"), 705032704) << "the next launch has it back";
    }
}

// A store that could not be reached at start holds nothing to lose, so a later save that
// can reach it writes it.
TEST(SqlitePrefs, AStoreThatCouldNotBeReachedIsTriedAgainAtEachSave) {
    TempDir dir;
    // A regular file stands where a parent directory is needed, so creating the data directory
    // below it fails until the file is removed.
    const fs::path blocker = dir.path / "data";
    WriteBytes(blocker, "a file where the data directory should be");
    auto backend = MakeSqlitePrefBackend((blocker / "voltmerge").string());
    LogCapture log;
    PrefStore store(backend);
    EXPECT_EQ(Warnings(log).size(), 1u);
    store.SetInt("K", 1);
    EXPECT_FALSE(store.Save());
    fs::remove(blocker);
    // Unlike a store whose file existed but could not be read, this one may write later, because
    // there was no earlier save to lose. The same store object recovers without a relaunch, and
    // the warning count below shows that the failed attempt in between logged nothing more.
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(PrefStore(backend).GetInt("K"), 1);
    EXPECT_EQ(Warnings(log).size(), 1u);
}

// The game saves every 30 s of play, in the middle of a frame: once the first saves have run,
// one takes nothing from the heap, neither for our own objects nor inside SQLite.
TEST(SqlitePrefs, ASaveDuringPlayAllocatesNothing) {
    // Has to come before any store in the process opens a database, because SQLite takes a
    // replacement allocator only before it initialises.
    ASSERT_TRUE(sqlite_memory::Install()) << "SQLite started before the store could give it its memory";
    TempDir dir;
    PrefStore store(MakeSqlitePrefBackend(dir.str()));
    auto play = [&store](int32_t step) {  // a board's worth of keys, some longer than a short string
        // The prefix has 23 characters, so these keys are 24 or 25 long. That is beyond the inline
        // buffer of the common std::string implementations, so copying such a key during a save
        // would show up as an allocation.
        for (int32_t i = 0; i < 40; ++i) store.SetInt("GeneratorSeatLevel_Line" + std::to_string(i), i * step);
        store.SetFloat("MoneyMultiplier", 1.0f + float(step));
    };
    // Two warm-up saves let buffers and caches reach their working size. Only the three saves
    // after them are measured.
    for (int32_t step = 0; step < 2; ++step) {
        play(step);
        ASSERT_TRUE(store.Save());
    }
    const uint64_t heapBefore = sqlite_memory::HeapAllocations();
    const uint64_t askedBefore = sqlite_memory::Requests();
    // Not every build can count allocations. Without counting, the check on the store's own
    // objects is skipped, while the SQLite counters are still tested.
    const bool counting = alloc_count::Works();
    long own = 0;
    for (int32_t step = 2; step < 5; ++step) {
        play(step);  // the same keys, new values: as between two checkpoints
        // Counting starts after play(), which builds its key strings on the heap, so only the work
        // of Save() is measured.
        if (counting) alloc_count::Start();
        EXPECT_TRUE(store.Save());
        if (counting) own += alloc_count::Stop();
    }
    EXPECT_EQ(sqlite_memory::HeapAllocations() - heapBefore, 0u);
    // Guards the check above against passing for the wrong reason: if SQLite were using some other
    // allocator, the heap count would stay at zero as well.
    EXPECT_GT(sqlite_memory::Requests() - askedBefore, 0u) << "SQLite's memory did not come through the store";
    if (counting) EXPECT_EQ(own, 0);

    PrefStore after(MakeSqlitePrefBackend(dir.str()));
    EXPECT_EQ(after.All(), store.All()) << "the last save is the one on disk";
    // The last step was 4, so key 39 holds 39 * 4 = 156. An older save would give a smaller
    // number.
    EXPECT_EQ(after.GetInt("GeneratorSeatLevel_Line39"), 39 * 4);
}

// A save during play that meets another process's lock fails at once (a few milliseconds of
// waiting at most, never the start's long wait) and the next save lands once the lock goes.
TEST(SqlitePrefs, ALockDuringSaveFailsThatSaveOnly) {
    TempDir dir;
    SaveSample(dir.str());
    test::FaultySqliteVfs vfs;  // counts the waits for the lock
    PrefStore store(MakeSqlitePrefBackend(dir.str()));
    store.SetInt("MoneyCount2", 9);

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(dir.file().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    {
        LogCapture log;
        // Time slept is measured as a difference, so any waiting done while the store was opened
        // does not count against the limit of 10,000 microseconds, or 10 ms.
        const long long before = vfs.sleptMicros;
        EXPECT_FALSE(store.Save());
        EXPECT_LE(vfs.sleptMicros - before, 10'000) << "the frame loop waits milliseconds, not seconds";
        EXPECT_EQ(Warnings(log).size(), 1u);
    }
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    EXPECT_EQ(PrefStore(MakeSqlitePrefBackend(dir.str())).GetInt("MoneyCount2"), 1);
    // This store did read the file at start, so it may write again once the lock is gone. The 9
    // set before the lock is still in memory and needs no second SetInt.
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(PrefStore(MakeSqlitePrefBackend(dir.str())).GetInt("MoneyCount2"), 9);
}

// When the damaged file cannot be renamed (a directory that refuses changes), it must not
// be written over: the store runs in memory and says so once.
TEST(SqlitePrefs, ADamagedFileThatCannotBeMovedIsNeverOverwritten) {
    TempDir dir;
    fs::path locked = dir.path / "data";
    fs::create_directory(locked);
    std::string garbage(3000, '\x17');
    WriteBytes(locked / kSqlitePrefFileName, garbage);

    // Root ignores permission bits; the immutable attribute stops it too.
    bool viaChattr = geteuid() == 0;
    std::string quoted = "'" + locked.string() + "'";
    if (viaChattr) {
        // File systems and containers without support for the attribute make the command fail.
        // Skipping is right then, and nothing has to be undone because the guard below does not
        // exist yet.
        if (std::system(("chattr +i " + quoted + " 2>/dev/null").c_str()) != 0)
            GTEST_SKIP() << "cannot make a directory refuse renames here (root without chattr)";
    } else {
        // Read and execute still allow listing the directory and opening the file, so the store
        // can see the damage but cannot rename, create or delete entries.
        fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
    }
    // Restores the directory on every way out, including an early return from a failed ASSERT. It
    // is declared after the TempDir and so is destroyed before it. In the reverse order, the
    // cleanup would meet a directory that still refuses deletions.
    struct Undo {
        std::function<void()> f;
        ~Undo() { f(); }
    } undo{[&] {
        if (viaChattr) (void)std::system(("chattr -i " + quoted).c_str());
        else fs::permissions(locked, fs::perms::owner_all);
    }};

    LogCapture log;
    PrefStore store(MakeSqlitePrefBackend(locked.string(), 50));
    EXPECT_TRUE(store.All().empty());
    auto warnings = Warnings(log);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find((locked / kSqlitePrefFileName).string()), std::string::npos);
    EXPECT_NE(warnings[0].find("could not be moved aside"), std::string::npos) << warnings[0];
    store.SetInt("K", 1);
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(ReadBytes(locked / kSqlitePrefFileName), garbage);
}

// ---- Data directory --------------------------------------------------------------------

TEST(DefaultDataDir, FollowsXdgDataHomeThenHomeAndCreatesIt) {
    TempDir dir;
    // Copies the value, since the pointer from getenv may stop being valid once the variable is
    // changed. The optional keeps an unset variable apart from one set to an empty string, so the
    // restore can unset it again.
    auto saved = [](const char* name) {
        const char* v = std::getenv(name);
        return v ? std::optional<std::string>(v) : std::nullopt;
    };
    auto xdg = saved("XDG_DATA_HOME"), home = saved("HOME");
    auto restore = [&] {
        xdg ? setenv("XDG_DATA_HOME", xdg->c_str(), 1) : unsetenv("XDG_DATA_HOME");
        home ? setenv("HOME", home->c_str(), 1) : unsetenv("HOME");
    };

    setenv("XDG_DATA_HOME", (dir.path / "xdg").c_str(), 1);
    setenv("HOME", (dir.path / "home").c_str(), 1);
    std::string a = DefaultDataDir();
    setenv("XDG_DATA_HOME", "relative/path", 1);  // not absolute: ignored
    std::string b = DefaultDataDir();
    unsetenv("XDG_DATA_HOME");
    std::string c = DefaultDataDir();
    // The environment belongs to the whole process, so it is put back before the results are
    // checked. The directories inspected below are reached through the returned strings, not
    // through the variables.
    restore();

    EXPECT_EQ(a, (dir.path / "xdg" / "voltmerge").string());
    EXPECT_EQ(b, (dir.path / "home" / ".local" / "share" / "voltmerge").string());
    // A relative XDG_DATA_HOME must give the same result as none at all: both fall back to
    // .local/share under HOME.
    EXPECT_EQ(c, b);
    // Neither base directory existed beforehand, so the call itself must have created every
    // missing level of the path.
    EXPECT_TRUE(fs::is_directory(a));
    EXPECT_TRUE(fs::is_directory(b));
}
