// The diagnostic log: plain lines to stderr, lines with their time and level
// to DIR/curbside.log (spdlog's rotating file sink) once it is open, and
// plain lines to memory for scenario scripts and tests.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <deque>
#include <iostream>
#include <memory>
#include <mutex>
#include <system_error>

#include <spdlog/logger.h>
#include <spdlog/sinks/rotating_file_sink.h>

#include "engine/core/log.h"
#include "engine/json/json_document.h"
#include "platform/engine/application.h"

namespace curbside {
namespace {

namespace fs = std::filesystem;

// A log kept across runs is started over once it grows past this; the
// previous one stays beside it as curbside.1.log.
constexpr std::size_t kMaxLogBytes = 4 * 1024 * 1024;
constexpr std::size_t kKeptLogFiles = 1;
constexpr const char* kFilePattern = "%Y-%m-%d %H:%M:%S.%e [%l] %v";

struct LogState {
  std::mutex mutex;  // audio callbacks may log from their own thread
  std::shared_ptr<spdlog::logger> file;
  std::deque<std::string> kept;  // the last kKeptLogLines lines
  std::size_t logged = 0;        // lines since start
};

// Never destroyed, so that code running at exit can still log.
LogState& State() {
  static auto* state = new LogState;
  return *state;
}

void Write(spdlog::level::level_enum level, const std::string& message) {
  LogState& state = State();
  const std::lock_guard lock(state.mutex);
  std::cerr << message << '\n';
  if (state.file) state.file->log(level, message);
  state.kept.push_back(message);
  if (state.kept.size() > detail::kKeptLogLines) state.kept.pop_front();
  ++state.logged;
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

// spdlog opens the file by its name, at start and after each rotation: each
// time only a regular file of its own (or none) may stand there, as above.
spdlog::file_event_handlers RegularFilesOnly() {
  spdlog::file_event_handlers handlers;
  handlers.before_open = [](const spdlog::filename_t& name) {
    struct stat info {};
    if (lstat(name.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
      throw spdlog::spdlog_ex(S_ISLNK(info.st_mode) ? "a symbolic link" : "not a regular file");
    }
  };
  handlers.after_open = [](const spdlog::filename_t&, std::FILE* stream) {
    struct stat info {};
    if (fstat(fileno(stream), &info) != 0 || !S_ISREG(info.st_mode)) {
      throw spdlog::spdlog_ex("not a regular file");
    }
  };
  return handlers;
}

// Written at once, flushed after each line: a crash keeps every line before it.
std::shared_ptr<spdlog::logger> FileLogger(const fs::path& file) {
  auto sink = std::make_shared<spdlog::sinks::rotating_file_sink_st>(
      file.string(), kMaxLogBytes, kKeptLogFiles, false, RegularFilesOnly());
  auto logger = std::make_shared<spdlog::logger>("curbside", std::move(sink));
  logger->set_pattern(kFilePattern);
  logger->set_level(spdlog::level::trace);
  logger->flush_on(spdlog::level::trace);
  return logger;
}

void CloseFile(LogState& state) {
  state.file.reset();
}

}  // namespace

void Debug::Log(const std::string& message) {
  Write(spdlog::level::info, message);
}

void Debug::LogError(const std::string& message) {
  Write(spdlog::level::err, message);
}

}  // namespace curbside

namespace curbside::detail {

void OpenLogFile(const fs::path& dataDir) {
  std::error_code error;
  fs::create_directories(dataDir, error);
  const fs::path file = dataDir / "curbside.log";
  // Checked through a descriptor first: the name alone could hide a FIFO
  // that would hold spdlog's open until a reader came.
  OpenedLog opened = OpenRegularFileForAppending(file);
  std::shared_ptr<spdlog::logger> logger;
  if (opened.fd >= 0) {
    close(opened.fd);
    try {
      logger = FileLogger(file);
    } catch (const spdlog::spdlog_ex& refused) {
      opened.problem = refused.what();
    }
  }
  {
    LogState& state = State();
    const std::lock_guard lock(state.mutex);
    CloseFile(state);
    state.file = logger;
  }
  if (logger) return;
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
