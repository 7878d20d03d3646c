// The diagnostic log: plain lines to stderr, to DATA_DIR/curbside.log once it
// is open, and to memory for scenario scripts and tests.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <deque>
#include <iostream>
#include <mutex>
#include <system_error>

#include "engine/core/log.h"
#include "engine/json/json_document.h"
#include "platform/engine/application.h"

namespace curbside {
namespace {

namespace fs = std::filesystem;

// A log kept across runs is started over once it grows past this; the
// previous one stays beside it as curbside.log.old.
constexpr std::uintmax_t kMaxLogBytes = 4 * 1024 * 1024;

struct LogState {
  std::mutex mutex;  // audio callbacks may log from their own thread
  int file = -1;
  std::deque<std::string> kept;  // the last kKeptLogLines lines
  std::size_t logged = 0;        // lines since start
};

// Never destroyed, so that code running at exit can still log.
LogState& State() {
  static auto* state = new LogState;
  return *state;
}

// Short writes are finished and interrupted ones retried; a write the file
// refuses (a full disk) loses only the file's copy of the line.
void WriteWhole(int fd, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t count = write(fd, text.data() + done, text.size() - done);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) return;
    done += static_cast<std::size_t>(count);
  }
}

void Write(const std::string& message) {
  LogState& state = State();
  const std::lock_guard lock(state.mutex);
  std::cerr << message << '\n';
  // Written at once, unbuffered: a crash keeps every line before it.
  if (state.file >= 0) WriteWhole(state.file, message + '\n');
  state.kept.push_back(message);
  if (state.kept.size() > detail::kKeptLogLines) state.kept.pop_front();
  ++state.logged;
}

// Only a regular file is moved aside: a link is renamed as itself, never
// followed, and anything else is refused when it is opened.
void RotateIfLarge(const fs::path& file) {
  struct stat info {};
  if (lstat(file.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return;
  if (static_cast<std::uintmax_t>(info.st_size) <= kMaxLogBytes) return;
  std::error_code error;
  fs::rename(file, fs::path(file.native() + ".old"), error);
}

struct OpenedLog {
  int fd = -1;
  std::string problem;  // why there is none
};

// The log file is opened as the settings files are read: never through a
// link (a link to another file would be appended to, a dangling one would
// create a file elsewhere), and without waiting, so that a FIFO cannot hold
// start-up until a reader comes. The descriptor is checked, not the name.
OpenedLog OpenRegularFileForAppending(const fs::path& file) {
  const int fd =
      open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
  if (fd < 0) {
    if (errno == ELOOP) return {-1, "a symbolic link"};
    if (errno == ENXIO) return {-1, "not a regular file"};  // a FIFO without a reader
    return {-1, std::strerror(errno)};
  }
  struct stat info {};
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    close(fd);
    return {-1, "not a regular file"};
  }
  return {fd, {}};
}

void CloseFile(LogState& state) {
  if (state.file >= 0) close(state.file);
  state.file = -1;
}

}  // namespace

void Debug::Log(const std::string& message) {
  Write(message);
}

void Debug::LogError(const std::string& message) {
  Write(message);
}

}  // namespace curbside

namespace curbside::detail {

void OpenLogFile(const fs::path& dataDir) {
  std::error_code error;
  fs::create_directories(dataDir, error);
  const fs::path file = dataDir / "curbside.log";
  RotateIfLarge(file);
  const OpenedLog opened = OpenRegularFileForAppending(file);
  {
    LogState& state = State();
    const std::lock_guard lock(state.mutex);
    CloseFile(state);
    state.file = opened.fd;
  }
  if (opened.fd >= 0) return;
  Debug::LogError("Cannot write the log file " + EscapeControl(file.string()) + " (" +
                  opened.problem + "); logging to stderr only");
}

void CloseLogFile() {
  LogState& state = State();
  const std::lock_guard lock(state.mutex);
  CloseFile(state);
}

std::size_t LogMark() {
  LogState& state = State();
  const std::lock_guard lock(state.mutex);
  return state.logged;
}

LogExcerpt LoggedSince(std::size_t mark) {
  LogState& state = State();
  const std::lock_guard lock(state.mutex);
  LogExcerpt excerpt;
  excerpt.end = state.logged;
  const std::size_t firstKept = state.logged - state.kept.size();
  const std::size_t from = std::max(std::min(mark, state.logged), firstKept);
  excerpt.dropped = from - std::min(mark, from);
  excerpt.lines.assign(state.kept.begin() + static_cast<std::ptrdiff_t>(from - firstKept),
                       state.kept.end());
  return excerpt;
}

}  // namespace curbside::detail
