// The generators' one command line and writer: files go under --out with
// their folders, the manifest lists them, a rerun removes what it no
// longer generates and nothing else, and a bad command line or file name
// is one line on stderr that writes and removes nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/scratch_directory.h"
#include "tools/common/generator_cli.h"

namespace curbside {
namespace {

namespace fs = std::filesystem;
using tools::GeneratedFile;

// A file that cannot be opened reads as an empty string, so comparing with non-empty text also
// proves that the file exists.
std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The folders come first because a stream does not create them. The temporary stream closes at the
// end of its statement, so the text is on disk before the next call reads it.
void WriteFile(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

// Calls the generators' entry point within the test process, on a scratch folder of the test's
// own. Run leaves what a test checks in `errors_` and `size_`, besides the exit status.
class GeneratorCli : public ::testing::Test {
 protected:
  // Runs "testgen ARGS"; the exit status, and stderr in `errors_`.
  int Run(std::vector<std::string> args,
          const std::function<std::vector<GeneratedFile>()>& generate) {
    // The pointers lead into `program_` and the by-value `args`, both of which outlive the call
    // and are writable, as argv's type demands.
    std::vector<char*> argv = {program_.data()};
    for (std::string& arg : args) argv.push_back(arg.data());
    ::testing::internal::CaptureStderr();
    const int status =
        tools::RunGenerator("testgen", static_cast<int>(argv.size()), argv.data(), generate,
                            {{"size", "how big (1)", [this](int n) { size_ = n; }}});
    errors_ = ::testing::internal::GetCapturedStderr();
    return status;
  }
  // The list is captured by copy, so the function stays valid after this returns and gives the
  // same files at each call.
  static std::function<std::vector<GeneratedFile>()> Files(std::vector<GeneratedFile> files) {
    return [files] { return files; };
  }
  int Write(std::vector<GeneratedFile> files) {
    return Run({"--out", folder_.string()}, Files(std::move(files)));
  }

  std::string program_ = "testgen";
  // Declared before `folder_`, which is initialised from it: members are initialised in the order
  // of their declaration.
  testing::ScratchDirectory scratch_{"curbside-generator"};
  const fs::path folder_ = scratch_.path();
  std::string errors_;
  int size_ = 1;
};

TEST_F(GeneratorCli, WritesTheFilesInTheirFoldersAndASortedManifest) {
  // Handed over out of order, "scenes" before "layout", so that the sorted manifest below cannot
  // come from the order of the input.
  ASSERT_EQ(Write({{"scenes/placement-test/Level.json", "b"}, {"layout.json", "a"}}), 0) << errors_;
  EXPECT_EQ(ReadFile(folder_ / "layout.json"), "a");
  EXPECT_EQ(ReadFile(folder_ / "scenes/placement-test/Level.json"), "b");
  EXPECT_EQ(tools::ReadManifest(folder_ / "testgen.manifest"),
            (std::vector<std::string>{"layout.json", "scenes/placement-test/Level.json"}));
}

TEST_F(GeneratorCli, ARerunRemovesOnlyWhatItNoLongerGenerates) {
  // No run generates this file, so no manifest lists it; it must survive although it shares a
  // folder with files that are removed and rewritten.
  WriteFile(folder_ / "city/hand-written.json", "kept");
  ASSERT_EQ(Write({{"city/old.json", "1"}, {"city/kept.json", "1"}}), 0) << errors_;
  // Against the first run's manifest, old.json is no longer generated and goes, kept.json is
  // overwritten with "2", and new.json is added.
  ASSERT_EQ(Write({{"city/kept.json", "2"}, {"city/new.json", "2"}}), 0) << errors_;
  EXPECT_FALSE(fs::exists(folder_ / "city/old.json"));
  EXPECT_EQ(ReadFile(folder_ / "city/kept.json"), "2");
  EXPECT_EQ(ReadFile(folder_ / "city/new.json"), "2");
  EXPECT_EQ(ReadFile(folder_ / "city/hand-written.json"), "kept");
  EXPECT_EQ(tools::ReadManifest(folder_ / "testgen.manifest"),
            (std::vector<std::string>{"city/kept.json", "city/new.json"}));
}

TEST_F(GeneratorCli, OptionsReachTheGenerator) {
  ASSERT_EQ(Run({"--size", "12", "--out", folder_.string()}, Files({{"a", ""}})), 0) << errors_;
  EXPECT_EQ(size_, 12);
  ::testing::internal::CaptureStdout();
  // Help needs no --out and succeeds. It goes to stdout, which Run does not capture, hence the
  // capture around this call.
  EXPECT_EQ(Run({"--help"}, Files({})), 0);
  EXPECT_NE(::testing::internal::GetCapturedStdout().find("--size N  how big (1)"),
            std::string::npos);
}

TEST_F(GeneratorCli, ABadCommandLineWritesNothing) {
  // This folder is never created by the test, so an empty `folder_` afterwards shows that not even
  // the output folder was made.
  const std::string out = (folder_ / "out").string();
  // An option with no value and one with an empty value are different errors, and "3x" must not
  // pass as 3.
  const struct {
    std::vector<std::string> args;
    const char* error;
  } cases[] = {
      {{}, "testgen: expected --out DIR"},
      {{"--out"}, "testgen: --out needs a value"},
      {{"--size", "3"}, "testgen: expected --out DIR"},
      {{"--colour", "3", "--out", out}, "testgen: unknown option --colour"},
      {{"--size", "3x", "--out", out}, "testgen: --size takes a whole number, not \"3x\""},
      {{"--size", "", "--out", out}, "testgen: --size takes a whole number, not \"\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.error);
    EXPECT_EQ(Run(c.args, Files({{"a", "1"}})), 2);
    // Compares the first line alone, so a case does not depend on what may follow it on stderr.
    EXPECT_EQ(errors_.substr(0, errors_.find('\n')), c.error);
    EXPECT_TRUE(fs::is_empty(folder_));
  }
}

TEST_F(GeneratorCli, ABadFileNameOrAFailedGeneratorWritesNothing) {
  // Each list begins with the good name "a", so the empty folder checked below proves that the
  // whole list is examined before the first write. The manifest's own name counts as already
  // taken.
  const struct {
    std::vector<GeneratedFile> files;
    const char* error;
  } cases[] = {
      {{{"a", ""}, {"/etc/a", ""}}, "testgen: bad file name \"/etc/a\"\n"},
      {{{"a", ""}, {"../a", ""}}, "testgen: bad file name \"../a\"\n"},
      {{{"a", ""}, {"b/../a", ""}}, "testgen: bad file name \"b/../a\"\n"},
      {{{"a", ""}, {"#a", ""}}, "testgen: bad file name \"#a\"\n"},
      {{{"a", ""}, {"a;b", ""}}, "testgen: bad file name \"a;b\"\n"},
      {{{"a", ""}, {"", ""}}, "testgen: bad file name \"\"\n"},
      {{{"a", ""}, {"a", ""}}, "testgen: \"a\" is generated twice\n"},
      {{{"a", ""}, {"testgen.manifest", ""}}, "testgen: \"testgen.manifest\" is generated twice\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.error);
    EXPECT_EQ(Write(c.files), 2);
    // The whole of stderr is compared, newline included, so a second line would fail the case.
    EXPECT_EQ(errors_, c.error);
    EXPECT_TRUE(fs::is_empty(folder_));
  }
  // The return type is spelled out because a body that only throws would be deduced as void. The
  // exception's text must come out as the error line, with status 2.
  const auto fails = []() -> std::vector<GeneratedFile> {
    throw std::invalid_argument("a city has 6 to 32 streets a side, not 5");
  };
  EXPECT_EQ(Run({"--out", folder_.string()}, fails), 2);
  EXPECT_EQ(errors_, "testgen: a city has 6 to 32 streets a side, not 5\n");
  EXPECT_TRUE(fs::is_empty(folder_));
}

// A hand-edited manifest must not make a rerun remove files outside its folder.
TEST_F(GeneratorCli, AManifestNamingAFileOutsideItsFolderRemovesNothing) {
  const fs::path outside = folder_ / "outside.json";
  WriteFile(outside, "kept");
  // Names in a manifest are relative to its folder, so from out/ this one leads to the
  // outside.json written above.
  WriteFile(folder_ / "out/testgen.manifest", "# listed\n../outside.json\n");
  EXPECT_EQ(Run({"--out", (folder_ / "out").string()}, Files({{"a", "1"}})), 2);
  EXPECT_NE(errors_.find("lists a bad name \"../outside.json\""), std::string::npos) << errors_;
  EXPECT_EQ(ReadFile(outside), "kept");
  // The manifest must be refused before anything is written, so the new file is missing too.
  EXPECT_FALSE(fs::exists(folder_ / "out/a"));
}

}  // namespace
}  // namespace curbside
