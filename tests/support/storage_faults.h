// Storage that fails on demand, for the tests that sweep a write through every point where it can fail: a
// counter of the write-like operations, an SQLite VFS that asks it before each write, truncate, sync and
// delete, and a file-system seam that asks it before each copy and rename.
#pragma once

#include <string>
#include <system_error>

#include <sqlite3.h>

#include "core/file_system.h"

namespace qm::testing {

// Counts the operations made while armed; the n-th one (from 1) fails, and with `persistent` every later one
// too, as on a full disk.
class FaultCounter {
 public:
  void arm(int fail_at, bool persistent);
  void disarm() { armed_ = false; }
  // Counts one operation; true when it must fail.
  bool next_fails();
  // The operations counted since arm().
  int operations() const { return operations_; }
  // Whether any operation failed since arm().
  bool tripped() const { return tripped_; }

 private:
  bool armed_ = false;
  bool persistent_ = false;
  bool tripped_ = false;
  int fail_at_ = 0;
  int operations_ = 0;
};

// While the object lives, the default VFS forwards every call to the previous default but asks the counter
// before each xWrite, xTruncate, xSync and xDelete, and fails it with the matching I/O error when told. The
// files it opens present version 1 of the I/O methods, so no connection uses shared memory or mapping.
class FaultyVfs {
 public:
  explicit FaultyVfs(FaultCounter& counter);
  ~FaultyVfs();
  FaultyVfs(const FaultyVfs&) = delete;
  FaultyVfs& operator=(const FaultyVfs&) = delete;

 private:
  sqlite3_vfs vfs_{};
  sqlite3_vfs* real_ = nullptr;
  FaultCounter& counter_;

  friend struct FaultyVfsCalls;
};

// The real file system, but for copy_file and rename, which ask the counter first. A failing copy leaves the
// first half of the file behind and answers ENOSPC, as a disk that fills up midway does.
class FaultyFileSystem final : public FileSystem {
 public:
  explicit FaultyFileSystem(FaultCounter& counter) : counter_(counter) {}
  bool exists(const std::string& path) const override { return real_.exists(path); }
  std::error_code create_directories(const std::string& path) override {
    return real_.create_directories(path);
  }
  std::error_code remove_file(const std::string& path) override { return real_.remove_file(path); }
  std::error_code rename(const std::string& from, const std::string& to) override;
  std::error_code copy_file(const std::string& from, const std::string& to) override;

 private:
  RealFileSystem real_;
  FaultCounter& counter_;
};

}  // namespace qm::testing
