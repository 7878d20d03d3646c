// The settings panel of the main menu: graphics quality stepped through
// "Low", "Medium" and "High", sound and music on or off, and the control
// style of the vehicle. Every choice is previewed at once; Save stores the
// four choices, Cancel puts back what was stored when the panel opened.
#pragma once

#include <vector>

#include "platform/engine.h"

namespace curbside {

class GameSettingsManager : public Component {
  CURBSIDE_COMPONENT(GameSettingsManager)

 public:
  static inline Ref<GameSettingsManager> instance;

  std::vector<Ref<GameObject>> controlsGlow;  // 0 touch buttons, 1 steering wheel, 2 tilt
  std::vector<Ref<GameObject>> musicglow;     // 0 music on, 1 music off
  std::vector<Ref<GameObject>> soundsGlow;    // 0 sound on, 1 sound off
  Ref<Text> gfxText;
  Ref<AudioSource> soundAudioSource;  // switched on for sound on, off for sound off
  Ref<AudioSource> musicAudioSource;  // the same for music
  // What the store held when the panel was enabled; Cancel restores these.
  int gfxValue = 0;
  int controlsValue = 0;
  int soundsValue = 0;
  int musicValue = 0;
  int tempValueofGraphics = 0;  // the graphics level on display while stepping
  Ref<Button> leftGfxButton;
  Ref<Button> rightGfxButton;
  // The player's choices, stored by Save.
  int soundsFinal_Value = 0;
  int musicFinal_Value = 0;
  int controlsFinal_Value = 0;
  int graphicsFinal_Value = 0;

  void Awake() override;
  void OnEnable() override;
  // The arrows follow the level on display: none below "Low", none above "High".
  void Update() override;

  void SetGfxRight();
  void SetGfxLeft();
  void SetSound(int _index);
  void SetMusic(int _index);
  void SetControls(int _index);
  void SaveSettings();
  void CancelSettings();

  void CheckSettings();
  void CheckBeforeSavingSettings();
  void SetLeftRightButtonsOfGfx(int number, int min, int max);

 private:
  void Apply(int controls, int sound, int music, int graphics);
  void ShowGraphics(int level);
  void ShowControls(int style);
  // Marks and source of a switch: index 0 on, 1 off; other values only clear the marks.
  static void ShowSwitch(const std::vector<Ref<GameObject>>& marks, const Ref<AudioSource>& source,
                         int index);
};

}  // namespace curbside
