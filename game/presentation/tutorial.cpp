/*
 * Runs the walk-through as a chain of named operations. Start shows the first element; each hide
 * operation except the last goes through Advance, which switches off the indicator and hands the
 * name of the next show operation to Invoke. The order of the steps therefore lives only in those
 * strings. Advance leaves the element itself on, so the screen fills up as the chain moves along.
 */
#include "game/presentation/tutorial.h"

namespace curbside {

// The show operations are scheduled by these names, so renaming one means changing its entry here
// and the string in the hide operation before it.
CURBSIDE_REGISTER_COMPONENT(
    Tutorial, Field("_tutorial", &Tutorial::_tutorial),
    Field("_mainControl", &Tutorial::_mainControl), Field("_map", &Tutorial::_map),
    Field("_mapIndicator", &Tutorial::_mapIndicator), Field("_timmer", &Tutorial::_timmer),
    Field("_timmerIndicator", &Tutorial::_timmerIndicator),
    Field("_pauseBtn", &Tutorial::_pauseBtn),
    Field("_pauseBtnIndicator", &Tutorial::_pauseBtnIndicator),
    Field("_camera", &Tutorial::_camera), Field("_cameraIndicator", &Tutorial::_cameraIndicator),
    Field("_horn", &Tutorial::_horn), Field("_hornIndicator", &Tutorial::_hornIndicator),
    Field("_race", &Tutorial::_race),
    Field("_raceButtonIndicator", &Tutorial::_raceButtonIndicator),
    Field("_brake", &Tutorial::_brake), Field("_brakeIndicator", &Tutorial::_brakeIndicator),
    Field("_left", &Tutorial::_left),
    Field("_leftButtonIndicator", &Tutorial::_leftButtonIndicator),
    Field("_right", &Tutorial::_right),
    Field("_rightButtonIndicator", &Tutorial::_rightButtonIndicator),
    Field("_pick", &Tutorial::_pick), Field("_pickIndicator", &Tutorial::_pickIndicator),
    Field("_audioSource", &Tutorial::_audioSource), Field("skipButton", &Tutorial::skipButton),
    Operation("ShowMap", &Tutorial::ShowMap), Operation("showTime", &Tutorial::showTime),
    Operation("Pause", &Tutorial::Pause), Operation("showCamera", &Tutorial::showCamera),
    Operation("showHorn", &Tutorial::showHorn),
    Operation("showRaceButton", &Tutorial::showRaceButton),
    Operation("ShowBrakeButton", &Tutorial::ShowBrakeButton),
    Operation("ShowLeftButton", &Tutorial::ShowLeftButton),
    Operation("ShowRightButton", &Tutorial::ShowRightButton),
    Operation("ShowPickAndDropButton", &Tutorial::ShowPickAndDropButton),
    Operation("hideMapIndicator", &Tutorial::hideMapIndicator),
    Operation("hideTimeIndicator", &Tutorial::hideTimeIndicator),
    Operation("hidePauseIndicator", &Tutorial::hidePauseIndicator),
    Operation("hideCameraCountIndicator", &Tutorial::hideCameraCountIndicator),
    Operation("hideHornIndicator", &Tutorial::hideHornIndicator),
    Operation("hideRaceIndicator", &Tutorial::hideRaceIndicator),
    Operation("hideBrakeIndicator", &Tutorial::hideBrakeIndicator),
    Operation("hideLeftIndicator", &Tutorial::hideLeftIndicator),
    Operation("hideRightIndicator", &Tutorial::hideRightIndicator),
    Operation("hidePickIndicator", &Tutorial::hidePickIndicator),
    Operation("OnSkip", &Tutorial::OnSkip), Operation("soundBtn", &Tutorial::soundBtn))

namespace {
// An unassigned reference is passed over, so the chain still runs when a scene leaves out an
// element or an indicator.
void SetShown(const Ref<GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}
}  // namespace

void Tutorial::Start() {
  ShowMap();
}

// `sound` is true for the first two steps only; the later ones appear silently, after the sound
// that Advance has already played for the press.
void Tutorial::Show(const Ref<GameObject>& element, const Ref<GameObject>& indicator, bool sound) {
  SetShown(element, true);
  SetShown(indicator, true);
  if (sound) soundBtn();
}

// Shared by the first nine steps. The indicator goes off and the sound plays at once; only the
// next element waits for kStepDelay.
void Tutorial::Advance(const Ref<GameObject>& indicator, const char* next) {
  SetShown(indicator, false);
  soundBtn();
  Invoke(next, kStepDelay);
}

void Tutorial::ShowMap() {
  Show(_map, _mapIndicator, true);
}
void Tutorial::showTime() {
  Show(_timmer, _timmerIndicator, true);
}
void Tutorial::Pause() {
  Show(_pauseBtn, _pauseBtnIndicator, false);
}
void Tutorial::showCamera() {
  Show(_camera, _cameraIndicator, false);
}
void Tutorial::showHorn() {
  Show(_horn, _hornIndicator, false);
}
void Tutorial::showRaceButton() {
  Show(_race, _raceButtonIndicator, false);
}
void Tutorial::ShowBrakeButton() {
  Show(_brake, _brakeIndicator, false);
}
void Tutorial::ShowLeftButton() {
  Show(_left, _leftButtonIndicator, false);
}
void Tutorial::ShowRightButton() {
  Show(_right, _rightButtonIndicator, false);
}
void Tutorial::ShowPickAndDropButton() {
  Show(_pick, _pickIndicator, false);
}

// A press here switches off _mapIndicator and plays the sound; 0.2 s later showTime turns on
// _timmer with its indicator and plays the sound again.
void Tutorial::hideMapIndicator() {
  Advance(_mapIndicator, "showTime");
}
void Tutorial::hideTimeIndicator() {
  Advance(_timmerIndicator, "Pause");
}
void Tutorial::hidePauseIndicator() {
  Advance(_pauseBtnIndicator, "showCamera");
}
void Tutorial::hideCameraCountIndicator() {
  Advance(_cameraIndicator, "showHorn");
}
void Tutorial::hideHornIndicator() {
  Advance(_hornIndicator, "showRaceButton");
}
void Tutorial::hideRaceIndicator() {
  Advance(_raceButtonIndicator, "ShowBrakeButton");
}
void Tutorial::hideBrakeIndicator() {
  Advance(_brakeIndicator, "ShowLeftButton");
}
void Tutorial::hideLeftIndicator() {
  Advance(_leftButtonIndicator, "ShowRightButton");
}
void Tutorial::hideRightIndicator() {
  Advance(_rightButtonIndicator, "ShowPickAndDropButton");
}

// The tenth step has no successor, so it does not call Advance: "On" is stored and the controls
// return within the same call, without the step delay.
void Tutorial::hidePickIndicator() {
  SetShown(_pickIndicator, false);
  soundBtn();
  PreferenceStore::SetInt("On", 1);
  BringControlsBack();
}

// Reaches the same stored value and the same visible controls as the last step, but can do so from
// any step and plays no sound.
void Tutorial::OnSkip() {
  BringControlsBack();
  PreferenceStore::SetInt("On", 1);
}

// The indicators need no switching off one by one, since they sit inside the overlay that is
// hidden here.
void Tutorial::BringControlsBack() {
  SetShown(_tutorial, false);
  SetShown(_mainControl, true);
}

void Tutorial::soundBtn() {
  if (_audioSource) _audioSource->Play();
}

}  // namespace curbside
