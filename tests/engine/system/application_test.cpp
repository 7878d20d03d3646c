// Application services: platform identity, reachability, links, quit, the
// data directory and the log.
#include <gtest/gtest.h>
#include <net/if.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/log.h"
#include "engine/system/application_config.h"
#include "platform/engine/application.h"
#include "support/blocking_fifo.h"
#include "tests/support/scoped_env.h"

namespace curbside {
namespace {

namespace fs = std::filesystem;

// Makes a new, empty directory and returns its path; whoever calls it removes it. mkdtemp replaces
// the six X characters in place, so the pattern has to be a writable string and not a literal. The
// check is an EXPECT because the ASSERT macros return void, which a function with a result cannot
// do.
fs::path MakeTempDir() {
  std::string pattern = (fs::temp_directory_path() / "curbside-app-XXXXXX").string();
  EXPECT_NE(mkdtemp(pattern.data()), nullptr);
  return pattern;
}

// Reads the raw bytes, so line ends and control characters reach the comparison unchanged. A file
// that cannot be opened gives an empty string instead of an error.
std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The base that each ApplicationTest case starts from: an accepted address is logged and reported
// as accepted, but no opener is started. Tests change single fields on the returned copy and pass
// it to ConfigureApplication.
detail::ApplicationConfig Headless() {
  detail::ApplicationConfig config;
  config.openUrlsForReal = false;
  return config;
}

// The configuration and the quit request belong to the process and not to a test object, so both
// would leak into the next test. The configuration is reset on both sides of a test; the quit flag
// is cleared afterwards.
class ApplicationTest : public ::testing::Test {
 protected:
  void SetUp() override { detail::ConfigureApplication(Headless()); }
  void TearDown() override {
    detail::ConfigureApplication(Headless());
    detail::ClearQuitRequest();
  }
};

TEST_F(ApplicationTest, PlatformIsTheRealOneUnlessSimulated) {
  struct Case {
    // Empty means nothing is simulated, and the platform the test was built for has to show.
    std::optional<RuntimePlatform> simulated;
    RuntimePlatform expected;
    bool mobile;
  };
  const Case cases[] = {
#ifdef __linux__
      {std::nullopt, RuntimePlatform::LinuxPlayer, false},
#endif
      {RuntimePlatform::Android, RuntimePlatform::Android, true},
      {RuntimePlatform::IPhonePlayer, RuntimePlatform::IPhonePlayer, true},
      {RuntimePlatform::WindowsPlayer, RuntimePlatform::WindowsPlayer, false},
      {RuntimePlatform::OSXPlayer, RuntimePlatform::OSXPlayer, false},
  };
  for (const Case& test : cases) {
    // Built anew for each case, so a platform simulated by the case before cannot linger.
    detail::ApplicationConfig config = Headless();
    config.simulatedPlatform = test.simulated;
    detail::ConfigureApplication(config);
    EXPECT_EQ(Application::platform(), test.expected);
    EXPECT_EQ(Application::isMobilePlatform(), test.mobile);
  }
}

TEST_F(ApplicationTest, ReachabilityCanBeForced) {
  // Both values are tried because one of them must contradict the real state of the machine; a
  // forced value that was ignored would fail there.
  for (const bool online : {true, false}) {
    detail::ApplicationConfig config = Headless();
    config.forcedReachability = online;
    detail::ConfigureApplication(config);
    EXPECT_EQ(Application::internetReachability(),
              online ? NetworkReachability::ReachableViaLocalAreaNetwork
                     : NetworkReachability::NotReachable);
  }
}

// Brings the loopback interface of the current network namespace up.
void RaiseLoopback() {
  // The socket carries no traffic. It is just the handle that the interface ioctls need.
  const int sock = socket(AF_INET, SOCK_DGRAM, 0);
  ifreq request{};
  // The request starts zeroed and at most IFNAMSIZ - 1 bytes are copied, so the name stays
  // terminated.
  std::strncpy(request.ifr_name, "lo", IFNAMSIZ - 1);
  // The present flags are read first and the two bits added to them, because SIOCSIFFLAGS sets the
  // whole flag word. The cast is there because the OR gives an int while the field is a short.
  if (ioctl(sock, SIOCGIFFLAGS, &request) == 0) {
    request.ifr_flags = static_cast<short>(request.ifr_flags | IFF_UP | IFF_RUNNING);
    ioctl(sock, SIOCSIFFLAGS, &request);
  }
  close(sock);
}

// A fresh network namespace holds nothing but a loopback interface, which is
// no way to the internet even when it is up.
TEST_F(ApplicationTest, AMachineWithOnlyALoopbackIsNotReachable) {
  // Carries one byte, the child's verdict, back to the parent. The work is done in a child because
  // unshare moves the calling process into the new namespace, and the rest of the test run would
  // otherwise lose its network with it.
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  const pid_t child = fork();
  if (child == 0) {
    char verdict = 's';  // skipped: no permission for a namespace of its own
    if (unshare(CLONE_NEWNET) == 0) {
      RaiseLoopback();
      const bool reachable =
          Application::internetReachability() != NetworkReachability::NotReachable;
      verdict = reachable ? 'r' : 'n';
    }
    // _exit leaves without running exit handlers or flushing stdio buffers copied from the parent,
    // so the child neither prints output twice nor carries on as a second test run. The exit
    // status is not looked at; the byte in the pipe is what counts.
    _exit(write(fds[1], &verdict, 1) == 1 ? 0 : 1);
  }
  // With the parent's write end closed, a child that dies before writing makes the read return 0
  // and fails the assertion. Were it left open, the read would wait forever.
  close(fds[1]);
  char verdict = 0;
  ASSERT_EQ(read(fds[0], &verdict, 1), 1);
  close(fds[0]);
  // Reaps the child, so that no zombie stays behind for the rest of the run.
  waitpid(child, nullptr, 0);
  if (verdict == 's') GTEST_SKIP() << "cannot create a network namespace here";
  EXPECT_EQ(verdict, 'n');
}

TEST_F(ApplicationTest, IdentifierComesFromTheConfiguration) {
  // One configuration is reused on purpose: the second identifier has to replace the first, which
  // a value remembered from the first call would not pass.
  detail::ApplicationConfig config = Headless();
  for (const char* identifier : {"org.example.first", "org.example.other"}) {
    config.identifier = identifier;
    detail::ConfigureApplication(config);
    EXPECT_EQ(Application::identifier(), identifier);
  }
}

TEST_F(ApplicationTest, QuitRaisesAFlagUntilCleared) {
  EXPECT_FALSE(Application::quitRequested());
  // Quit returns to its caller and the process goes on; the request is just a flag to be polled.
  Application::Quit();
  EXPECT_TRUE(Application::quitRequested());
  detail::ClearQuitRequest();
  EXPECT_FALSE(Application::quitRequested());
}

TEST_F(ApplicationTest, OpenUrlAcceptsOnlyWebAndStoreAddresses) {
  // Schemes match in either case, and letters outside ASCII pass, while spaces, control characters
  // and a leading dash do not. The entry with an embedded NUL gives its length because a plain
  // literal would end at the NUL: 19 characters of address, the NUL and 4 more make 24.
  const std::vector<std::pair<std::string, bool>> cases = {
      {"http://example.com", true},
      {"https://example.com/path?q=1&r=a%20b#top", true},
      {"HTTPS://EXAMPLE.COM", true},
      {"market://details?id=com.curbside.taxi", true},
      {"Market://search?q=pub:Curbside", true},
      {"https://例え.jp/ünï", true},
      {"", false},
      {"example.com", false},
      {"http://", false},
      {"http:/example.com", false},
      {"httpx://example.com", false},
      {"ftp://example.com", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"mailto:someone@example.com", false},
      {"market:details?id=x", false},
      {"-https://example.com", false},
      {" https://example.com", false},
      {"https://exa mple.com", false},
      {"https://example.com\t", false},
      {"https://example.com\n--help", false},
      {"https://example.com\r", false},
      {std::string("https://example.com\0evil", 24), false},
      {"https://example.com\x7f", false},
      {"https://example.com\x1b[2J", false},
  };
  for (const auto& [address, accepted] : cases) {
    SCOPED_TRACE(address);
    // Taken anew for each address, so the count below covers this one call and not the lines of
    // earlier cases.
    const std::size_t mark = detail::LogMark();
    EXPECT_EQ(Application::OpenURL(address), accepted);
    const auto lines = detail::LoggedSince(mark).lines;
    ASSERT_EQ(lines.size(), 1u);
    if (accepted) {
      EXPECT_EQ(lines.back(), "Opening URL " + address);
    } else {
      EXPECT_TRUE(lines.back().starts_with("Refused to open URL")) << lines.back();
      // The refusal may describe the address but must not copy these characters raw, or one bad
      // address could break the log line in two or send escape codes to a terminal.
      EXPECT_EQ(lines.back().find_first_of("\n\r\t\x1b\x7f"), std::string::npos);
    }
  }
}

// Runs the real opening path against a PATH that each test chooses. Its SetUp replaces the
// headless one, and its TearDown restores headless mode before the directory goes.
class OpenerTest : public ApplicationTest {
 protected:
  void SetUp() override {
    dir_ = MakeTempDir();
    detail::ApplicationConfig config;
    config.openUrlsForReal = true;
    detail::ConfigureApplication(config);
  }
  void TearDown() override {
    ApplicationTest::TearDown();
    fs::remove_all(dir_);
  }
  // An opener that records its arguments, standing in for the desktop's.
  void InstallRecordingOpener() {
    const fs::path opener = dir_ / "xdg-open";
    // The stream is a temporary, closed at the end of this statement, so the script is complete
    // before it is made executable and run. The script writes the argument count and the first
    // argument to args.tmp and then renames it, so args appears in one step and is never seen half
    // written.
    std::ofstream(opener)
        << "#!/bin/sh\nout=\"$(dirname \"$0\")/args\"\n"
           "printf '%s\\n' \"$#\" \"$1\" > \"$out.tmp\" && mv \"$out.tmp\" \"$out\"\n";
    fs::permissions(opener, fs::perms::owner_all);
  }
  // Polls for the file, since the opener is a process of its own that may still be running when
  // OpenURL has returned. It waits at most 500 times 10 ms, about 5 seconds; after that the
  // missing file reads as an empty string and the caller's comparison fails.
  std::string WaitForArguments() {
    const fs::path args = dir_ / "args";
    for (int i = 0; i < 500 && !fs::exists(args); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return ReadFile(args);
  }

  fs::path dir_;
};

TEST_F(OpenerTest, TheAddressReachesTheOpenerAsOneArgumentWithoutAShell) {
  InstallRecordingOpener();
  // The test directory comes first, so the recording script is found ahead of an installed
  // xdg-open. The system directories stay because the script itself needs dirname and mv.
  const testing::ScopedEnv path("PATH", dir_.string() + ":/usr/bin:/bin");
  const fs::path marker = dir_ / "shell-ran";
  // Holds command substitution in both spellings, a separator, a pipe and quotes. A literal space
  // would get the address refused, so ${IFS} stands where a shell would expand one. Any shell that
  // evaluated the address would create the marker file.
  const std::string address = "https://example.com/?a=$(touch${IFS}" + marker.string() +
                              ")&b=`id`;touch${IFS}" + marker.string() + "|'\"";
  EXPECT_TRUE(Application::OpenURL(address));
  // The leading 1 is the argument count: the address was not split, and it arrived byte for byte.
  EXPECT_EQ(WaitForArguments(), "1\n" + address + "\n");
  // Looked at after the wait, when the opener has already run; earlier, a missing marker would
  // prove nothing.
  EXPECT_FALSE(fs::exists(marker));
}

TEST_F(OpenerTest, AMissingOpenerIsLoggedAndReported) {
  // The directory is empty and is the whole PATH, so xdg-open cannot be found.
  const testing::ScopedEnv path("PATH", dir_.string());
  const std::size_t mark = detail::LogMark();
  EXPECT_FALSE(Application::OpenURL("https://example.com"));
  const auto lines = detail::LoggedSince(mark).lines;
  // The address is logged before the attempt, so a failure adds a second line and does not replace
  // the first.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "Opening URL https://example.com");
  EXPECT_NE(lines[1].find("xdg-open"), std::string::npos);
}

// The file's lines with their time taken off: "[info] text".
std::vector<std::string> FileLines(const fs::path& file) {
  static const std::regex stamped(R"(^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3} (.*)$)");
  std::vector<std::string> lines;
  std::istringstream in(ReadFile(file));
  for (std::string line; std::getline(in, line);) {
    std::smatch match;
    // A line without a time stamp is kept under a visible prefix and not dropped, so a missing or
    // malformed stamp shows up in the comparison.
    lines.push_back(std::regex_match(line, match, stamped) ? match[1].str() : "unstamped: " + line);
  }
  return lines;
}

TEST(LogTest, LinesGoToStderrPlainAndToTheFileWithTimeAndLevel) {
  const fs::path dir = MakeTempDir();
  const fs::path dataDir = dir / "nested" / "data";
  fs::create_directories(dataDir);
  // Content from before the open has to survive, which shows that a short log is appended to and
  // not truncated.
  std::ofstream(dataDir / "curbside.log") << "earlier run\n";

  detail::OpenLogFile(dataDir);
  ::testing::internal::CaptureStderr();
  Debug::Log("first line");
  Debug::LogError("second line");
  const std::string stderrText = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(stderrText, "first line\nsecond line\n");
  const std::vector<std::string> written = {"unstamped: earlier run", "[info] first line",
                                            "[error] second line"};
  // Compared while the log is still open, so each line must reach the file as it is logged and not
  // at closing.
  EXPECT_EQ(FileLines(dataDir / "curbside.log"), written);

  detail::CloseLogFile();
  Debug::Log("after close");
  EXPECT_EQ(FileLines(dataDir / "curbside.log"), written);
  // Memory goes on recording after the file is closed. It may also hold lines from earlier tests
  // in this process, so only the last three are compared, and the size check keeps end() - 3
  // within the vector.
  const auto lines = detail::LoggedSince(0).lines;
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(std::vector<std::string>(lines.end() - 3, lines.end()),
            (std::vector<std::string>{"first line", "second line", "after close"}));
  fs::remove_all(dir);
}

// A log past 4 MiB is started over; the one before stays beside it, once.
TEST(LogTest, ALongLogPassesToItsPredecessorAndStartsOver) {
  const fs::path dir = MakeTempDir();
  // 4 * 1024 * 1024 + 1 is 4194305 bytes, one past the limit, so this is the smallest size that
  // has to be started over.
  const std::string full(4 * 1024 * 1024 + 1, 'x');
  // An older predecessor is already there, so the move has to replace it and not fail or keep a
  // third file.
  std::ofstream(dir / "curbside.1.log") << "oldest\n";
  std::ofstream(dir / "curbside.log") << full;
  detail::OpenLogFile(dir);
  ::testing::internal::CaptureStderr();
  Debug::Log("fresh start");
  ::testing::internal::GetCapturedStderr();
  detail::CloseLogFile();
  EXPECT_EQ(FileLines(dir / "curbside.log"), std::vector<std::string>{"[info] fresh start"});
  EXPECT_EQ(ReadFile(dir / "curbside.1.log"), full);
  fs::remove_all(dir);
}

TEST(LogTest, OpeningCreatesTheDataDirectory) {
  const fs::path dir = MakeTempDir();
  // Three levels are missing, so creating just the last directory would not be enough.
  const fs::path dataDir = dir / "does" / "not" / "exist";
  detail::OpenLogFile(dataDir);
  Debug::Log("made it");
  detail::CloseLogFile();
  EXPECT_EQ(FileLines(dataDir / "curbside.log"), std::vector<std::string>{"[info] made it"});
  fs::remove_all(dir);
}

// What stands at curbside.log is written to only when it is a regular file
// of its own: the game neither appends through a link, nor creates a file
// where a dangling one points, nor waits for a FIFO's reader.
TEST(LogTest, OnlyARegularFileIsOpenedAndAnythingElseIsOneLine) {
  const fs::path dir = MakeTempDir();
  const fs::path log = dir / "curbside.log";
  const fs::path other = dir / "other.txt";
  // Lives outside the cases, so that a FIFO made by one case's function stays until the checks are
  // done. It is empty for the other cases.
  std::optional<testing::BlockingFifo> fifo;
  struct Case {
    const char* name;
    // Puts the obstacle in place at the log's path. The functions capture the paths above by
    // reference and run inside the loop, after the clean-up.
    std::function<void()> make;
    const char* problem;
  };
  const Case cases[] = {
      {"a link to another file", [&] { fs::create_symlink(other, log); }, "a symbolic link"},
      {"a dangling link", [&] { fs::create_symlink(dir / "gone" / "new.log", log); },
       "a symbolic link"},
      {"a FIFO", [&] { fifo.emplace(log, testing::BlockingFifo::Waiting::Writer); },
       "not a regular file"},
      {"a directory", [&] { fs::create_directory(log); }, "Is a directory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears what the last case left, whichever kind it was. For a symbolic link this removes the
    // link and not what it points to.
    fs::remove_all(log);
    // Rewritten for each case, so the check below finds these exact bytes unless something was
    // written through the link.
    std::ofstream(other) << "kept\n";
    c.make();
    const std::size_t mark = detail::LogMark();
    detail::OpenLogFile(dir);
    Debug::Log("probe");
    detail::CloseLogFile();
    const auto lines = detail::LoggedSince(mark).lines;
    // The refusal and the probe: a log file that cannot be used costs one line, and logging itself
    // carries on.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "Cannot write the log file " + log.string() + " (" + c.problem +
                            "); logging to stderr only");
    EXPECT_EQ(ReadFile(other), "kept\n");
    // The dangling link points into a directory that does not exist; neither it nor the file may
    // be created.
    EXPECT_FALSE(fs::exists(dir / "gone"));
    EXPECT_FALSE(fifo && fifo->readerBlocked()) << "the open waited for a reader";
    fifo.reset();
  }
  fs::remove_all(dir);
}

// A long run keeps only the last lines; the count of all of them goes on,
// so a mark taken before still tells how many went.
TEST(LogTest, MemoryKeepsTheLastLinesAndCountsTheRest) {
  // Other tests may have logged already, so the counts below are relative to this mark.
  const std::size_t mark = detail::LogMark();
  for (std::size_t i = 0; i < detail::kKeptLogLines + 5; ++i)
    Debug::Log("line " + std::to_string(i));
  const detail::LogExcerpt excerpt = detail::LoggedSince(mark);
  EXPECT_EQ(excerpt.dropped, 5u);
  ASSERT_EQ(excerpt.lines.size(), detail::kKeptLogLines);
  EXPECT_EQ(excerpt.lines.front(), "line 5");
  EXPECT_EQ(excerpt.lines.back(), "line " + std::to_string(detail::kKeptLogLines + 4));
  // The end counts dropped lines as well, so it can serve as the next mark; asking from there
  // gives nothing until more is logged.
  EXPECT_EQ(excerpt.end, mark + detail::kKeptLogLines + 5);
  EXPECT_TRUE(detail::LoggedSince(excerpt.end).lines.empty());
  // A mark older than everything in memory gives what is still kept, not an error.
  EXPECT_EQ(detail::LoggedSince(0).lines.size(), detail::kKeptLogLines);
}

}  // namespace
}  // namespace curbside
