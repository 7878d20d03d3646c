// The settings panel of the shipped main menu: what it shows when it opens,
// the graphics arrows, and preview, save and cancel against the stored keys.
#include "game/settings/game_settings_manager.h"

#include <gtest/gtest.h>

#include <functional>

#include "game/menus/menu_test_support.h"
#include "platform/vehicle.h"

namespace curbside::testing {
namespace {

// Drives the shipped menu by pressing its buttons through their object paths, then compares three
// views of the same choices: what the panel shows, what the engine runs with, and what the
// preference store holds. A tap changes the first two at once, and the store waits for a save. The
// stored numbers run in the order of the buttons: Controls 0, 1 and 2 are touch buttons, wheel and
// tilt, while Sound and Music hold 0 for on and 1 for off. The panel reads the store on opening,
// so keys have to be set before the menu is loaded.
constexpr const char* kCard = "Canvas/SettingsPanel/Card/";

// The settings in force, as opposed to the stored ones. Music is not among them; its effect is
// checked through the player's volume further down.
struct Applied {
  int quality;
  VehicleInputMode mode;
  bool soundSourceOn;
  bool operator==(const Applied&) const = default;
};

// Lets gtest print a mismatch in words instead of raw bytes. It has to sit in the namespace of
// Applied to be found.
std::ostream& operator<<(std::ostream& out, const Applied& a) {
  return out << "quality " << a.quality << ", mode " << static_cast<int>(a.mode) << ", sound "
             << (a.soundSourceOn ? "on" : "off");
}

class SettingsPanelTest : public MenuTest {
 protected:
  SettingsPanelTest() {
    PreferenceStore::SetInt("FirstTime", 1);
    PreferenceStore::SetInt("hand", 1);
  }
  // Quality level and input mode are static and outlive the fixture, so without this the last
  // choice of one test would be the starting state of the next.
  ~SettingsPanelTest() override {
    QualitySettings::SetQualityLevel(2);
    VehicleInput::mode = VehicleInputMode::TouchButtons;
  }

  // Loads the menu anew on every call, so a case in a loop gets a fresh panel and a fresh snapshot
  // of the stored keys.
  void OpenPanel() {
    LoadShipped("Main Menu");
    Press("Canvas/Options/Settings");
    world.Step();  // the arrows follow the level on display
  }
  static void Tap(const std::string& button) { Press(kCard + button); }
  static GameSettingsManager& panel() { return *GameSettingsManager::instance; }
  static bool Lit(const std::string& option) {
    return Object(kCard + option + "/Glow").activeSelf();
  }
  static bool Usable(const std::string& arrow) { return Interactable(kCard + arrow); }
  static std::string Level() { return TextOf(std::string(kCard) + "Graphics/Level"); }
  // Sound counts as on while the scene's "Sounds" object is active, so this needs the main menu
  // loaded.
  static Applied Now() {
    return {QualitySettings::GetQualityLevel(), VehicleInput::mode, Object("Sounds").activeSelf()};
  }
  // The order Graphics, Controls, Sound, Music is the one the expected lists below are written in.
  static std::vector<int> Stored() {
    return {PreferenceStore::GetInt("Graphics"), PreferenceStore::GetInt("Controls"),
            PreferenceStore::GetInt("Sound"), PreferenceStore::GetInt("Music")};
  }
  // High, steering wheel, sound and music off.
  void ChooseEverything() {
    // Two taps reach High from Low, and from Medium as well: there the first gives 2 and the
    // second is refused at the end.
    Tap("Graphics/Right");
    world.Step();
    Tap("Graphics/Right");
    Tap("Controls/Wheel");
    Tap("Sound/Off");
    Tap("Music/Off");
    world.Step();
  }
};

TEST_F(SettingsPanelTest, AFirstLaunchShowsLowOnAndTouchButtons) {
  // Starts from High and tilt, the opposite of what is expected, so the final check passes only if
  // opening the panel applies the stored choices itself.
  QualitySettings::SetQualityLevel(2);
  VehicleInput::mode = VehicleInputMode::Tilt;
  OpenPanel();
  EXPECT_EQ(Level(), "Low");
  EXPECT_FALSE(Usable("Graphics/Left"));
  EXPECT_TRUE(Usable("Graphics/Right"));
  for (const char* lit : {"Sound/On", "Music/On", "Controls/Buttons"}) EXPECT_TRUE(Lit(lit)) << lit;
  for (const char* dark : {"Sound/Off", "Music/Off", "Controls/Wheel", "Controls/Tilt"}) {
    EXPECT_FALSE(Lit(dark)) << dark;
  }
  EXPECT_EQ(Now(), (Applied{0, VehicleInputMode::TouchButtons, true}));
}

TEST_F(SettingsPanelTest, TheArrowsStepThroughTheThreeLevelsAndStopAtEachEnd) {
  OpenPanel();
  struct Step {
    const char* arrow;
    const char* shown;
    int quality;
    bool leftUsable;
    bool rightUsable;
  };
  for (const Step& s : {Step{"Graphics/Right", "Medium", 1, true, true},
                        Step{"Graphics/Right", "High", 2, true, false},
                        Step{"Graphics/Right", "High", 2, true, false},  // refused at the end
                        Step{"Graphics/Left", "Medium", 1, true, true},
                        Step{"Graphics/Left", "Low", 0, false, true},
                        Step{"Graphics/Left", "Low", 0, false, true}}) {
    SCOPED_TRACE(std::string(s.arrow) + " to " + s.shown);
    Tap(s.arrow);
    // The arrows become usable or not in the frame after the tap, so checking them before this
    // step would see the previous level's state.
    world.Step();
    EXPECT_EQ(Level(), s.shown);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), s.quality);
    EXPECT_EQ(panel().graphicsFinal_Value, s.quality);
    EXPECT_EQ(Usable("Graphics/Left"), s.leftUsable);
    EXPECT_EQ(Usable("Graphics/Right"), s.rightUsable);
  }
  EXPECT_EQ(Stored(), (std::vector<int>{0, 0, 0, 0})) << "stepping stores nothing";
}

// Within one opening of the panel (the shipped Save button also closes it).
TEST_F(SettingsPanelTest, PreviewSaveAndCancelAgainstTheStoredKeys) {
  using Action = void (GameSettingsManager::*)();
  // Called on the component instead of tapped, so that a cancel can follow a save while the panel
  // is still open.
  const Action save = &GameSettingsManager::SaveSettings;
  const Action cancel = &GameSettingsManager::CancelSettings;
  struct Case {
    const char* name;
    std::vector<Action> finish;  // after the choices
    std::vector<int> stored;     // Graphics, Controls, Sound, Music
    Applied applied;
  };
  const Applied opening{0, VehicleInputMode::TouchButtons, true};
  const Applied chosen{2, VehicleInputMode::SteeringWheel, false};
  const Case cases[] = {
      {"preview only", {}, {0, 0, 0, 0}, chosen},
      {"save", {save}, {2, 1, 1, 1}, chosen},
      {"cancel", {cancel}, {0, 0, 0, 0}, opening},
      // The snapshot is the one taken at opening; the store keeps what was saved.
      {"save then cancel", {save, cancel}, {2, 1, 1, 1}, opening},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The store carries over from case to case; after "save" it holds {2, 1, 1, 1}, which the next
    // opening would take as its snapshot.
    for (const char* key : {"Graphics", "Controls", "Sound", "Music"}) {
      PreferenceStore::SetInt(key, 0);
    }
    OpenPanel();
    ChooseEverything();
    EXPECT_EQ(Now(), chosen) << "each choice is previewed at once";
    for (const Action action : c.finish) (panel().*action)();
    EXPECT_EQ(Stored(), c.stored);
    EXPECT_EQ(Now(), c.applied);
  }
}

TEST_F(SettingsPanelTest, CancelPutsTheStoredChoicesBackAndClosesThePanel) {
  // Values other than 0, so that a cancel falling back to the defaults instead of the stored
  // choices would fail.
  PreferenceStore::SetInt("Graphics", 1);
  PreferenceStore::SetInt("Controls", 2);
  OpenPanel();
  ChooseEverything();
  Tap("Actions/Cancel");
  EXPECT_FALSE(Object("Canvas/SettingsPanel").activeSelf());
  EXPECT_EQ(Now(), (Applied{1, VehicleInputMode::Tilt, true}));
  EXPECT_EQ(Stored(), (std::vector<int>{1, 2, 0, 0}));
}

TEST_F(SettingsPanelTest, SavedChoicesAreWhatTheNextOpeningShows) {
  OpenPanel();
  ChooseEverything();
  Tap("Actions/Save");
  EXPECT_FALSE(Object("Canvas/SettingsPanel").activeSelf()) << "Save closes the panel";
  // The engine still runs the saved choices, so the level text and the glows of the newly loaded
  // scene are what show that the store was read.
  LoadShipped("Main Menu");
  Press("Canvas/Options/Settings");
  world.Step();
  EXPECT_EQ(Level(), "High");
  EXPECT_FALSE(Usable("Graphics/Right"));
  for (const char* lit : {"Sound/Off", "Music/Off", "Controls/Wheel"}) EXPECT_TRUE(Lit(lit)) << lit;
  EXPECT_EQ(Now(), (Applied{2, VehicleInputMode::SteeringWheel, false}));
}

// Stored values the panel does not offer are stored again as the nearest
// ones it does, said once in the log, shown as the engine runs them, and the
// arrows step on from there without wrapping.
TEST_F(SettingsPanelTest, StoredValuesOutsideTheTableAreStoredAsTheNearestAndLogged) {
  struct Case {
    const char* name;
    std::vector<int> stored;  // Graphics, Controls, Sound, Music
    const char* arrow;        // tapped once after opening, if any
    const char* shown;
    Applied applied;
    std::vector<const char*> lit;
    std::size_t logged;
  };
  // In the first case 7 becomes 2, 3 becomes 2, -1 becomes 0 and 2 becomes 1: four keys, four log
  // lines. The other two take the ends of int, where stepping on from the raw value would
  // overflow; the smallest is written as a subtraction because 2147483648 does not fit an int.
  const Case cases[] = {
      {"past every end",
       {7, 3, -1, 2},
       nullptr,
       "High",
       {2, VehicleInputMode::Tilt, true},
       {"Sound/On", "Music/Off", "Controls/Tilt"},
       4},
      {"the largest graphics, then right",
       {2147483647, 0, 0, 0},
       "Graphics/Right",
       "High",
       {2, VehicleInputMode::TouchButtons, true},
       {"Controls/Buttons"},
       1},
      {"the smallest graphics, then left",
       {-2147483647 - 1, 0, 0, 0},
       "Graphics/Left",
       "Low",
       {0, VehicleInputMode::TouchButtons, true},
       {"Controls/Buttons"},
       1},
  };
  const char* keys[] = {"Graphics", "Controls", "Sound", "Music"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (std::size_t i = 0; i < 4; ++i) PreferenceStore::SetInt(keys[i], c.stored[i]);
    // Set before the panel opens, since opening is what writes the lines counted below.
    MarkLog();
    OpenPanel();
    if (c.arrow) {
      Tap(c.arrow);
      world.Step();
    }
    EXPECT_EQ(Level(), c.shown);
    EXPECT_EQ(Now(), c.applied);
    EXPECT_EQ(panel().graphicsFinal_Value, c.applied.quality);
    for (const char* option : c.lit) EXPECT_TRUE(Lit(option)) << option;
    const auto lines = LinesWith("Settings: stored");
    EXPECT_EQ(lines.size(), c.logged);
    // A failed EXPECT does not end the test, so an empty list must be kept from lines[0]. Graphics
    // is out of range in every case and is expected to be reported first.
    if (!lines.empty()) {
      EXPECT_EQ(lines[0], "Settings: stored \"Graphics\" " + std::to_string(c.stored[0]) +
                              " is not one of 0 to 2; stored as " +
                              std::to_string(c.applied.quality));
    }
    EXPECT_EQ(Stored()[0], c.applied.quality);
    EXPECT_EQ(Usable("Graphics/Right"), c.applied.quality < 2);
    EXPECT_EQ(Usable("Graphics/Left"), c.applied.quality > 0);
  }
}

// Called past the ends (a script, a second binding), the arrows still stop there.
TEST_F(SettingsPanelTest, TheArrowOperationsStopAtTheEndsWhateverCallsThem) {
  OpenPanel();
  // Direct calls bypass the disabled button, so the limit has to hold in the operation itself:
  // from 0, two calls reach 2 and two more change nothing.
  for (int i = 0; i < 4; ++i) panel().SetGfxRight();
  EXPECT_EQ(panel().graphicsFinal_Value, 2);
  EXPECT_EQ(Level(), "High");
  for (int i = 0; i < 4; ++i) panel().SetGfxLeft();
  EXPECT_EQ(panel().graphicsFinal_Value, 0);
  EXPECT_EQ(Level(), "Low");
}

// The music player lives outside the menu scene; it follows the panel's
// music switch while the menu is up and the stored choice elsewhere.
TEST_F(SettingsPanelTest, TheMusicPlayerFollowsThePreviewCancelAndSave) {
  // The player is made in an earlier scene and stepped once before the menu replaces that scene.
  world.LoadSceneText("Splash", R"({"objects": [{"name": "Player", "components": [
    {"type": "AudioSource", "clip": "music_loop", "loop": true}, {"type": "AudioController"}]}]})");
  world.Step();
  const Ref<AudioSource> player = GameObject::Find("Player")->GetComponent<AudioSource>();
  OpenPanel();
  struct Step {
    const char* what;
    std::function<void()> act;
    float volume;
  };
  // The steps build on one another and cannot be reordered. Cancel brings back the stored 0 and
  // full volume; the save then stores 1, which keeps the player silent in a scene without a panel
  // until the key is set to 0.
  const Step steps[] = {
      {"opened", [] {}, 1.0f},
      {"music off", [] { Tap("Music/Off"); }, 0.0f},
      {"cancelled", [] { panel().CancelSettings(); }, 1.0f},
      {"off and saved",
       [] {
         Tap("Music/Off");
         Tap("Actions/Save");
       },
       0.0f},
      {"another scene", [this] { world.LoadSceneText("Level Selection", R"({"objects": []})"); },
       0.0f},
      {"stored on again", [] { PreferenceStore::SetInt("Music", 0); }, 1.0f},
  };
  for (const Step& step : steps) {
    step.act();
    world.Step();
    // Checked after each step because a scene load could have destroyed the player, and reading
    // its volume would then be invalid.
    ASSERT_TRUE(player);
    EXPECT_FLOAT_EQ(player->volume, step.volume) << step.what;
  }
}

TEST_F(SettingsPanelTest, TheMusicChoiceIsLogged) {
  OpenPanel();
  // Marked after opening, so that only the tap's own line is compared. The 1 at its end is the
  // stored form of off.
  MarkLog();
  Tap("Music/Off");
  EXPECT_EQ(LinesWith("Music Value"), std::vector<std::string>{"Music Value1"});
}

}  // namespace
}  // namespace curbside::testing
