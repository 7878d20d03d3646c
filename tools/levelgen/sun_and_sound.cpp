#include "tools/levelgen/sun_and_sound.h"

namespace levelgen {

// An afternoon sun from the north-east, low enough for long shadows across
// the streets, with a bright sky so that the faces turned from it still
// show their colours. The first level's taxi heads west with its kerb side
// north: the chase and side cameras both see sunlit faces.
Json Sun() {
  return {{"name", "Sun"},
          {"rotation", Json::array({-45, 120, 0})},
          {"components",
           Json::array({{{"type", "Light"},
                         {"color", Json::array({1.0, 0.94, 0.84, 1.0})},
                         {"intensity", 0.85},
                         {"shadows", "Soft"},
                         {"shadowStrength", 0.75},
                         {"ambientSkyColor", Json::array({0.55, 0.6, 0.7, 1.0})},
                         {"ambientGroundColor", Json::array({0.35, 0.32, 0.28, 1.0})}}})}};
}

// The run's sound effects under one holder, which the "Sound" setting
// switches on or off as the level starts.
Json SoundEffectsObject() {
  Json tutorialSound = {
      {"name", "TutorialSound"},
      {"components",
       Json::array({{{"type", "AudioSource"}, {"clip", "ui_click"}, {"playOnAwake", false}}})}};
  Json warning = {{"name", "TimeWarning"},
                  {"active", false},
                  {"components", Json::array({{{"type", "AudioSource"},
                                               {"clip", "warning_beep"},
                                               {"loop", true},
                                               {"playOnAwake", true}}})}};
  return {{"name", "SoundEffects"},
          {"components", Json::array({{{"type", "AudioSource"}, {"playOnAwake", false}}})},
          {"children", Json::array({warning, tutorialSound})}};
}

// The stored settings as the level starts: sound effects, and the sun's
// shadows by the graphics level. The level has no music of its own; the
// music player that outlives the scenes follows "Music" itself.
Json SettingsObject() {
  return {{"name", "Settings"},
          {"components", Json::array({{{"type", "CheckQualitySettingsOnGamePlay"},
                                       {"directionalLight", Ref("Sun")},
                                       {"soundSource", Ref("SoundEffects")}}})}};
}

}  // namespace levelgen
