// The two showrooms as shipped: VehicleSelection in "Vehicle Selection",
// CarChange in the placement-test set's "Vehicle Selection". Both screens
// have the same widgets at the same paths, so most tests run on both and
// state where the two differ.
#include <gtest/gtest.h>

#include "engine/scene/scene_loader.h"
#include "engine/ui/toast.h"
#include "game/menus/car_change.h"
#include "game/menus/menu_test_support.h"
#include "game/menus/vehicle_selection.h"

namespace curbside::testing {
namespace {

// The tests loop over these entries and read from them what differs between the two screens.
// ShownSpeed and two tests tell the screens apart by the address of an entry, not by its contents,
// so pass the constants themselves: a copy of kVehicleSelection would be treated as CarChange.
struct Variant {
  const char* name;
  const char* sceneSet;           // "" for the game's own scenes
  const char* insufficientPanel;  // path of the insufficient-cash panel
  int firstStoredVehicle;         // "Vehicle" stored for the first position
  const char* offlineMessage;
};
constexpr Variant kVehicleSelection{"VehicleSelection", "", "Canvas/InsufficientCash", 0,
                                    "No Internet Connection"};
constexpr Variant kCarChange{"CarChange", "placement-test", "Canvas/InsufficientPanel", 1,
                             "No Internet Available"};
// The order matters: tables with one value per variant, such as `price[2]` and
// `insufficientAfter[2]`, are read with the same index, so 0 is VehicleSelection and 1 is
// CarChange.
const Variant* const kVariants[] = {&kVehicleSelection, &kCarChange};

// Children of Stage/Turntable by position. A name the scene lacks makes Object throw, so a renamed
// model ends the test instead of passing for a hidden one.
const char* const kModels[] = {"Compact", "Sedan", "Estate", "Minivan", "SUV", "SmallVan"};

class ShowroomTest : public MenuTest {
 protected:
  // Writes no preferences, so whatever a test stores beforehand is what the screen starts with,
  // and purchases made in one pass of a loop are still stored in the next unless the test resets
  // them.
  void Open(const Variant& variant) {
    variant_ = &variant;
    std::vector<std::string> sets;
    // Both sets use the same scene name, so the catalog must be configured before the load; an
    // empty set name leaves the list empty.
    if (*variant.sceneSet) sets.push_back(variant.sceneSet);
    detail::AssetCatalog::Get().Configure(CURBSIDE_ASSET_DIR, sets);
    LoadShipped("Vehicle Selection");
    // Tests compare the whole list of requests, so those of an earlier pass have to go: the Play
    // test opens the screen six times per variant and expects exactly one "Level Selection" each
    // time.
    loads.requested.clear();
    MarkLog();
  }
  // Right arrow presses up to `position`, then a frame for the lock display.
  void BrowseTo(int position) {
    // Presses count from the vehicle on display, so this equals `position` only right after Open.
    // The presses share one frame, and BrowseTo(0) merely runs a frame.
    for (int p = 0; p < position; ++p) Press("Canvas/Right");
    world.Step();
  }
  // Goes by the component found on the Showroom object, so it reads the index from the scene that
  // is really loaded, whatever `variant_` says.
  int position() const {
    GameObject& showroom = Object("Showroom");
    if (auto* selection = showroom.GetComponent<VehicleSelection>()) {
      return selection->activeObjectIdx;
    }
    return showroom.GetComponent<CarChange>()->activeObjectIdx;
  }
  // The speed the screen shows for the vehicle on display.
  std::string ShownSpeed() const {
    // VehicleSelection rewrites one shared label, while CarChange has a details object for each
    // vehicle, so the label's path depends on the position. `at` throws if the list is shorter
    // than the browsing range.
    if (variant_ == &kVehicleSelection) return TextOf("Canvas/Figures/Speed/Value");
    const std::string details = Object("Showroom")
                                    .GetComponent<CarChange>()
                                    ->details.at(static_cast<std::size_t>(position()))
                                    ->path();
    return TextOf(details + "/Speed/Value");
  }
  // False also when only a parent is switched off. The object itself must exist, since Object
  // throws on an unknown path.
  bool Visible(const std::string& path) const { return Object(path).activeInHierarchy(); }
  bool InsufficientOpen() const { return Visible(variant_->insufficientPanel); }
  // Buy as a script's call reaches it: also while the button is hidden.
  static void Buy() {
    // Runs no frame: the stored values and the panel can be read at once, but the tests step the
    // world before they look at the Play button and the balance.
    GameObject& showroom = Object("Showroom");
    if (auto* selection = showroom.GetComponent<VehicleSelection>()) {
      selection->UnlockVehicle();
    } else {
      showroom.GetComponent<CarChange>()->UnlockVehicle();
    }
  }
  void StoreOwned(std::initializer_list<int> positions) {
    // Positions count from 0 and the ownership keys from 1, so position 2 is "Vehicle3". The key
    // "Vehicle" without a number is something else, the choice that Play stores. This only adds
    // vehicles and never takes one away.
    for (int p : positions) PreferenceStore::SetInt("Vehicle" + std::to_string(p + 1), 1);
  }

  // Null until Open; InsufficientOpen dereferences it, so a test has to open a screen first.
  const Variant* variant_ = nullptr;
};

TEST_F(ShowroomTest, AFreshInstallOwnsTheFirstVehicleOnly) {
  for (const Variant* each : kVariants) {
    const Variant& variant = *each;
    SCOPED_TRACE(variant.name);
    // Stored again for each variant, because the first pass leaves a 1 here and the second screen
    // would then pass without granting anything itself.
    PreferenceStore::SetInt("Vehicle1", 0);
    // A leftover far from the default, so the check for 1 below shows that the screen resets the
    // time scale.
    Time::SetTimeScale(0.001f);
    Open(variant);
    world.Step();
    EXPECT_EQ(PreferenceStore::GetInt("Vehicle1"), 1);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(Screen::sleepTimeout(), SleepTimeout::NeverSleep);
    EXPECT_TRUE(Visible("Canvas/Play"));
    EXPECT_FALSE(Visible("Canvas/Buy"));
    EXPECT_FALSE(Interactable("Canvas/Left"));
    EXPECT_TRUE(Interactable("Canvas/Right"));
    EXPECT_EQ(TextOf("Canvas/TopBar/Balance"), "0 xp");
    EXPECT_EQ(ShownSpeed(), "110 km/h");
    EXPECT_TRUE(Visible("Stage/Turntable/Compact"));
    for (int p = 1; p < 6; ++p) EXPECT_FALSE(Visible(std::string("Stage/Turntable/") + kModels[p]));
  }
}

TEST_F(ShowroomTest, BrowsingShowsOneVehicleWithItsFiguresAndStopsAtTheEnds) {
  for (const Variant* each : kVariants) {
    const Variant& variant = *each;
    SCOPED_TRACE(variant.name);
    Open(variant);
    for (int p = 1; p < 6; ++p) {
      // One press per pass is enough because BrowseTo moves on from the current vehicle: p = 3 is
      // reached by the third pass.
      BrowseTo(1);
      SCOPED_TRACE("position " + std::to_string(p));
      EXPECT_EQ(position(), p);
      for (int other = 0; other < 6; ++other) {
        EXPECT_EQ(Visible(std::string("Stage/Turntable/") + kModels[other]), other == p);
      }
      EXPECT_TRUE(Visible("Canvas/Buy")) << "a vehicle not bought yet";
      EXPECT_FALSE(Visible("Canvas/Play"));
      EXPECT_TRUE(Interactable("Canvas/Left"));
      EXPECT_EQ(Interactable("Canvas/Right"), p < 5);
    }
    BrowseTo(1);  // a press past the last vehicle stays there
    EXPECT_EQ(position(), 5);
    // Five presses lead from 5 back to 0. The sixth, below, checks that the position neither drops
    // to -1 nor wraps round to the last vehicle.
    for (int p = 4; p >= 0; --p) Press("Canvas/Left");
    Press("Canvas/Left");
    world.Step();
    EXPECT_EQ(position(), 0);
    EXPECT_FALSE(Interactable("Canvas/Left"));
    EXPECT_EQ(ShownSpeed(), "110 km/h");
  }
}

TEST_F(ShowroomTest, VehicleSelectionFillsItsLabelsAndBarsForTheVehicleOnDisplay) {
  Open(kVehicleSelection);
  BrowseTo(2);
  EXPECT_EQ(TextOf("Canvas/Figures/Speed/Value"), "125 km/h");
  EXPECT_EQ(TextOf("Canvas/Figures/Handling/Value"), "80 %");
  EXPECT_EQ(TextOf("Canvas/Figures/Acceleration/Value"), "4 m/s2");
  EXPECT_EQ(TextOf("Canvas/Figures/Grip/Value"), "0.88 g");
  EXPECT_EQ(TextOf("Canvas/Price"), "1400 xp");
  EXPECT_EQ(TextOf("Canvas/Name"), "Estate");
  // The bars take the bare number, in the same unit as the label beside them: 125 for "125 km/h"
  // and 0.88 for "0.88 g".
  EXPECT_FLOAT_EQ(Object("Canvas/Figures/Speed/Bar").GetComponent<Slider>()->value, 125.0f);
  EXPECT_FLOAT_EQ(Object("Canvas/Figures/Grip/Bar").GetComponent<Slider>()->value, 0.88f);
  // The lock, the price and only this vehicle's tag while it is locked.
  EXPECT_TRUE(Visible("Canvas/Lock"));
  EXPECT_TRUE(Visible("Canvas/Price"));
  EXPECT_FALSE(Visible("Canvas/Owned"));
  for (int p = 0; p < 6; ++p) EXPECT_EQ(Visible("Canvas/Tags/Tag" + std::to_string(p)), p == 2);

  // The store changes while the vehicle stays on display and no button is pressed, so the lock
  // display has to follow the store by the next frame, not just the arrows.
  StoreOwned({2});
  world.Step();
  EXPECT_FALSE(Visible("Canvas/Lock"));
  EXPECT_FALSE(Visible("Canvas/Price"));
  EXPECT_TRUE(Visible("Canvas/Owned"));
  EXPECT_TRUE(Visible("Canvas/Play"));
  for (int p = 0; p < 6; ++p) EXPECT_FALSE(Visible("Canvas/Tags/Tag" + std::to_string(p)));
}

// The stage shows modelgen's taxis in their order (the order of the level's
// templates), each standing with its wheels on the plinth.
TEST_F(ShowroomTest, TheStageShowsTheTaxiModelsInOrderStandingOnThePlinth) {
  Open(kVehicleSelection);
  const nlohmann::json models = AssetJson("models/vehicles.json")["vehicles"];
  const auto& selection = *Object("Showroom").GetComponent<VehicleSelection>();
  // Fatal on a mismatch, because the loop below uses one index for both lists.
  ASSERT_EQ(selection.carSelect.size(), models.size());
  const Transform& plinth = *Object("Stage/Turntable/Plinth").transform;
  // The top lies one scale unit above the plinth's position: at height 0.1 with scale 0.1 it is at
  // 0.2. Comparing local positions works because the plinth and the models share the turntable as
  // parent.
  const float plinthTop = plinth.localPosition().y + plinth.localScale().y;  // 2 m tall at scale 1
  for (std::size_t p = 0; p < models.size(); ++p) {
    SCOPED_TRACE("position " + std::to_string(p));
    const GameObject& model = *selection.carSelect[p];
    EXPECT_EQ(model.GetComponent<MeshRenderer>()->mesh + ".glb", models[p]["model"]);
    // Taking the clearance off the model's height gives the level its wheels stand on, which must
    // meet the plinth's top within 5 mm.
    EXPECT_NEAR(model.transform->localPosition().y - models[p]["clearance"].get<float>(), plinthTop,
                0.005f);
  }
}

TEST_F(ShowroomTest, GripShowsUpToSevenSignificantDigitsWithoutTrailingZeros) {
  Open(kVehicleSelection);
  auto& selection = *Object("Showroom").GetComponent<VehicleSelection>();
  // Replaces the scene's figures. GripText takes an index, so the vehicle on display plays no
  // part. The third value has eight digits and rounds in the seventh: 1.2345678 becomes 1.234568.
  selection._grip = {1.0f, 0.9f, 1.2345678f, 12.5f};
  EXPECT_EQ(selection.GripText(0), "1 g");
  EXPECT_EQ(selection.GripText(1), "0.9 g");
  EXPECT_EQ(selection.GripText(2), "1.234568 g");
  EXPECT_EQ(selection.GripText(3), "12.5 g");
}

TEST_F(ShowroomTest, BuyChargesTheBalanceOnlyWhenItCoversThePrice) {
  struct Case {
    const char* name;
    int position;
    int balance;
    bool ownedBefore;
    // An owned vehicle and the first one have 0 in both columns as well, since buying them must
    // charge nothing; the last vehicle has a price in VehicleSelection only.
    int price[2];  // by variant; 0: not for sale there
  };
  // The first two cases sit on either side of the limit: 999 against 1000 is refused and stays
  // 999, while 1000 against 1000 is accepted and leaves 0. With 5000 against 1400, 3600 remain.
  const Case cases[] = {
      {"one short", 1, 999, false, {1000, 1000}},
      {"exactly enough", 1, 1000, false, {1000, 1000}},
      {"more than enough", 2, 5000, false, {1400, 1400}},
      {"the last vehicle", 5, 5000, false, {2600, 0}},
      {"an owned vehicle again", 2, 5000, true, {0, 0}},
      {"the first vehicle", 0, 5000, false, {0, 0}},
      {"a balance below 0 from a store edited by hand", 1, -50, false, {1000, 1000}},
  };
  for (std::size_t v = 0; v < 2; ++v) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(kVariants[v]->name) + ": " + c.name);
      // Written before every opening because earlier cases buy: "exactly enough" leaves "Vehicle2"
      // owned, and the case with -50 needs it locked again.
      PreferenceStore::SetInt("Vehicle" + std::to_string(c.position + 1), c.ownedBefore ? 1 : 0);
      PreferenceStore::SetInt("TotalEarning", c.balance);
      Open(*kVariants[v]);
      BrowseTo(c.position);
      Buy();
      const int price = c.price[v];
      // Without the test for a price above 0, an owned vehicle would count as bought, as 5000 >= 0
      // holds.
      const bool bought = price > 0 && c.balance >= price;
      EXPECT_EQ(PreferenceStore::GetInt("TotalEarning"), bought ? c.balance - price : c.balance);
      EXPECT_EQ(PreferenceStore::GetInt("Vehicle" + std::to_string(c.position + 1)),
                bought || c.ownedBefore || c.position == 0 ? 1 : 0);
      // The panel opens on every refusal, also for an owned vehicle or the first one with 5000 in
      // the balance, not just when cash is short.
      EXPECT_EQ(InsufficientOpen(), !bought);
      world.Step();
      EXPECT_EQ(Visible("Canvas/Play"), bought || c.ownedBefore || c.position == 0);
      EXPECT_EQ(TextOf("Canvas/TopBar/Balance"),
                std::to_string(PreferenceStore::GetInt("TotalEarning")) + " xp");
      if (!bought) {
        Press(std::string(kVariants[v]->insufficientPanel) + "/Card/OK");
        EXPECT_FALSE(InsufficientOpen());
      }
      // A second purchase never charges twice.
      const int balance = PreferenceStore::GetInt("TotalEarning");
      Buy();
      EXPECT_EQ(PreferenceStore::GetInt("TotalEarning"), balance);
    }
  }
}

TEST_F(ShowroomTest, TheInsufficientCashPanelPunchesItsCard) {
  for (const Variant* each : kVariants) {
    const Variant& variant = *each;
    SCOPED_TRACE(variant.name);
    Open(variant);
    BrowseTo(1);
    const std::string card = std::string(variant.insufficientPanel) + "/Card";
    // Taken before the purchase, while the card is at rest. No balance is stored in this test, so
    // Buy is refused and the panel opens.
    const glm::vec3 resting = Object(card).transform->localScale();
    Press("Canvas/Buy");
    world.StepSeconds(0.1f);
    EXPECT_GT(Object(card).transform->localScale().x, resting.x * 1.2f);
    world.StepSeconds(1.0f);
    // Compared exactly, not within a tolerance: the card must return to the very scale it had, or
    // repeated punches could leave it a little larger or smaller.
    EXPECT_EQ(Object(card).transform->localScale(), resting);
  }
}

// What Play stores is the index of the level's template list: the
// template it names has the top speed the showroom showed.
TEST_F(ShowroomTest, PlayStoresTheVehicleAsTheLevelOfItsSetNumbersItsTemplates) {
  for (const Variant* each : kVariants) {
    const Variant& variant = *each;
    SCOPED_TRACE(variant.name);
    const std::string level =
        *variant.sceneSet ? std::string(variant.sceneSet) + "/Game Play" : "Game Play";
    const nlohmann::json templates = SceneField(level, "GameManager", "vehicles");
    // SceneField returns null when the scene has no such field, so this stops the test before the
    // list is indexed.
    ASSERT_TRUE(templates.is_array());
    for (int p = 0; p < 6; ++p) {
      SCOPED_TRACE("position " + std::to_string(p));
      StoreOwned({0, 1, 2, 3, 4, 5});
      Open(variant);
      BrowseTo(p);
      const std::string shown = ShownSpeed();
      Press("Canvas/Play");
      const int stored = PreferenceStore::GetInt("Vehicle");
      // CarChange numbers from 1: its position 0 stores 1 and its position 5 stores 6, so its
      // level needs at least seven templates where the other needs six.
      EXPECT_EQ(stored, p + variant.firstStoredVehicle);
      EXPECT_EQ(loads.requested, std::vector<std::string>{"Level Selection"});
      EXPECT_TRUE(Visible("Canvas/Loading"));
      ASSERT_LT(static_cast<std::size_t>(stored), templates.size());
      const std::string name = templates[static_cast<std::size_t>(stored)]["prefab"];
      const nlohmann::json vehicle = AssetJson("prefabs/" + name + ".json");
      // Stays 0 if the prefab has no VehicleController, and the comparison below then fails
      // against "0 km/h".
      int topSpeed = 0;
      for (const auto& component : vehicle["object"]["components"]) {
        if (component["type"] == "VehicleController") topSpeed = component["maxSpeedKmh"];
      }
      EXPECT_EQ(shown, std::to_string(topSpeed) + " km/h") << name;
    }
    // A "Vehicle" never stored is the first vehicle in either layout.
    const std::string first = templates[0]["prefab"];
    // An unset "Vehicle" reads as 0. In CarChange's layout entries 0 and 1 must therefore name the
    // same prefab; for VehicleSelection this compares entry 0 with itself.
    EXPECT_EQ(templates[static_cast<std::size_t>(variant.firstStoredVehicle)]["prefab"], first);
  }
}

TEST_F(ShowroomTest, PlayLeavesOnlyWithAnOwnedVehicle) {
  struct Case {
    const Variant* variant;
    bool owned;
    std::size_t adsShown;  // on a phone, every network ready
    bool leaves;
  };
  const Case cases[] = {
      {&kVehicleSelection, true, 1, true},
      // The placement counts even for a locked vehicle.
      {&kVehicleSelection, false, 1, false},
      {&kCarChange, true, 0, true},
      {&kCarChange, false, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.variant->name) + (c.owned ? ", owned" : ", locked"));
    // A value neither screen stores, as their numbers end at 5 and 6, so finding 9 afterwards
    // proves that Play wrote nothing.
    PreferenceStore::SetInt("Vehicle", 9);
    PreferenceStore::SetInt("Vehicle2", c.owned ? 1 : 0);
    Open(*c.variant);
    // A banner has to be up first, or its absence later would prove nothing. The log is marked
    // after it so that just the lines that follow are counted.
    AdsLoader::instance->ShowBanner_Top();
    MarkLog();
    // Play in the same frame as the arrow: the lock is the vehicle's own, not the last frame's.
    Press("Canvas/Right");
    Press("Canvas/Play");
    EXPECT_EQ(LinesWith("interstitial shown").size(), c.adsShown);
    EXPECT_EQ(PreferenceStore::GetInt("Vehicle"), c.leaves ? 1 + c.variant->firstStoredVehicle : 9);
    EXPECT_EQ(loads.requested,
              c.leaves ? std::vector<std::string>{"Level Selection"} : std::vector<std::string>{});
    // VehicleSelection destroys the banner, CarChange hides it when it leaves.
    const bool bannerGone = c.variant == &kVehicleSelection ? !ads().networkABanner().exists
                                                            : !ads().networkABanner().visible;
    EXPECT_EQ(bannerGone, c.variant == &kVehicleSelection || c.leaves);
    // Once the screen has left, nothing starts another load or placement;
    // a locked vehicle's Play is hidden by now.
    Press("Canvas/Play");
    Press("Canvas/TopBar/Back");
    world.PressKey("escape");
    EXPECT_EQ(LinesWith("interstitial shown").size(), c.adsShown);
    // One load in either outcome: "Level Selection" for an owned vehicle, or for a locked one the
    // request of the Back button, to which the Back key must not add a second.
    EXPECT_EQ(loads.requested.size(), 1u);
  }
}

TEST_F(ShowroomTest, TheBackKeyClosesPanelsInOrderBeforeItLeaves) {
  struct Case {
    bool freeCash;
    bool insufficient;
    // By variant: what stays open after one press, and whether it leaves.
    bool freeCashAfter;
    bool insufficientAfter[2];
    bool leaves;
  };
  // With both panels open, one press changes nothing: both stay open and the screen does not
  // leave.
  const Case cases[] = {
      {false, false, false, {false, false}, true},
      {true, false, false, {false, false}, false},
      // VehicleSelection leaves its panel to the OK button; CarChange closes it.
      {false, true, false, {true, false}, false},
      {true, true, true, {true, true}, false},
  };
  for (std::size_t v = 0; v < 2; ++v) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(kVariants[v]->name) + (c.freeCash ? ", free cash" : "") +
                   (c.insufficient ? ", insufficient cash" : ""));
      Open(*kVariants[v]);
      AdsLoader::instance->ShowBanner_Top();
      if (c.insufficient) {
        // The first vehicle is owned and has no Buy button, so the refusal needs the second one,
        // which is locked and costs more than the empty balance.
        BrowseTo(1);
        Press("Canvas/Buy");
      }
      if (c.freeCash) Press("Canvas/TopBar/FreeCash");
      world.PressKey("escape");
      EXPECT_EQ(Visible("Canvas/FreeCashPanel"), c.freeCashAfter);
      EXPECT_EQ(InsufficientOpen(), c.insufficientAfter[v]);
      EXPECT_EQ(loads.requested,
                c.leaves ? std::vector<std::string>{"Main Menu"} : std::vector<std::string>{});
      // Leaving by Back destroys the banner on both screens, whereas leaving by Play makes
      // CarChange merely hide it.
      EXPECT_EQ(ads().networkABanner().exists, !c.leaves);
    }
  }
}

TEST_F(ShowroomTest, BackReturnsToTheMainMenuAfterAPurchase) {
  for (const Variant* each : kVariants) {
    for (const bool key : {true, false}) {
      SCOPED_TRACE(std::string(each->name) + (key ? ", Back key" : ", Back button"));
      // Exactly the price of the second vehicle. Each pass spends it and buys "Vehicle2", so both
      // values are set again before the next opening.
      PreferenceStore::SetInt("TotalEarning", 1000);
      PreferenceStore::SetInt("Vehicle2", 0);
      Open(*each);
      BrowseTo(1);
      Press("Canvas/Buy");
      world.Step();
      // Fatal, because a refused purchase would open the insufficient-cash panel, and the Back key
      // would then not leave the screen.
      ASSERT_EQ(PreferenceStore::GetInt("Vehicle2"), 1);
      if (key) {
        world.PressKey("escape");
      } else {
        Press("Canvas/TopBar/Back");
      }
      EXPECT_EQ(loads.requested, std::vector<std::string>{"Main Menu"});
      EXPECT_TRUE(Visible("Canvas/Loading"));
    }
  }
}

TEST_F(ShowroomTest, OfflineTheFreeCashPanelShowsTheScreensMessage) {
  for (const Variant* each : kVariants) {
    const Variant& variant = *each;
    SCOPED_TRACE(variant.name);
    Open(variant);
    SetPlatform(RuntimePlatform::Android, false);
    Press("Canvas/TopBar/FreeCash");
    Press("Canvas/FreeCashPanel/Card/Watch");
    EXPECT_EQ(detail::ToastLayer::Get().message(), variant.offlineMessage);
    EXPECT_TRUE(Visible("Canvas/FreeCashPanel"));
    // The panel stayed open while offline, so Watch can be pressed again without reopening it;
    // this time it succeeds and closes the panel.
    SetPlatform(RuntimePlatform::Android, true);
    Press("Canvas/FreeCashPanel/Card/Watch");
    EXPECT_EQ(PreferenceStore::GetInt("FreeCash"), 1);
    EXPECT_FALSE(Visible("Canvas/FreeCashPanel"));
  }
}

}  // namespace
}  // namespace curbside::testing
