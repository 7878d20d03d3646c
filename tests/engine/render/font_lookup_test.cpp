// Fonts by fontconfig name: the face asked for, or one line naming it.
#include "engine/render/font_lookup.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace curbside::detail {
namespace {

// Looks fonts up by fontconfig name and checks the file or the error that comes back; the DejaVu
// fonts must be installed.
TEST(FontLookupTest, AFamilyAndStyleFindTheirFile) {
  const std::pair<std::string, std::string> cases[] = {
      {"DejaVu Sans", "DejaVuSans.ttf"},
      {"dejavu sans", "DejaVuSans.ttf"},
      {"DejaVu Sans:bold", "DejaVuSans-Bold.ttf"},
  };
  for (const auto& [name, file] : cases) {
    // Only the file name is compared, so the directory the fonts live in does not matter.
    EXPECT_EQ(std::filesystem::path(FindFontFile(name)).filename(), file) << name;
  }
}

TEST(FontLookupTest, AFamilyNotInstalledIsOneLineNotAnotherFont) {
  // The last two name no family at all and must be refused like an unknown one.
  for (const std::string name : {"No Such Family 7f3a", "", ":bold"}) {
    try {
      const std::string file = FindFontFile(name);
      ADD_FAILURE() << "\"" << name << "\" gave " << file;
    } catch (const FontError& error) {
      EXPECT_EQ(error.what(), "no installed font matches \"" + name + "\" (fontconfig)");
    }
  }
}

}  // namespace
}  // namespace curbside::detail
