#include "core/file_system.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>

namespace qm {
namespace {

namespace fs = std::filesystem;

class RealCopy : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "qm-copy-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    std::ofstream(dir_ / "from", std::ios::binary) << std::string(256 * 1024, 'q');
  }
  void TearDown() override { fs::remove_all(dir_); }

  fs::path dir_;
  RealFileSystem files_;
};

TEST_F(RealCopy, CopiesTheWholeFile) {
  EXPECT_FALSE(files_.copy_file((dir_ / "from").string(), (dir_ / "to").string()));
  EXPECT_EQ(fs::file_size(dir_ / "to"), 256u * 1024u);
}

TEST_F(RealCopy, RefusesAPathWhereSomethingIs) {
  std::ofstream(dir_ / "to") << "kept";
  EXPECT_EQ(files_.copy_file((dir_ / "from").string(), (dir_ / "to").string()), std::errc::file_exists);
  EXPECT_EQ(fs::file_size(dir_ / "to"), 4u);
}

// A write past the file-size limit fails with EFBIG once SIGXFSZ is ignored: the copy gives the system's own
// reason, not a stream's generic one. It runs in a child, so that the limit binds no other test.
TEST_F(RealCopy, AWriteThatFailsMidwayGivesTheSystemsReason) {
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{64 * 1024, 64 * 1024};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(100);
    const std::error_code copied = files_.copy_file((dir_ / "from").string(), (dir_ / "to").string());
    _exit(copied.category() == std::generic_category() ? copied.value() : 101);
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), EFBIG) << std::generic_category().message(WEXITSTATUS(status));
}

}  // namespace
}  // namespace qm
