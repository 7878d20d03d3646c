// Settings files: only a regular file of a sane size is read, never waited
// on, and every problem is one log line that names the file.
#include "engine/store/settings_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <string>

#include "engine/core/log.h"
#include "support/blocking_fifo.h"
#include "support/scratch_directory.h"

namespace curbside {
namespace {

namespace fs = std::filesystem;
using detail::kMaxSettingsFileBytes;

// Binary mode writes the bytes unchanged, so the size cases land exactly on the limit. The file is
// closed on return, ready to be read.
void Write(const fs::path& file, const std::string& text) {
  std::ofstream(file, std::ios::binary) << text;
}

// A valid document of exactly the given size, padded with spaces.
std::string DocumentOfSize(std::uintmax_t size) {
  std::string text = R"({"AdsStatus": false})";
  // JSON allows trailing spaces, so the document stays valid. The size must be at least the 20
  // characters of the text, or resize would cut it short.
  text.resize(size, ' ');
  return text;
}

struct FileCase {
  const char* name;
  // Puts the case's entry at the given path, which does not exist yet.
  std::function<void(const fs::path& file)> make;
  bool read;            // the document comes back
  // When read is false, an empty string means the file must count as missing, with no document at
  // all.
  const char* problem;  // the logged reason, when not read
};

class SettingsFileTest : public ::testing::Test {
 protected:
  testing::ScratchDirectory scratch_{"curbside-settings"};
  const fs::path dir_ = scratch_.path();
};

TEST_F(SettingsFileTest, OnlyARegularFileOfSaneSizeIsRead) {
  // The limit itself is still accepted, and links are judged by their target. /dev/zero never
  // reaches an end, so reading it to the end would not finish.
  const FileCase cases[] = {
      {"regular", [](const fs::path& f) { Write(f, R"({"AdsStatus": false})"); }, true, ""},
      {"exactly the limit",
       [](const fs::path& f) { Write(f, DocumentOfSize(kMaxSettingsFileBytes)); }, true, ""},
      {"one byte over",
       [](const fs::path& f) { Write(f, DocumentOfSize(kMaxSettingsFileBytes + 1)); }, false,
       "larger than 1 MiB"},
      {"link to a regular file",
       [](const fs::path& f) {
         Write(f.native() + ".real", R"({"AdsStatus": false})");
         fs::create_symlink(f.native() + ".real", f);
       },
       true, ""},
      {"directory", [](const fs::path& f) { fs::create_directory(f); }, false,
       "not a regular file"},
      {"endless device", [](const fs::path& f) { fs::create_symlink("/dev/zero", f); }, false,
       "not a regular file"},
      {"dangling link", [](const fs::path& f) { fs::create_symlink(f.native() + ".gone", f); },
       false, ""},
  };
  for (const FileCase& test : cases) {
    SCOPED_TRACE(test.name);
    // The cases share one directory, so each gets its own file name; create_symlink and the others
    // would clash on a reused path.
    const fs::path file = dir_ / (std::string(test.name) + ".json");
    test.make(file);
    const std::size_t mark = detail::LogMark();
    const auto document = detail::ReadSettingsFile(file, "Test settings");
    const auto lines = detail::LoggedSince(mark).lines;
    if (test.read) {
      // Guards the dereference below. A failed ASSERT leaves the whole test, so the remaining
      // cases do not run.
      ASSERT_TRUE(document.has_value());
      // The fallback is true, so false can only come from the file.
      EXPECT_EQ(document->value("AdsStatus", true), false);
      EXPECT_TRUE(lines.empty());
    } else if (*test.problem == '\0') {
      EXPECT_FALSE(document.has_value()) << "reads as a missing file";
    } else {
      ASSERT_TRUE(document.has_value());
      // A refused file yields an empty document, unlike a missing one, which yields none.
      EXPECT_TRUE(document->empty());
      ASSERT_EQ(lines.size(), 1u);
      // Matches label, full path and reason as one piece, so their order and punctuation count
      // too.
      EXPECT_NE(lines.back().find("Test settings " + file.string() + ": " + test.problem),
                std::string::npos)
          << lines.back();
    }
  }
}

TEST_F(SettingsFileTest, AFifoIsRefusedWithoutWaitingForAWriter) {
  const fs::path file = dir_ / "remote-settings.json";
  // Opening a FIFO for reading normally waits until a writer opens it, so the reader has to avoid
  // that wait as well as refuse the file.
  testing::BlockingFifo fifo(file);
  ASSERT_TRUE(fifo.made());
  const std::size_t mark = detail::LogMark();
  const auto document = detail::ReadSettingsFile(file, "Test settings");
  EXPECT_FALSE(fifo.readerBlocked());
  ASSERT_TRUE(document.has_value());
  EXPECT_TRUE(document->empty());
  const auto lines = detail::LoggedSince(mark).lines;
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines.back().find("not a regular file"), std::string::npos);
}

}  // namespace
}  // namespace curbside
