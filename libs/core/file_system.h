// The file-system seam of start-up: the few calls that locating, creating and backing up the database make,
// behind an interface so that tests can make one of them fail. It lives in core so that every layer can take
// it.
#pragma once

#include <string>
#include <system_error>

namespace qm {

class FileSystem {
 public:
  virtual ~FileSystem() = default;
  // Whether anything is at the path: a file, a folder, even a link that leads nowhere.
  virtual bool exists(const std::string& path) const = 0;
  // Creates the folder with every missing parent; an existing folder is success.
  virtual std::error_code create_directories(const std::string& path) = 0;
  // Deletes one file.
  virtual std::error_code remove_file(const std::string& path) = 0;
  // Moves a file to a new name in the same file system.
  virtual std::error_code rename(const std::string& from, const std::string& to) = 0;
  // Copies a file to a path where nothing is; fails when something is there already. A copy that fails midway
  // may leave part of the file behind; its error is the system's own reason (ENOSPC, EFBIG).
  virtual std::error_code copy_file(const std::string& from, const std::string& to) = 0;
};

// The operating system's file system (std::filesystem, but for the copy).
class RealFileSystem final : public FileSystem {
 public:
  bool exists(const std::string& path) const override;
  std::error_code create_directories(const std::string& path) override;
  std::error_code remove_file(const std::string& path) override;
  std::error_code rename(const std::string& from, const std::string& to) override;
  std::error_code copy_file(const std::string& from, const std::string& to) override;
};

}  // namespace qm
