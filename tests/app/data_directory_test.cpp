/*
 * Checks how the default data and state directories are chosen from the environment: an absolute
 * XDG path gets curbside appended, and anything else falls back to a path under HOME. A table of
 * two rows puts both functions through the same four values, with the variables set before each
 * call.
 */
#include "app/data_directory.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/scoped_env.h"

namespace curbside {
namespace {

namespace fs = std::filesystem;

// The data and the state (log, window) follow their own XDG variables.
TEST(DataDirectoryTest, FollowsItsXdgVariableWhenItIsAbsolute) {
  // HOME is fixed so that the fallback paths can be written out in full.
  const testing::ScopedEnv home("HOME", "/home/player");
  struct Kind {
    const char* variable;
    fs::path (*directory)();
    fs::path fallback;
  };
  const Kind kinds[] = {
      {"XDG_DATA_HOME", detail::DefaultDataDirectory, "/home/player/.local/share/curbside"},
      {"XDG_STATE_HOME", detail::DefaultStateDirectory, "/home/player/.local/state/curbside"},
  };
  for (const Kind& kind : kinds) {
    const std::vector<std::pair<std::optional<std::string>, fs::path>> cases = {
        {"/srv/dir", "/srv/dir/curbside"},
        {"relative/dir", kind.fallback},
        {"", kind.fallback},
        {std::nullopt, kind.fallback},
    };
    // The other variable set elsewhere must not move this directory.
    const testing::ScopedEnv other(
        kind.variable == std::string("XDG_DATA_HOME") ? "XDG_STATE_HOME" : "XDG_DATA_HOME",
        "/elsewhere");
    for (const auto& [xdg, expected] : cases) {
      const testing::ScopedEnv value(kind.variable, xdg);
      // value_or keeps an unset variable apart from an empty one in the failure message.
      EXPECT_EQ(kind.directory(), expected) << kind.variable << "=" << xdg.value_or("(unset)");
    }
  }
}

}  // namespace
}  // namespace curbside
