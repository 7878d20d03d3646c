// The diagnostic log: plain lines to stderr, to DATA_DIR/curbside.log once it
// is open, and to memory for scenario scripts and tests.
#include <fstream>
#include <iostream>
#include <mutex>
#include <system_error>

#include "engine/core/log.h"
#include "platform/engine/application.h"

namespace curbside {
namespace {

namespace fs = std::filesystem;

// A log kept across runs is started over once it grows past this; the
// previous one stays beside it as curbside.log.old.
constexpr std::uintmax_t kMaxLogBytes = 4 * 1024 * 1024;

struct LogState {
  std::mutex mutex;  // audio callbacks may log from their own thread
  std::ofstream file;
  std::vector<std::string> lines;
};

// Never destroyed, so that code running at exit can still log.
LogState& State() {
  static auto* state = new LogState;
  return *state;
}

void Write(const std::string& message) {
  LogState& state = State();
  const std::lock_guard lock(state.mutex);
  std::cerr << message << '\n';
  if (state.file.is_open()) state.file << message << std::endl;  // flushed: a crash keeps it
  state.lines.push_back(message);
}

void RotateIfLarge(const fs::path& file) {
  std::error_code error;
  const std::uintmax_t size = fs::file_size(file, error);
  if (error || size <= kMaxLogBytes) return;
  fs::rename(file, fs::path(file.native() + ".old"), error);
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
  {
    LogState& state = State();
    const std::lock_guard lock(state.mutex);
    state.file.close();
    state.file.clear();
    state.file.open(file, std::ios::app);
    if (state.file.is_open()) return;
  }
  Debug::LogError("Cannot write the log file " + file.string() + "; logging to stderr only");
}

void CloseLogFile() {
  LogState& state = State();
  const std::lock_guard lock(state.mutex);
  state.file.close();
}

const std::vector<std::string>& LoggedLines() {
  return State().lines;
}

}  // namespace curbside::detail
