// The first-time walk through the driving screen of level 1: ten elements
// revealed one at a time, each with a pointing indicator; the player's press
// on a step's button hides its indicator and, a moment later, reveals the
// next. Finishing or skipping stores "On" = 1 and brings the controls back.
// It sits on the overlay, so step 1 shows when the overlay is first shown.
#pragma once

#include "platform/engine.h"

namespace curbside {

class Tutorial : public Component {
  CURBSIDE_COMPONENT(Tutorial)

 public:
  Ref<GameObject> _tutorial;
  Ref<GameObject> _mainControl;
  Ref<GameObject> _map;
  Ref<GameObject> _mapIndicator;
  Ref<GameObject> _timmer;
  Ref<GameObject> _timmerIndicator;
  Ref<GameObject> _pauseBtn;
  Ref<GameObject> _pauseBtnIndicator;
  Ref<GameObject> _camera;
  Ref<GameObject> _cameraIndicator;
  Ref<GameObject> _horn;
  Ref<GameObject> _hornIndicator;
  Ref<GameObject> _race;
  Ref<GameObject> _raceButtonIndicator;
  Ref<GameObject> _brake;
  Ref<GameObject> _brakeIndicator;
  Ref<GameObject> _left;
  Ref<GameObject> _leftButtonIndicator;
  Ref<GameObject> _right;
  Ref<GameObject> _rightButtonIndicator;
  Ref<GameObject> _pick;
  Ref<GameObject> _pickIndicator;
  Ref<AudioSource> _audioSource;
  Ref<Button> skipButton;  // bound to OnSkip in the scene

  void Start() override;

  // Show operations, scheduled by name.
  void ShowMap();
  void showTime();
  void Pause();
  void showCamera();
  void showHorn();
  void showRaceButton();
  void ShowBrakeButton();
  void ShowLeftButton();
  void ShowRightButton();
  void ShowPickAndDropButton();

  // Advance operations, one per step's button.
  void hideMapIndicator();
  void hideTimeIndicator();
  void hidePauseIndicator();
  void hideCameraCountIndicator();
  void hideHornIndicator();
  void hideRaceIndicator();
  void hideBrakeIndicator();
  void hideLeftIndicator();
  void hideRightIndicator();
  void hidePickIndicator();

  // Ends the tutorial at once. A step already scheduled still shows, inside
  // the hidden overlay.
  void OnSkip();
  void soundBtn();

  // Seconds between a step's button and the next step.
  static constexpr float kStepDelay = 0.2f;

 private:
  void Show(const Ref<GameObject>& element, const Ref<GameObject>& indicator, bool sound);
  void Advance(const Ref<GameObject>& indicator, const char* next);
  void BringControlsBack();
};

}  // namespace curbside
