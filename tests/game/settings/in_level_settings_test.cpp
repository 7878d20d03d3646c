// The stored settings inside a level, and the music player that outlives
// the scenes: a small scene for the rules, the shipped level for its wiring.
#include <gtest/gtest.h>

#include "engine/scene/scene_loads.h"
#include "game/level/hood_script.h"
#include "game/settings/audio_controller.h"
#include "game/settings/check_quality_settings_on_game_play.h"
#include "platform/vehicle.h"
#include "support/test_world.h"

namespace curbside::testing {
namespace {

// The light has hard shadows of its own, so a Hard result below means that the graphics setting
// left it alone.
const char* const kLevel = R"({"objects": [
  {"name": "Sun", "components": [{"type": "Light", "shadows": "Hard"}]},
  {"name": "Effects"}, {"name": "Music"},
  {"name": "Settings", "components": [{"type": "CheckQualitySettingsOnGamePlay",
    "directionalLight": {"ref": "Sun"}, "soundSource": {"ref": "Effects"},
    "musicSource": {"ref": "Music"}}]}]})";

class InLevelSettingsTest : public ::testing::Test {
 protected:
  // The listener's volume is static and one test sets it to 0, so it is restored for the tests
  // that follow.
  ~InLevelSettingsTest() override { AudioListener::volume = 1.0f; }
  TestWorld world;
};

TEST_F(InLevelSettingsTest, TheLevelStartsWithTheStoredSoundMusicAndShadows) {
  struct Case {
    int sound, music, graphics;
    bool effectsOn, musicOn;
    LightShadows shadows;
  };
  // Only 0 turns sound or music on; 1 and the odd values 3 and -1 all leave them off. Graphics 0
  // gives soft shadows and 1 none, while 2 and the unknown 9 keep the level's own hard ones.
  const Case cases[] = {
      {1, 0, 0, false, true, LightShadows::Soft},
      {0, 1, 1, true, false, LightShadows::None},
      {0, 0, 2, true, true, LightShadows::Hard},  // "High" keeps the level's own
      {3, -1, 9, false, false, LightShadows::Hard},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("sound " + std::to_string(c.sound) + ", music " + std::to_string(c.music) +
                 ", graphics " + std::to_string(c.graphics));
    PreferenceStore::SetInt("Sound", c.sound);
    PreferenceStore::SetInt("Music", c.music);
    PreferenceStore::SetInt("Graphics", c.graphics);
    // Silenced first, so that the full volume checked below must have been set by the level as it
    // starts.
    AudioListener::volume = 0.0f;
    world.LoadSceneText("Game Play", kLevel);
    world.Step();
    EXPECT_EQ(GameObject::Find("Effects")->activeSelf(), c.effectsOn);
    EXPECT_EQ(GameObject::Find("Music")->activeSelf(), c.musicOn);
    EXPECT_EQ(GameObject::Find("Sun")->GetComponent<Light>()->shadows, c.shadows);
    EXPECT_FLOAT_EQ(AudioListener::volume, 1.0f);
    // Each load builds a new component, and the shared instance must point at the new one rather
    // than at the one from the previous scene.
    EXPECT_EQ(CheckQualitySettingsOnGamePlay::instance.get(),
              GameObject::Find("Settings")->GetComponent<CheckQualitySettingsOnGamePlay>());
  }
}

// With sound off nothing the run plays through its own sources is heard.
TEST_F(InLevelSettingsTest, TheShippedLevelSilencesItsEffectsAndTheTaxiWithSoundOff) {
  // The level is loaded once with sound off and once with it on, so each source is shown to follow
  // the setting and not just to be silent.
  for (const int sound : {1, 0}) {
    SCOPED_TRACE(sound);
    PreferenceStore::SetInt("Sound", sound);
    PreferenceStore::SetInt("Graphics", 1);
    PreferenceStore::SetInt("Level", 1);
    detail::LoadSceneNow("Game Play");
    world.Step();
    const HoodScript& run = *HoodScript::instance;
    ASSERT_TRUE(run.source);
    ASSERT_TRUE(run.timeWarning);
    EXPECT_EQ(run.source->isActiveAndEnabled(), sound == 0);
    EXPECT_EQ(run.timeWarning->gameObject->activeInHierarchy(), false)
        << "until the clock runs low";
    // The warning hangs below the effects source, so switching that object off silences the
    // warning too, even when the clock later runs low.
    EXPECT_EQ(run.timeWarning->transform->parent()->gameObject, run.source->gameObject);
    // The engine sound has an audio source of its own, so it is checked separately.
    const auto* engine = FindObjectOfType<VehicleEngineSound>();
    ASSERT_NE(engine, nullptr);
    EXPECT_EQ(engine->GetComponent<AudioSource>()->isActiveAndEnabled(), sound == 0);
    EXPECT_EQ(GameObject::Find("Sun")->GetComponent<Light>()->shadows, LightShadows::None);
  }
}

TEST_F(InLevelSettingsTest, TheMusicPlaysQuietlyInALevelAndFullyElsewhereAcrossLoads) {
  world.LoadSceneText("Splash", R"({"objects": [{"name": "Player", "components": [
    {"type": "AudioSource", "clip": "music_loop", "loop": true}, {"type": "AudioController"}]}]})");
  world.Step();
  // Kept to compare with later lookups: the same address means that the player was carried over,
  // not built again by a load.
  GameObject* player = GameObject::Find("Player");
  const auto volume = [player] { return player->GetComponent<AudioSource>()->volume; };
  struct Visit {
    const char* scene;
    int music;
    float volume;
  };
  // Music switched on plays at 0.1 in "Game Play" and at 1 in the other scenes, and a stored 1
  // silences it in both. The last visit shows that 2 does not count as off here: the level still
  // plays at 0.1.
  for (const Visit& v : {Visit{"Main Menu", 0, 1.0f}, Visit{"Game Play", 0, 0.1f},
                         Visit{"Game Over", 0, 1.0f}, Visit{"Game Play", 1, 0.0f},
                         Visit{"Level Selection", 1, 0.0f}, Visit{"Game Play", 2, 0.1f}}) {
    SCOPED_TRACE(std::string(v.scene) + ", music " + std::to_string(v.music));
    // Stored before the load, so that the new scene's first frame can already have the right
    // volume.
    PreferenceStore::SetInt("Music", v.music);
    world.LoadSceneText(v.scene, R"({"objects": []})");
    world.Step();
    ASSERT_EQ(GameObject::Find("Player"), player) << "the player outlives every load";
    EXPECT_FLOAT_EQ(volume(), v.volume) << "from the first frame of the scene";
    EXPECT_EQ(player->GetComponent<AudioController>()->scene, v.scene);
  }
}

}  // namespace
}  // namespace curbside::testing
