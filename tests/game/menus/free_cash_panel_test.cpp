// The free-cash panel protocol on a screen that inherits it, driven through
// its reflection table the way scene buttons drive the menus; and the
// request helper of the rescue offer.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "game/ads/ads_test_support.h"
#include "game/ads/free_cash_request.h"
#include "game/menus/free_cash_panel_host.h"

namespace curbside {

// A menu screen reduced to its free-cash panel.
class FreeCashTestScreen : public FreeCashPanelHost {
  CURBSIDE_COMPONENT(FreeCashTestScreen)

 public:
  // The base class gets the text for this screen here, and the offline test expects that same text
  // in the toast.
  FreeCashTestScreen() : FreeCashPanelHost("Test screen is offline") {}
};

// Naming the base lets the panel's fields and operations be found through this type. The scene
// below relies on that: its buttons name FreeCashTestScreen as the component but call operations
// that the class does not declare itself.
CURBSIDE_REGISTER_COMPONENT_WITH_BASE(FreeCashTestScreen, FreeCashPanelHost)

namespace testing {
namespace {

// A list of scene objects without enclosing brackets, the form LoadAdvertising is given. The panel
// starts inactive, so opening it is a visible change. The card rests at scale 2, 2, 1 and not at
// 1, 1, 1, so an animation that returned to a fixed scale of 1 would be caught.
const char* const kScreen = R"(
  {"name": "Screen", "components": [{"type": "FreeCashTestScreen", "freeCashPanel": {"ref": "Panel"}}]},
  {"name": "Panel", "active": false, "children": [{"name": "Card", "scale": [2, 2, 1]}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Open", "components": [{"type": "Image"}, {"type": "Button", "onClick": [
      {"target": {"ref": "Screen"}, "component": "FreeCashTestScreen", "operation": "OnFreeCashPanel"}]}]},
    {"name": "Watch", "components": [{"type": "Image"}, {"type": "Button", "onClick": [
      {"target": {"ref": "Screen"}, "component": "FreeCashTestScreen", "operation": "OnWatchVideo"}]}]},
    {"name": "Back", "components": [{"type": "Image"}, {"type": "Button", "onClick": [
      {"target": {"ref": "Screen"}, "component": "FreeCashTestScreen", "operation": "OnFreeCashBack"}]}]}
  ]})";

class FreeCashPanelTest : public AdsTest {
 protected:
  // The fixture is built anew for each test, so each one begins with the panel closed and no
  // button pressed.
  FreeCashPanelTest() { LoadAdvertising(kScreen); }

  // Runs the button's onClick list directly, with no pointer position involved, so the layout of
  // the canvas does not matter.
  static void Press(const std::string& button) {
    GameObject::Find("Canvas/" + button)->GetComponent<Button>()->Press();
  }
  static FreeCashTestScreen& screen() {
    return *GameObject::Find("Screen")->GetComponent<FreeCashTestScreen>();
  }
  // Also used after the panel has closed, so the lookup has to find an inactive object.
  static GameObject& panel() { return *GameObject::Find("Panel"); }
  static glm::vec3 cardScale() { return GameObject::Find("Panel/Card")->transform->localScale(); }
};

// The card is caught in mid-punch and again at rest: after 0.1 seconds x has grown from 2 to above
// 2.5 while z stays 1, and a second later the scale is exactly what the scene gave it.
TEST_F(FreeCashPanelTest, OpeningShowsThePanelAndPunchesItsFirstChild) {
  Press("Open");
  EXPECT_TRUE(screen().isFreeCash);
  EXPECT_TRUE(panel().activeSelf());
  world.StepSeconds(0.1f);
  EXPECT_GT(cardScale().x, 2.5f);
  EXPECT_FLOAT_EQ(cardScale().z, 1.0f);
  world.StepSeconds(1.0f);
  EXPECT_EQ(cardScale(), glm::vec3(2.0f, 2.0f, 1.0f));
}

TEST_F(FreeCashPanelTest, OnlineTheRequestGoesOutAndThePanelCloses) {
  Press("Open");
  Press("Watch");
  // The stored 1 marks a request that has gone out; no money is expected at this point.
  EXPECT_EQ(PreferenceStore::GetInt("FreeCash"), 1);
  EXPECT_EQ(Shown(), std::vector<std::string>{"NetworkA rewarded shown"});
  EXPECT_FALSE(screen().isFreeCash);
  EXPECT_FALSE(panel().activeSelf());
}

// The connection is cut before the panel opens. Without it the press leaves no trace but the
// message: no mark, no video, and the panel still open for another try.
TEST_F(FreeCashPanelTest, OfflineTheScreensMessageShowsAndThePanelStaysOpen) {
  SetPlatform(RuntimePlatform::Android, false);
  Press("Open");
  Press("Watch");
  EXPECT_EQ(detail::ToastLayer::Get().message(), "Test screen is offline");
  EXPECT_EQ(LinesWith("Toast: Test screen is offline").size(), 1u);
  EXPECT_EQ(PreferenceStore::GetInt("FreeCash"), 0);
  EXPECT_TRUE(Shown().empty());
  EXPECT_TRUE(screen().isFreeCash);
  EXPECT_TRUE(panel().activeSelf());
}

// Being switched off differs from being offline: the panel closes just as after a real request, so
// the mark and the list of shown videos are what tell the two apart.
TEST_F(FreeCashPanelTest, SwitchedOffRemotelyThePanelClosesWithoutARequest) {
  detail::ForceRemoteSetting("AdsStatus", false);
  Press("Open");
  Press("Watch");
  EXPECT_EQ(PreferenceStore::GetInt("FreeCash"), 0);
  EXPECT_TRUE(Shown().empty());
  EXPECT_FALSE(panel().activeSelf());
}

TEST_F(FreeCashPanelTest, BackClosesThePanel) {
  Press("Open");
  Press("Back");
  EXPECT_FALSE(screen().isFreeCash);
  EXPECT_FALSE(panel().activeSelf());
}

TEST_F(FreeCashPanelTest, TheTableNamesTheProtocolOnTheScreen) {
  const ComponentType& type = FreeCashTestScreen::StaticType();
  for (const char* field : {"freeCashPanel", "isFreeCash"}) {
    EXPECT_NE(type.FindField(field), nullptr) << field;
  }
  for (const char* operation : {"OnFreeCashPanel", "OnWatchVideo", "OnFreeCashBack"}) {
    EXPECT_NE(type.FindOperation(operation), nullptr) << operation;
  }
  // Takes the field's value out through the table, which must agree with a screen where nothing
  // was pressed.
  EXPECT_EQ(type.FindField("isFreeCash")->write(screen()), false);
}

// Calls the helper directly, with no panel in the scene. The result says whether the request
// passed the connection check, and the 100 is expected in the balance after the video finishes.
TEST_F(AdsTest, TheRescueRequestNeedsTheInternet) {
  LoadAdvertising();
  SetPlatform(RuntimePlatform::Android, false);
  EXPECT_FALSE(RequestFreeCash("No Internet Available"));
  EXPECT_EQ(detail::ToastLayer::Get().message(), "No Internet Available");
  EXPECT_EQ(PreferenceStore::GetInt("FreeCash"), 0);

  SetPlatform(RuntimePlatform::Android, true);
  EXPECT_TRUE(RequestFreeCash("No Internet Available"));
  EXPECT_EQ(PreferenceStore::GetInt("FreeCash"), 1);
  ASSERT_TRUE(ads().FinishVideo());
  EXPECT_EQ(PreferenceStore::GetInt("TotalEarning"), 100);
}

// Nothing loads the advertising scene here, so no manager exists. The helper still returns true,
// so true does not promise that a video was shown; the log line and the unset mark show that none
// was asked for.
TEST_F(AdsTest, ARequestWithoutAManagerIsLogged) {
  EXPECT_TRUE(RequestFreeCash("No Internet Available"));
  EXPECT_EQ(LinesWith("No AdsLoader is running").size(), 1u);
  EXPECT_EQ(PreferenceStore::GetInt("FreeCash"), 0);
}

}  // namespace
}  // namespace testing
}  // namespace curbside
