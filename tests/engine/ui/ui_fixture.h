// Small builders for widget trees in UI tests; the screen of the test world
// is 1280x720, so a canvas at the default reference resolution has scale 1.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/engine.h"
#include "tests/support/test_world.h"

namespace curbside::testing {

// Members are filled by position in brace lists, so their order must not change. An empty list
// gives a 100x100 rectangle centred in its parent.
struct Placement {
  glm::vec2 anchorMin{0.5f};
  glm::vec2 anchorMax{0.5f};
  glm::vec2 position{0.0f};
  glm::vec2 size{100.0f};
  glm::vec2 pivot{0.5f};
};

// With the anchors at opposite corners, size is added to the parent's size, so zero means exactly
// the parent's rectangle.
inline Placement Stretch() {
  return {{0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}};
}

inline GameObject* Child(TestWorld& world, GameObject* parent, const std::string& name) {
  GameObject* object = world.CreateRoot(name);
  object->transform->SetParent(parent->transform, false);
  return object;
}

// Adds a new RectTransform on every call, so it is meant to be used once per object.
inline RectTransform* Place(GameObject* object, const Placement& placement) {
  auto* rect = object->AddComponent<RectTransform>();
  rect->anchorMin = placement.anchorMin;
  rect->anchorMax = placement.anchorMax;
  rect->anchoredPosition = glm::vec3(placement.position, 0.0f);
  rect->sizeDelta = placement.size;
  rect->pivot = placement.pivot;
  return rect;
}

// Returns the object where Place returns its RectTransform, so that children or components can be
// added next.
inline GameObject* Widget(TestWorld& world, GameObject* parent, const std::string& name,
                          const Placement& placement) {
  GameObject* object = Child(world, parent, name);
  Place(object, placement);
  return object;
}

// Adds no RectTransform, since a canvas takes the screen as its rectangle.
inline GameObject* MakeCanvas(TestWorld& world, const std::string& name = "Canvas",
                              int sortingOrder = 0) {
  GameObject* object = world.CreateRoot(name);
  object->AddComponent<Canvas>()->sortingOrder = sortingOrder;
  return object;
}

// The tolerance absorbs float rounding at scales such as 0.7071. Separate expects show every side
// that is off, each with the label.
inline void ExpectRect(const Rect& actual, const Rect& expected, const std::string& label) {
  constexpr float kTolerance = 1e-3f;
  EXPECT_NEAR(actual.x, expected.x, kTolerance) << label;
  EXPECT_NEAR(actual.y, expected.y, kTolerance) << label;
  EXPECT_NEAR(actual.width, expected.width, kTolerance) << label;
  EXPECT_NEAR(actual.height, expected.height, kTolerance) << label;
}

// Stays in the top-left pixel space of screenRect, so the result can be used directly as a pointer
// position.
inline glm::vec2 Center(const Rect& rect) {
  return {rect.x + rect.width / 2.0f, rect.y + rect.height / 2.0f};
}

}  // namespace curbside::testing
