// Every clip the scenes and templates name is a sound file the game ships:
// a misspelt name would only show as silence and a log line at run time.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "engine/audio/wav_clip.h"

namespace curbside::testing {
namespace {

TEST(ClipAssets, EveryNamedClipIsAShippedSound) {
  const std::filesystem::path assets(CURBSIDE_ASSET_DIR);
  // Source clips and the run controller's one-shot names.
  const std::regex named(R"re("(clip|buttonclick|dollarEffect|hornEffect)"\s*:\s*"([^"]*)")re");
  int clips = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(assets)) {
    if (entry.path().extension() != ".json") continue;
    std::ifstream file(entry.path());
    std::stringstream text;
    text << file.rdbuf();
    const std::string content = text.str();
    for (auto it = std::sregex_iterator(content.begin(), content.end(), named);
         it != std::sregex_iterator(); ++it) {
      const std::string clip = (*it)[2];
      if (clip.empty()) continue;
      ++clips;
      SCOPED_TRACE(entry.path().string() + ": " + clip);
      ASSERT_TRUE(detail::IsClipName(clip));
      EXPECT_NO_THROW(detail::LoadWavClip(assets / "sounds" / (clip + ".wav")));
    }
  }
  EXPECT_GT(clips, 0) << "the level scene names its sounds";
}

}  // namespace
}  // namespace curbside::testing
