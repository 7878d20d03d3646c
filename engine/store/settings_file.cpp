// Reading a settings file without ever blocking: the file is opened
// non-blocking and checked through its descriptor, so nothing can swap it
// for a FIFO between the check and the read.
#include "engine/store/settings_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/json/json_document.h"
#include "platform/engine/application.h"

namespace curbside::detail {
namespace {

class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

struct FileText {
  std::string text;
  std::string problem;  // empty when text holds the whole file
};

// The problem that stopped the read, or empty once the whole file is in text.
std::string ReadUpToLimit(int fd, std::string& text) {
  char buffer[64 * 1024];
  for (;;) {
    const ssize_t count = read(fd, buffer, sizeof buffer);
    if (count == 0) return {};
    if (count < 0) {
      if (errno == EINTR) continue;
      return std::strerror(errno);
    }
    text.append(buffer, static_cast<std::size_t>(count));
    if (text.size() > kMaxSettingsFileBytes) return "larger than 1 MiB";
  }
}

// nullopt when the file does not exist.
std::optional<FileText> ReadRegularFile(const std::filesystem::path& file) {
  const Descriptor fd(open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (fd.get() < 0) {
    if (errno == ENOENT) return std::nullopt;
    return FileText{{}, std::strerror(errno)};
  }
  struct stat info {};
  if (fstat(fd.get(), &info) != 0) return FileText{{}, std::strerror(errno)};
  if (!S_ISREG(info.st_mode)) return FileText{{}, "not a regular file"};
  if (static_cast<std::uintmax_t>(info.st_size) > kMaxSettingsFileBytes) {
    return FileText{{}, "larger than 1 MiB"};
  }
  FileText result;
  result.problem = ReadUpToLimit(fd.get(), result.text);
  return result;
}

}  // namespace

std::string PathForLog(const std::filesystem::path& path) {
  return EscapeControl(path.string());
}

std::optional<nlohmann::json> ReadSettingsFile(const std::filesystem::path& file,
                                               const std::string& what) {
  const std::optional<FileText> read = ReadRegularFile(file);
  if (!read) return std::nullopt;
  std::string problem = read->problem;
  nlohmann::json document = nlohmann::json::object();
  if (problem.empty()) {
    try {
      document = ParseJson(read->text);
      if (!document.is_object()) problem = "not a JSON object";
    } catch (const JsonInputError& error) {
      problem = std::string("not valid JSON: ") + error.what();
    }
  }
  if (problem.empty()) return document;
  Debug::LogError(what + " " + PathForLog(file) + ": " + problem + "; ignored");
  return nlohmann::json::object();
}

}  // namespace curbside::detail
