// The six taxi templates draw their wheels where the controller's wheels
// are: each wheel model at its own corner, on the controller's axles, the
// size of the controller's wheel, and told which wheel it follows.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/json/json_document.h"
#include "tools/citygen/vehicles.h"

namespace curbside {
namespace {

// Binary mode leaves the bytes untouched. The document is returned by value, so a caller that
// wants just a part of it must copy that part or keep the whole alive.
nlohmann::json ReadJson(const std::string& path) {
  std::ifstream file(CURBSIDE_ASSET_DIR "/" + path, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return detail::ParseJson(text.str());
}

// Gives the first component of that type as a reference into `object`, which must outlive it.
// Where none matches it gives a shared null value, so callers test is_null() before reading
// fields.
const nlohmann::json& ComponentOf(const nlohmann::json& object, const std::string& type) {
  for (const nlohmann::json& component : object.at("components")) {
    if (component.at("type") == type) return component;
  }
  static const nlohmann::json none;
  return none;
}

class TaxiWheels : public ::testing::TestWithParam<int> {};

TEST_P(TaxiWheels, StandOnTheControllersWheels) {
  const int taxi = GetParam();
  // Copied out of the temporary document: `controller` below points into this copy, and a
  // reference into the temporary would dangle.
  const nlohmann::json root = ReadJson("prefabs/Taxi" + std::to_string(taxi) + ".json")["object"];
  const nlohmann::json& controller = ComponentOf(root, "VehicleController");
  ASSERT_FALSE(controller.is_null());
  const nlohmann::json model = ReadJson("models/vehicles.json")["vehicles"][taxi];
  EXPECT_FLOAT_EQ(model.at("wheelRadius").get<float>(), controller.at("wheelRadius").get<float>());

  // The order matters: an entry's index is the number its WheelVisual must hold, so "WheelRL" must
  // follow wheel 2.
  const struct {
    const char* name;
    float side;     // -1 left, +1 right
    float forward;  // -1 front, +1 rear
  } corners[] = {{"WheelFL", -1, -1}, {"WheelFR", 1, -1}, {"WheelRL", -1, 1}, {"WheelRR", 1, 1}};
  int found = 0;
  for (const nlohmann::json& child : root.at("children")) {
    for (int wheel = 0; wheel < 4; ++wheel) {
      if (child.at("name") != corners[wheel].name) continue;
      SCOPED_TRACE(corners[wheel].name);
      ++found;
      const nlohmann::json& visual = ComponentOf(child, "WheelVisual");
      ASSERT_FALSE(visual.is_null());
      EXPECT_EQ(visual.at("wheel").get<int>(), wheel);
      const float x = child.at("position")[0];
      const float z = child.at("position")[2];
      // The front lies towards -z: a frontAxle of 1.4 expects z near -1.4, a rearAxle of 1.4
      // expects z near +1.4.
      const float axle = controller.at(corners[wheel].forward < 0 ? "frontAxle" : "rearAxle");
      EXPECT_GT(x * corners[wheel].side, 0.0f);
      EXPECT_NEAR(z, corners[wheel].forward * axle, 0.01f);
      const nlohmann::json& renderer = ComponentOf(child, "MeshRenderer");
      ASSERT_FALSE(renderer.is_null());
      EXPECT_TRUE(renderer.at("mesh").get<std::string>().ends_with("_wheel"));
    }
  }
  // Children that match no corner are skipped above, so without this count a template lacking a
  // wheel would pass unchecked.
  EXPECT_EQ(found, 4);
}

INSTANTIATE_TEST_SUITE_P(SixTaxis, TaxiWheels, ::testing::Range(0, citygen::kVehicles));

}  // namespace
}  // namespace curbside
