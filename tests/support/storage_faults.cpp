/*
 * Puts a counter in front of the operations that change storage, so that a test can make a chosen
 * one fail. SQLite reaches it through a VFS registered as the default: opening a file wraps the
 * real handle, and later calls on that file go through the wrapper's method table to the real one.
 * Writes, truncations, syncs and deletions ask the counter first, while reads, locks and queries
 * pass straight through. The file-system seam asks in the same way before a copy or rename. When
 * both share one counter, their operations form a single numbered sequence.
 */
#include "tests/support/storage_faults.h"

#include <cstddef>
#include <fstream>

#include "tests/support/legacy_db.h"

namespace qm::testing {

// Starts a new count from zero and forgets an earlier trip, so one counter can serve each round of
// a sweep.
void FaultCounter::arm(int fail_at, bool persistent) {
  armed_ = true;
  persistent_ = persistent;
  tripped_ = false;
  fail_at_ = fail_at;
  operations_ = 0;
}

bool FaultCounter::next_fails() {
  // Operations made while disarmed are not counted, so set-up work does not shift the numbering.
  if (!armed_) return false;
  ++operations_;
  // With fail_at 3, operations 1 and 2 pass and 3 fails; operation 4 passes again unless the fault
  // is persistent. Counting starts at 1, so a fail_at of 0 without persistence fails nothing and
  // simply measures how many operations there are.
  const bool fails = operations_ == fail_at_ || (persistent_ && operations_ > fail_at_);
  tripped_ = tripped_ || fails;
  return fails;
}

// The wrapped file: SQLite's handle first, then the counter and the real VFS's handle, which lives in the
// same allocation right after this struct.
struct FaultyFile {
  // This must stay the first member: SQLite knows only the sqlite3_file pointer, and of() casts it
  // back to the whole struct.
  sqlite3_file base;
  FaultCounter* counter;
  sqlite3_file* real;
};

// SQLite takes plain C function pointers, so the callbacks are static and find their state through
// the file handle or through pAppData. FaultyVfs names this struct a friend to let them at its
// members.
struct FaultyVfsCalls {
  static FaultyFile* of(sqlite3_file* file) { return reinterpret_cast<FaultyFile*>(file); }
  static sqlite3_file* real(sqlite3_file* file) { return of(file)->real; }
  static FaultyVfs* owner(sqlite3_vfs* vfs) { return static_cast<FaultyVfs*>(vfs->pAppData); }
  static sqlite3_vfs* real_vfs(sqlite3_vfs* vfs) { return owner(vfs)->real_; }

  // Closes the real handle only. The memory of both handles is one block that SQLite allocated and
  // frees itself.
  static int close(sqlite3_file* f) { return real(f)->pMethods->xClose(real(f)); }
  static int read(sqlite3_file* f, void* buffer, int amount, sqlite3_int64 offset) {
    return real(f)->pMethods->xRead(real(f), buffer, amount, offset);
  }
  static int write(sqlite3_file* f, const void* buffer, int amount, sqlite3_int64 offset) {
    // A failure is answered before the real file is touched, so no part of the refused write
    // reaches it. Truncate and sync work likewise.
    if (of(f)->counter->next_fails()) return SQLITE_IOERR_WRITE;
    return real(f)->pMethods->xWrite(real(f), buffer, amount, offset);
  }
  static int truncate(sqlite3_file* f, sqlite3_int64 size) {
    if (of(f)->counter->next_fails()) return SQLITE_IOERR_TRUNCATE;
    return real(f)->pMethods->xTruncate(real(f), size);
  }
  static int sync(sqlite3_file* f, int flags) {
    if (of(f)->counter->next_fails()) return SQLITE_IOERR_FSYNC;
    return real(f)->pMethods->xSync(real(f), flags);
  }
  static int file_size(sqlite3_file* f, sqlite3_int64* size) {
    return real(f)->pMethods->xFileSize(real(f), size);
  }
  static int lock(sqlite3_file* f, int level) { return real(f)->pMethods->xLock(real(f), level); }
  static int unlock(sqlite3_file* f, int level) { return real(f)->pMethods->xUnlock(real(f), level); }
  static int check_reserved(sqlite3_file* f, int* out) {
    return real(f)->pMethods->xCheckReservedLock(real(f), out);
  }
  static int file_control(sqlite3_file* f, int op, void* arg) {
    return real(f)->pMethods->xFileControl(real(f), op, arg);
  }
  static int sector_size(sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); }
  static int device_characteristics(sqlite3_file* f) {
    return real(f)->pMethods->xDeviceCharacteristics(real(f));
  }

  // Version 1: the shared-memory and mapping calls are never made.
  static constexpr sqlite3_io_methods kMethods = {
      1,
      close,
      read,
      write,
      truncate,
      sync,
      file_size,
      lock,
      unlock,
      check_reserved,
      file_control,
      sector_size,
      device_characteristics,
      nullptr,
      nullptr,
      nullptr,
      nullptr,
      nullptr,
      nullptr,
  };

  static int open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* out_flags) {
    FaultyFile* faulty = of(file);
    faulty->counter = &owner(vfs)->counter_;
    // The real handle starts right behind this struct, in the space that the constructor reserved
    // through szOsFile.
    faulty->real = reinterpret_cast<sqlite3_file*>(faulty + 1);
    // The real open runs first because it decides whether its own pMethods is set, and the wrapper
    // must mirror that.
    const int rc = real_vfs(vfs)->xOpen(real_vfs(vfs), name, faulty->real, flags, out_flags);
    // SQLite closes through pMethods whenever it is set, even after a failed open.
    faulty->base.pMethods = faulty->real->pMethods ? &kMethods : nullptr;
    return rc;
  }
  static int remove(sqlite3_vfs* vfs, const char* name, int sync_dir) {
    // When SQLite runs with a rollback journal in DELETE mode, deleting the journal is what
    // commits the transaction, so this is a failure point in its own right.
    if (owner(vfs)->counter_.next_fails()) return SQLITE_IOERR_DELETE;
    return real_vfs(vfs)->xDelete(real_vfs(vfs), name, sync_dir);
  }
  static int access(sqlite3_vfs* vfs, const char* name, int flags, int* out) {
    return real_vfs(vfs)->xAccess(real_vfs(vfs), name, flags, out);
  }
  static int full_pathname(sqlite3_vfs* vfs, const char* name, int size, char* out) {
    return real_vfs(vfs)->xFullPathname(real_vfs(vfs), name, size, out);
  }
  static void* dl_open(sqlite3_vfs* vfs, const char* name) {
    return real_vfs(vfs)->xDlOpen(real_vfs(vfs), name);
  }
  static void dl_error(sqlite3_vfs* vfs, int size, char* out) {
    real_vfs(vfs)->xDlError(real_vfs(vfs), size, out);
  }
  // Returns a pointer to a function without parameters or result, the type that SQLite's xDlSym
  // slot has.
  static void (*dl_sym(sqlite3_vfs* vfs, void* handle, const char* symbol))(void) {
    return real_vfs(vfs)->xDlSym(real_vfs(vfs), handle, symbol);
  }
  static void dl_close(sqlite3_vfs* vfs, void* handle) { real_vfs(vfs)->xDlClose(real_vfs(vfs), handle); }
  static int randomness(sqlite3_vfs* vfs, int size, char* out) {
    return real_vfs(vfs)->xRandomness(real_vfs(vfs), size, out);
  }
  static int sleep(sqlite3_vfs* vfs, int micros) { return real_vfs(vfs)->xSleep(real_vfs(vfs), micros); }
  static int current_time(sqlite3_vfs* vfs, double* out) {
    return real_vfs(vfs)->xCurrentTime(real_vfs(vfs), out);
  }
  static int last_error(sqlite3_vfs* vfs, int size, char* out) {
    return real_vfs(vfs)->xGetLastError(real_vfs(vfs), size, out);
  }
  static int current_time_int64(sqlite3_vfs* vfs, sqlite3_int64* out) {
    return real_vfs(vfs)->xCurrentTimeInt64(real_vfs(vfs), out);
  }
};

// The default is looked up before this VFS is registered; afterwards the lookup would find this
// object, and the calls would forward to themselves.
FaultyVfs::FaultyVfs(FaultCounter& counter) : real_(sqlite3_vfs_find(nullptr)), counter_(counter) {
  // Version 2 is the one that adds xCurrentTimeInt64, which is forwarded and so needs a real VFS
  // of at least that version. The system-call members of version 3 are not offered.
  vfs_.iVersion = 2;
  // SQLite allocates this many bytes for each file it opens, so both handles must fit. With 8-byte
  // pointers the struct takes 24 bytes, and the real handle's own size comes on top.
  vfs_.szOsFile = static_cast<int>(sizeof(FaultyFile)) + real_->szOsFile;
  vfs_.mxPathname = real_->mxPathname;
  vfs_.zName = "qm-faulty";
  // Lets the static callbacks get back to this object. SQLite also keeps the address of vfs_, so
  // the object must not move, which is why copying is deleted.
  vfs_.pAppData = this;
  vfs_.xOpen = FaultyVfsCalls::open;
  vfs_.xDelete = FaultyVfsCalls::remove;
  vfs_.xAccess = FaultyVfsCalls::access;
  vfs_.xFullPathname = FaultyVfsCalls::full_pathname;
  vfs_.xDlOpen = FaultyVfsCalls::dl_open;
  vfs_.xDlError = FaultyVfsCalls::dl_error;
  vfs_.xDlSym = FaultyVfsCalls::dl_sym;
  vfs_.xDlClose = FaultyVfsCalls::dl_close;
  vfs_.xRandomness = FaultyVfsCalls::randomness;
  vfs_.xSleep = FaultyVfsCalls::sleep;
  vfs_.xCurrentTime = FaultyVfsCalls::current_time;
  vfs_.xGetLastError = FaultyVfsCalls::last_error;
  vfs_.xCurrentTimeInt64 = FaultyVfsCalls::current_time_int64;
  // The 1 makes this the default, so connections opened from now on without naming a VFS go
  // through it. Those already open keep the one they have.
  sqlite3_vfs_register(&vfs_, 1);
}

// Connections opened through this VFS must be closed before this runs, since they still point at
// vfs_ and at the counter.
FaultyVfs::~FaultyVfs() {
  sqlite3_vfs_unregister(&vfs_);
  sqlite3_vfs_register(real_, 1);  // the previous default again, not whichever VFS SQLite would pick
}

std::error_code FaultyFileSystem::rename(const std::string& from, const std::string& to) {
  // A refused rename never reaches the real file system, so both names stay as they were.
  if (counter_.next_fails()) return std::make_error_code(std::errc::io_error);
  return real_.rename(from, to);
}

std::error_code FaultyFileSystem::copy_file(const std::string& from, const std::string& to) {
  if (!counter_.next_fails()) return real_.copy_file(from, to);
  // An existing target is left alone, because opening it for the partial copy would empty it. The
  // counter has still counted this as its failing operation.
  if (real_.exists(to)) return std::make_error_code(std::errc::file_exists);
  const std::string bytes = file_bytes(from);
  std::ofstream out(to, std::ios::binary);
  // The division rounds down: a source of 4097 bytes leaves 2048 behind, and one of a single byte
  // leaves an empty file.
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size() / 2));
  return std::make_error_code(std::errc::no_space_on_device);
}

}  // namespace qm::testing
