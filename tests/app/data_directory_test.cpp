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

TEST(DataDirectoryTest, FollowsXdgDataHomeWhenItIsAbsolute) {
  const testing::ScopedEnv home("HOME", "/home/player");
  const std::vector<std::pair<std::optional<std::string>, fs::path>> cases = {
      {"/srv/data", "/srv/data/curbside"},
      {"relative/data", "/home/player/.local/share/curbside"},
      {"", "/home/player/.local/share/curbside"},
      {std::nullopt, "/home/player/.local/share/curbside"},
  };
  for (const auto& [xdg, expected] : cases) {
    const testing::ScopedEnv dataHome("XDG_DATA_HOME", xdg);
    EXPECT_EQ(detail::DefaultDataDirectory(), expected) << xdg.value_or("(unset)");
  }
}

}  // namespace
}  // namespace curbside
