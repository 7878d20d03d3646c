// Builders of the test scenes.
#include "support/render_scenes.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace curbside::testing {

namespace {

// Fields not set here keep SceneItem's defaults; a caller changes them on the stored item
// afterwards, as BoxCity does for the ground's shadow.
detail::SceneItem Item(detail::MeshId mesh, const glm::mat4& model, glm::vec4 color,
                       bool isStatic) {
  detail::SceneItem item;
  item.mesh = mesh;
  item.model = model;
  item.color = color;
  item.isStatic = isStatic;
  return item;
}

}  // namespace

detail::RenderView LookAt(glm::vec3 eye, glm::vec3 target, float aspect) {
  detail::RenderView view;
  // Up is +y, so the eye must not be straight above or below the target, where the view has no
  // defined sideways axis. A map-like view needs a small offset, such as the smoke test's z of
  // 0.01.
  view.view = glm::lookAt(eye, target, glm::vec3(0, 1, 0));
  view.projection = glm::perspective(glm::radians(60.0f), aspect, 0.3f, 1000.0f);
  return view;
}

detail::RenderScene SunlitBoxes(detail::MeshLibrary& meshes, float aspect) {
  using namespace sunlit_boxes;
  detail::RenderScene scene;
  scene.views.push_back(LookAt(kEye, glm::vec3(0.0f), aspect));
  scene.sun.direction = kSunDirection;
  const detail::MeshId plane = meshes.Get(detail::Primitive::Plane);
  const detail::MeshId box = meshes.Get(detail::Primitive::Box);
  // The plane mesh is 10 m wide, so a scale of 4 makes the 40 m ground.
  scene.items.push_back(
      Item(plane, glm::scale(glm::mat4(1.0f), glm::vec3(4.0f)), kGroundColor, true));
  for (const glm::vec3& centre : kBoxCentres) {
    // The scale applies before the translation, so the centre stays where it is given: a centre at
    // y = 1 puts the 2 m box between 0 and 2.
    const glm::mat4 model = glm::scale(glm::translate(glm::mat4(1.0f), centre), glm::vec3(2.0f));
    scene.items.push_back(Item(box, model, kBoxColor, true));
  }
  return scene;
}

detail::RenderScene BoxCity(detail::MeshLibrary& meshes, int staticBoxes, int movingItems,
                            float aspect, float time) {
  constexpr float kSpacing = 8.0f;
  // The smallest square grid that holds all the boxes: 10 boxes give a side of 4 and an extent of
  // 32 m, with the last rows not full. With moving items there must be at least one box, because
  // their street is found by i % side.
  const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(staticBoxes))));
  const float extent = static_cast<float>(side) * kSpacing;
  detail::RenderScene scene;
  scene.views.push_back(LookAt(glm::vec3(-20.0f, 60.0f, extent + 20.0f),
                               glm::vec3(extent * 0.4f, 0.0f, extent * 0.4f), aspect));
  const detail::MeshId plane = meshes.Get(detail::Primitive::Plane);
  const detail::MeshId box = meshes.Get(detail::Primitive::Box);
  const detail::MeshId capsule = meshes.Get(detail::Primitive::Capsule);
  // Reaches 10 m past the extent on each side: an extent of 32 gives a scale of 5.2, a plane 52 m
  // wide from -10 to 42.
  const glm::mat4 ground =
      glm::scale(glm::translate(glm::mat4(1.0f), glm::vec3(extent * 0.5f, 0.0f, extent * 0.5f)),
                 glm::vec3(extent / 10.0f + 2.0f, 1.0f, extent / 10.0f + 2.0f));
  scene.items.push_back(Item(plane, ground, {0.35f, 0.36f, 0.35f, 1.0f}, true));
  scene.items.back().castShadows = false;
  for (int i = 0; i < staticBoxes; ++i) {
    const float x = static_cast<float>(i % side) * kSpacing;
    const float z = static_cast<float>(i / side) * kSpacing;
    // Heights repeat every five boxes as 4, 10, 16, 7 and 13 m; lifting the centre by half the
    // height stands each box on the ground.
    const float height = 4.0f + static_cast<float>((i * 7) % 5) * 3.0f;
    const glm::mat4 model =
        glm::scale(glm::translate(glm::mat4(1.0f), glm::vec3(x, height * 0.5f, z)),
                   glm::vec3(5.0f, height, 5.0f));
    const float shade = 0.5f + 0.1f * static_cast<float>(i % 4);
    scene.items.push_back(Item(box, model, {shade, shade * 0.9f, 0.8f, 1.0f}, true));
  }
  for (int i = 0; i < movingItems; ++i) {
    // Half a spacing off the grid lines: boxes 5 m wide around 0 and 8 leave 2.5 to 5.5 free, and
    // the item at 4 fills 3.2 to 4.8.
    const float street = (static_cast<float>(i % side) + 0.5f) * kSpacing;
    // The place depends on the time alone, at 10 m/s and 13 m further for each item, wrapping at
    // the extent: item 3 at 2 s is at 59, which becomes 27 when the extent is 32.
    const float along = std::fmod(time * 10.0f + static_cast<float>(i) * 13.0f, extent);
    const glm::vec3 position =
        i % 2 == 0 ? glm::vec3(street, 0.8f, along) : glm::vec3(along, 0.8f, street);
    const glm::mat4 model =
        glm::scale(glm::translate(glm::mat4(1.0f), position), glm::vec3(1.6f, 0.8f, 1.6f));
    scene.items.push_back(
        Item(i % 3 == 0 ? capsule : box, model, {0.9f, 0.75f, 0.1f, 1.0f}, false));
  }
  return scene;
}

}  // namespace curbside::testing
