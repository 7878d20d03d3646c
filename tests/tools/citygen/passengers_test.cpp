// The people waiting at every stop of the generated city, as the level
// loads them: apart from each other, feet on the pavement and off the
// road, facing the road, and not three copies of one figure.
#include <gtest/gtest.h>

#include <set>

#include "city_sizes.h"
#include "platform/engine.h"
#include "support/city_layout.h"
#include "support/test_world.h"

namespace curbside {
namespace {

glm::vec2 Flat(glm::vec3 v) {
  return {v.x, v.z};
}

class PassengersTest : public ::testing::Test {
 protected:
  PassengersTest() {
    const nlohmann::json scene = {
        {"objects", {testing::TemplateOf(testing::kShippedStreets)["object"]}}};
    world_.LoadSceneText("City", scene.dump());
  }
  testing::TestWorld world_;
};

TEST_F(PassengersTest, StandApartOnThePavementFacingTheRoadInLooksOfTheirOwn) {
  const testing::CityLayout& city = testing::TheCity();
  const float pavementTop = city.json["lanes"]["pavementHeight"].get<float>();
  const Transform* holder = GameObject::Find("City/ParkingPoints")->transform;
  ASSERT_EQ(holder->childCount(), static_cast<int>(city.parking.size()));
  std::set<std::string> looksInTheCity;
  for (int k = 0; k < holder->childCount(); ++k) {
    const Transform* point = holder->GetChild(k);
    SCOPED_TRACE(point->gameObject->name);
    const Transform* group = point->GetChild(2);
    const glm::vec3 marker = point->GetChild(0)->position();
    std::set<std::string> looksAtTheStop;
    for (int p = 0; p < group->childCount(); ++p) {
      SCOPED_TRACE(p);
      const Transform* figure = group->GetChild(p);
      ASSERT_EQ(figure->childCount(), 1);
      const Transform* model = figure->GetChild(0);
      const auto* renderer = model->gameObject->GetComponent<MeshRenderer>();
      ASSERT_NE(renderer, nullptr);
      looksAtTheStop.insert(renderer->mesh);
      EXPECT_NEAR(model->position().y, pavementTop, 0.01f) << "feet on the pavement";
      EXPECT_FALSE(city.OnRoad(Flat(figure->position())));
      const glm::vec2 toRoad = glm::normalize(Flat(marker - figure->position()));
      EXPECT_GT(glm::dot(glm::normalize(Flat(figure->forward())), toRoad), 0.7f)
          << "faces the road";
      for (int q = p + 1; q < group->childCount(); ++q) {
        // Broad shoulders are 0.65 m across: a metre between centres
        // leaves room between two of them.
        EXPECT_GT(glm::distance(Flat(figure->position()), Flat(group->GetChild(q)->position())),
                  1.0f)
            << "passengers " << p << " and " << q;
      }
    }
    EXPECT_EQ(looksAtTheStop.size(), static_cast<std::size_t>(group->childCount()));
    looksInTheCity.insert(looksAtTheStop.begin(), looksAtTheStop.end());
  }
  EXPECT_GE(looksInTheCity.size(), 5u) << "the stops differ too";
}

}  // namespace
}  // namespace curbside
