// A fresh folder per test, removed afterwards. The folders of one test process sit below one
// parent named by its process id, `airport_test_<pid>`, which goes when the process ends; a process
// that is killed or times out leaves its parent behind, and the next test process to make a folder
// removes the parents of every process that is gone. Parallel test processes keep each other's.
#pragma once

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/types.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace engine::test {

namespace temp_folder_detail {

inline constexpr std::string_view kPrefix = "airport_test_";

// The process id a parent folder is named by (`airport_test_<pid>`, or `airport_test_<pid>_<n>`
// as single folders were once named), or 0 for any other name.
inline pid_t OwnerOf(std::string_view name) {
  if (name.size() <= kPrefix.size() || name.substr(0, kPrefix.size()) != kPrefix) return 0;
  pid_t pid = 0;
  const char* first = name.data() + kPrefix.size();
  const char* last = name.data() + name.size();
  const auto [end, ec] = std::from_chars(first, last, pid);
  if (ec != std::errc() || end == first || (end != last && *end != '_') || pid <= 0) return 0;
  return pid;
}

// A process that exists, or one of another user that may not be signalled, counts as running.
inline bool Running(pid_t pid) { return ::kill(pid, 0) == 0 || errno == EPERM; }

// Removes below `base` the folders of ended processes, and a stale one under `self` (a process
// of the same id that ended long ago); the folders of running processes stay.
inline void RemoveEndedProcessFolders(const std::filesystem::path& base, pid_t self) {
  std::error_code ec;
  for (std::filesystem::directory_iterator it(base, ec), end; !ec && it != end; it.increment(ec)) {
    const pid_t pid = OwnerOf(it->path().filename().string());
    std::error_code kind;
    if (pid == 0 || !it->is_directory(kind)) continue;
    if (pid == self || !Running(pid)) {
      std::error_code ignored;
      std::filesystem::remove_all(it->path(), ignored);
    }
  }
}

// This process's parent folder: made on first use, after the folders of ended processes are
// removed; removed with everything in it when the process ends normally.
class ProcessFolder {
 public:
  ProcessFolder() : owner_(::getpid()) {
    const std::filesystem::path base(::testing::TempDir());
    RemoveEndedProcessFolders(base, owner_);
    path_ = base / (std::string(kPrefix) + std::to_string(owner_));
    std::filesystem::create_directories(path_);
  }
  ~ProcessFolder() {
    // A forked child that ends normally leaves its parent's folder alone.
    if (::getpid() != owner_) return;
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  ProcessFolder(const ProcessFolder&) = delete;
  ProcessFolder& operator=(const ProcessFolder&) = delete;
  [[nodiscard]] const std::filesystem::path& Path() const { return path_; }

 private:
  pid_t owner_;
  std::filesystem::path path_;
};

inline const std::filesystem::path& ProcessPath() {
  static const ProcessFolder folder;
  return folder.Path();
}

}  // namespace temp_folder_detail

class TempFolder {
 public:
  TempFolder() {
    static std::atomic<int> counter{0};
    path_ = temp_folder_detail::ProcessPath() / std::to_string(counter++);
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  [[nodiscard]] std::string File(const std::string& name) const { return (path_ / name).string(); }
  [[nodiscard]] const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace engine::test
