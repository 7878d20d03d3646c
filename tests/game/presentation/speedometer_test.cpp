// The HUD's speedometer reads the player's taxi on the small level, in
// whole km/h whichever way the taxi moves.
#include <gtest/gtest.h>

#include "game/level/level_fixture.h"
#include "game/presentation/speedometer.h"

namespace curbside::testing {
namespace {

using SpeedometerTest = LevelTest;

TEST_F(SpeedometerTest, ReadsTheTaxiInWholeKilometresAnHour) {
  const struct {
    glm::vec3 velocity;  // m/s
    const char* reading;
  } cases[] = {
      {{0.0f, 0.0f, 0.0f}, "0 km/h"},
      {{0.0f, 0.0f, -0.1f}, "0 km/h"},  // creeping rounds down to standing
      {{10.0f, 0.0f, 0.0f}, "36 km/h"},
      {{0.0f, 0.0f, 5.0f}, "18 km/h"},   // reversing reads as a speed too
      {{6.0f, 0.0f, -8.0f}, "36 km/h"},  // on a diagonal, not one axis
      {{0.0f, 0.0f, -27.8f}, "100 km/h"},
  };
  Load(LevelOptions(2));
  GameObject* widget = world.CreateRoot("Speedometer");
  auto* text = widget->AddComponent<Text>();
  widget->AddComponent<Speedometer>();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reading);
    vehicle()->GetComponent<Rigidbody>()->SetVelocity(c.velocity);
    world.Step();
    EXPECT_EQ(text->text, c.reading);
  }
}

}  // namespace
}  // namespace curbside::testing
