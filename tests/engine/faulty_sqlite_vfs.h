#pragma once
// A SQLite file system for tests that forwards to the real one and injects the faults a
// disk can have: reads of store files that fail with an I/O error, and a record of how
// long SQLite asked to sleep while it waited for a lock. Installed as the default for the
// life of the object, so the store's own connections go through it.
#include <sqlite3.h>

#include <cstring>

namespace test {

class FaultySqliteVfs {
public:
    // Reads of a main database file fail with SQLITE_IOERR_READ while this is set...
    bool failReads = false;
    // ...or only until the first such file is closed (one bad open, then a good one).
    bool failReadsUntilClose = false;
    // ...or only the read with this number (counted from 1 over every main database file).
    int failReadNumber = 0;
    int readsSeen = 0;
    // Microseconds SQLite slept, waiting for locks.
    long long sleptMicros = 0;

    FaultySqliteVfs() {
        real_ = sqlite3_vfs_find(nullptr);
        vfs_ = *real_;
        vfs_.zName = "faulty";
        vfs_.szOsFile = int(sizeof(File)) + real_->szOsFile;
        vfs_.pAppData = this;
        vfs_.xOpen = &Open;
        vfs_.xSleep = &Sleep;
        std::memset(&methods_, 0, sizeof methods_);
        sqlite3_vfs_register(&vfs_, 1);
    }
    ~FaultySqliteVfs() { sqlite3_vfs_unregister(&vfs_); }
    FaultySqliteVfs(const FaultySqliteVfs&) = delete;
    FaultySqliteVfs& operator=(const FaultySqliteVfs&) = delete;

private:
    struct File {
        sqlite3_file base;
        FaultySqliteVfs* owner;
        const sqlite3_io_methods* real_methods;  // a journal's differ from the database's
        bool mainDb;
        sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
    };
    static File* Of(sqlite3_file* f) { return reinterpret_cast<File*>(f); }
    static FaultySqliteVfs* Self(sqlite3_vfs* v) { return static_cast<FaultySqliteVfs*>(v->pAppData); }

    static int Open(sqlite3_vfs* v, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
        FaultySqliteVfs* self = Self(v);
        File* file = Of(f);
        file->owner = self;
        file->mainDb = (flags & SQLITE_OPEN_MAIN_DB) != 0;
        int rc = self->real_->xOpen(self->real_, name, file->real(), flags, outFlags);
        if (rc != SQLITE_OK || !file->real()->pMethods) {
            f->pMethods = nullptr;
            return rc;
        }
        file->real_methods = file->real()->pMethods;
        self->Wrap();
        f->pMethods = &self->methods_;
        return rc;
    }

    static int Sleep(sqlite3_vfs* v, int micros) {
        Self(v)->sleptMicros += micros;
        return Self(v)->real_->xSleep(Self(v)->real_, micros);
    }

    // Each file's real methods, with reads and closes looked at first.
    void Wrap() {
        if (methods_.iVersion) return;
        methods_.xClose = [](sqlite3_file* f) {
            File* file = Of(f);
            if (file->mainDb) file->owner->failReadsUntilClose = false;
            return file->real_methods->xClose(file->real());
        };
        methods_.xRead = [](sqlite3_file* f, void* buf, int n, sqlite3_int64 at) {
            File* file = Of(f);
            FaultySqliteVfs* self = file->owner;
            if (file->mainDb && (self->failReads || self->failReadsUntilClose)) return SQLITE_IOERR_READ;
            if (file->mainDb && ++self->readsSeen == self->failReadNumber) return SQLITE_IOERR_READ;
            return file->real_methods->xRead(file->real(), buf, n, at);
        };
        // Everything else goes straight to the real file.
        methods_.xWrite = [](sqlite3_file* f, const void* b, int n, sqlite3_int64 at) { return Of(f)->real_methods->xWrite(Of(f)->real(), b, n, at); };
        methods_.xTruncate = [](sqlite3_file* f, sqlite3_int64 size) { return Of(f)->real_methods->xTruncate(Of(f)->real(), size); };
        methods_.xSync = [](sqlite3_file* f, int flags) { return Of(f)->real_methods->xSync(Of(f)->real(), flags); };
        methods_.xFileSize = [](sqlite3_file* f, sqlite3_int64* size) { return Of(f)->real_methods->xFileSize(Of(f)->real(), size); };
        methods_.xLock = [](sqlite3_file* f, int level) { return Of(f)->real_methods->xLock(Of(f)->real(), level); };
        methods_.xUnlock = [](sqlite3_file* f, int level) { return Of(f)->real_methods->xUnlock(Of(f)->real(), level); };
        methods_.xCheckReservedLock = [](sqlite3_file* f, int* out) { return Of(f)->real_methods->xCheckReservedLock(Of(f)->real(), out); };
        methods_.xFileControl = [](sqlite3_file* f, int op, void* arg) { return Of(f)->real_methods->xFileControl(Of(f)->real(), op, arg); };
        methods_.xSectorSize = [](sqlite3_file* f) { return Of(f)->real_methods->xSectorSize(Of(f)->real()); };
        methods_.xDeviceCharacteristics = [](sqlite3_file* f) { return Of(f)->real_methods->xDeviceCharacteristics(Of(f)->real()); };
        // No shared memory or memory maps: the store uses neither (rollback journal, no mmap).
        methods_.iVersion = 1;
    }

    sqlite3_vfs* real_;
    sqlite3_vfs vfs_;
    sqlite3_io_methods methods_;
};

}  // namespace test
