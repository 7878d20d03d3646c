/*
 * Runs the settings panel on two sets of numbers: the values read from the store when the panel is
 * enabled, and the final values that the setters change. Each setter previews its choice through a
 * Show method and then records it; nothing chosen reaches the store until SaveSettings. Apply
 * sends either set through the same Show methods, which is how cancelling undoes a preview. For
 * sound and music 0 means on, as the other readers of those keys expect.
 */
#include "game/settings/game_settings_manager.h"

#include <algorithm>
#include <array>
#include <string>

#include "platform/vehicle.h"

namespace curbside {

CURBSIDE_REGISTER_COMPONENT(GameSettingsManager,
                            Field("controlsGlow", &GameSettingsManager::controlsGlow),
                            Field("musicglow", &GameSettingsManager::musicglow),
                            Field("soundsGlow", &GameSettingsManager::soundsGlow),
                            Field("gfxText", &GameSettingsManager::gfxText),
                            Field("soundAudioSource", &GameSettingsManager::soundAudioSource),
                            Field("musicAudioSource", &GameSettingsManager::musicAudioSource),
                            Field("gfxValue", &GameSettingsManager::gfxValue),
                            Field("controlsValue", &GameSettingsManager::controlsValue),
                            Field("soundsValue", &GameSettingsManager::soundsValue),
                            Field("musicValue", &GameSettingsManager::musicValue),
                            Field("tempValueofGraphics", &GameSettingsManager::tempValueofGraphics),
                            Field("leftGfxButton", &GameSettingsManager::leftGfxButton),
                            Field("rightGfxButton", &GameSettingsManager::rightGfxButton),
                            Field("soundsFinal_Value", &GameSettingsManager::soundsFinal_Value),
                            Field("musicFinal_Value", &GameSettingsManager::musicFinal_Value),
                            Field("controlsFinal_Value", &GameSettingsManager::controlsFinal_Value),
                            Field("graphicsFinal_Value", &GameSettingsManager::graphicsFinal_Value),
                            Operation("SetGfxRight", &GameSettingsManager::SetGfxRight),
                            Operation("SetGfxLeft", &GameSettingsManager::SetGfxLeft),
                            Operation("SetSound", &GameSettingsManager::SetSound),
                            Operation("SetMusic", &GameSettingsManager::SetMusic),
                            Operation("SetControls", &GameSettingsManager::SetControls),
                            Operation("SaveSettings", &GameSettingsManager::SaveSettings),
                            Operation("CancelSettings", &GameSettingsManager::CancelSettings),
                            Operation("CheckSettings", &GameSettingsManager::CheckSettings),
                            Operation("CheckBeforeSavingSettings",
                                      &GameSettingsManager::CheckBeforeSavingSettings))

namespace {
constexpr int kLowest = 0;
constexpr int kHighest = 2;
constexpr int kLastControlStyle = 2;  // touch buttons, steering wheel, tilt
constexpr int kLastSwitch = 1;        // on, off

// The stored numbers are the game's own; the vehicle package has its own
// order and a joystick mode that the game never offers.
constexpr std::array<VehicleInputMode, 3> kInputModes = {
    VehicleInputMode::TouchButtons, VehicleInputMode::SteeringWheel, VehicleInputMode::Tilt};

// The sign is tested first, since a negative number cast to size_t would become a huge one.
bool InRange(int value, std::size_t count) {
  return value >= 0 && static_cast<std::size_t>(value) < count;
}

// Empty entries are skipped, so a scene may leave a mark unset.
void SwitchOffAll(const std::vector<Ref<GameObject>>& marks) {
  for (const Ref<GameObject>& mark : marks) {
    if (mark) mark->SetActive(false);
  }
}

// Does nothing for an index without a mark, so a list shorter than the number of choices is
// harmless.
void SwitchOn(const std::vector<Ref<GameObject>>& marks, int index) {
  if (InRange(index, marks.size()) && marks[static_cast<std::size_t>(index)]) {
    marks[static_cast<std::size_t>(index)]->SetActive(true);
  }
}

// A stored choice the panel does not offer (written by hand, or by another
// build) is put back as the nearest one it does, and said once: the panel
// then shows what the engine runs, the arrows step from there, and every
// other reader of the key sees a choice it knows.
int StoredChoice(const std::string& key, int last) {
  const int stored = PreferenceStore::GetInt(key);
  // With a last choice of 2, a stored 7 becomes 2 and a stored -1 becomes 0.
  const int choice = std::clamp(stored, 0, last);
  if (choice != stored) {
    Debug::Log("Settings: stored \"" + key + "\" " + std::to_string(stored) +
               " is not one of 0 to " + std::to_string(last) + "; stored as " +
               std::to_string(choice));
    PreferenceStore::SetInt(key, choice);
  }
  return choice;
}
}  // namespace

void GameSettingsManager::Awake() {
  // The latest panel to wake takes this over; AudioController reaches the music switch through it.
  instance = this;
}

void GameSettingsManager::OnEnable() {
  // Both sets start equal, so saving an untouched panel stores the same four choices again.
  gfxValue = graphicsFinal_Value = StoredChoice("Graphics", kHighest);
  controlsValue = controlsFinal_Value = StoredChoice("Controls", kLastControlStyle);
  soundsValue = soundsFinal_Value = StoredChoice("Sound", kLastSwitch);
  musicValue = musicFinal_Value = StoredChoice("Music", kLastSwitch);
  // The arrows step from this number, so it has to start at the stored level too.
  tempValueofGraphics = gfxValue;
  // Must follow the reads above, since it applies the values they have just set.
  CheckSettings();
}

void GameSettingsManager::Update() {
  // Checked every frame, so the setters need not refresh the arrows themselves.
  SetLeftRightButtonsOfGfx(tempValueofGraphics, kLowest, kHighest);
}

// With 0 to 2, level 0 disables the left arrow, 2 the right one and 1 neither. A number outside
// the range leaves both as they were. Both buttons must be set for either to be changed.
void GameSettingsManager::SetLeftRightButtonsOfGfx(int number, int min, int max) {
  if (!leftGfxButton || !rightGfxButton) return;
  if (number > min && number < max) {
    leftGfxButton->interactable = true;
    rightGfxButton->interactable = true;
  } else if (number == min) {
    leftGfxButton->interactable = false;
    rightGfxButton->interactable = true;
  } else if (number == max) {
    leftGfxButton->interactable = true;
    rightGfxButton->interactable = false;
  }
}

// Applies the values from when the panel was enabled, both on opening and on cancelling.
void GameSettingsManager::CheckSettings() {
  Apply(controlsValue, soundsValue, musicValue, gfxValue);
}

// Applies the player's pending choices without storing them.
void GameSettingsManager::CheckBeforeSavingSettings() {
  Apply(controlsFinal_Value, soundsFinal_Value, musicFinal_Value, graphicsFinal_Value);
}

void GameSettingsManager::Apply(int controls, int sound, int music, int graphics) {
  ShowControls(controls);
  ShowSwitch(soundsGlow, soundAudioSource, sound);
  ShowSwitch(musicglow, musicAudioSource, music);
  ShowGraphics(graphics);
}

// The arrows stop at the ends even when called past them (a script, a
// second binding).
void GameSettingsManager::SetGfxRight() {
  // Capping before the step keeps the result in range: 1 goes to 2, and 2 is first brought to 1
  // and so stays at 2.
  tempValueofGraphics = std::min(tempValueofGraphics, kHighest - 1) + 1;
  ShowGraphics(tempValueofGraphics);
  graphicsFinal_Value = tempValueofGraphics;
}

void GameSettingsManager::SetGfxLeft() {
  // The mirror of the step right: 0 is first raised to 1 and so stays at 0.
  tempValueofGraphics = std::max(tempValueofGraphics, kLowest + 1) - 1;
  ShowGraphics(tempValueofGraphics);
  graphicsFinal_Value = tempValueofGraphics;
}

// The index is recorded as given, even one that ShowSwitch does not accept, so a button's binding
// must pass 0 for on or 1 for off.
void GameSettingsManager::SetSound(int _index) {
  ShowSwitch(soundsGlow, soundAudioSource, _index);
  soundsFinal_Value = _index;
}

void GameSettingsManager::SetMusic(int _index) {
  ShowSwitch(musicglow, musicAudioSource, _index);
  musicFinal_Value = _index;
  Debug::Log("Music Value" + std::to_string(_index));
}

// The index is the game's own control style, the position in kInputModes, and not the vehicle
// package's number.
void GameSettingsManager::SetControls(int _index) {
  ShowControls(_index);
  controlsFinal_Value = _index;
}

void GameSettingsManager::SaveSettings() {
  // Writes the final values, not those read on opening. The keys must match the names read in
  // OnEnable, and by CheckQualitySettingsOnGamePlay when a level starts.
  PreferenceStore::SetMany({{"Graphics", graphicsFinal_Value},
                            {"Controls", controlsFinal_Value},
                            {"Sound", soundsFinal_Value},
                            {"Music", musicFinal_Value}});
  // Applied again after storing, so what is shown and running matches what was just saved.
  CheckBeforeSavingSettings();
}

void GameSettingsManager::CancelSettings() {
  // Nothing is written here, because the previews never touched the store; only the display and
  // the running settings have to be put back.
  CheckSettings();
}

// An unknown level (a scene's field, never the store) keeps the name on
// display but still reaches the engine, which takes the nearest level it has.
void GameSettingsManager::ShowGraphics(int level) {
  const std::vector<std::string>& names = QualitySettings::names();
  // The level must lie within the panel's own range and also have a name in the engine's list,
  // which may be shorter.
  if (gfxText && level >= kLowest && level <= kHighest && InRange(level, names.size())) {
    gfxText->text = names[static_cast<std::size_t>(level)];
  }
  QualitySettings::SetQualityLevel(level);
}

void GameSettingsManager::ShowControls(int style) {
  // Cleared before the range check, so an unknown style leaves no mark lit while the vehicle keeps
  // its current input mode.
  SwitchOffAll(controlsGlow);
  if (!InRange(style, kInputModes.size())) return;
  VehicleInput::mode = kInputModes[static_cast<std::size_t>(style)];
  SwitchOn(controlsGlow, style);
}

void GameSettingsManager::ShowSwitch(const std::vector<Ref<GameObject>>& marks,
                                     const Ref<AudioSource>& source, int index) {
  SwitchOffAll(marks);
  // Any other index returns here with the marks dark and the source's object left as it was.
  if (index != 0 && index != 1) return;
  SwitchOn(marks, index);
  // Switches the whole object and not just the source. AudioController reads the active state of
  // the music source's object, so this line also silences or restores the music player that lives
  // outside the scene.
  if (source) source->gameObject->SetActive(index == 0);
}

}  // namespace curbside
