/*
 * Places a chase camera behind the player's vehicle in LateUpdate. Heading and height are eased
 * from where the camera's own transform stands, so that transform is the only memory between
 * frames. The heading limit comes next, then the height floor, then the pull-in past obstacles,
 * and last the camera is turned to look at the vehicle from where it ended up.
 */
#include "game/presentation/smooth_follow_camera.h"

#include <algorithm>
#include <cmath>

namespace curbside {

CURBSIDE_REGISTER_COMPONENT(SmoothFollowCamera, Field("target", &SmoothFollowCamera::target),
                            Field("distance", &SmoothFollowCamera::distance),
                            Field("height", &SmoothFollowCamera::height),
                            Field("heightDamping", &SmoothFollowCamera::heightDamping),
                            Field("rotationDamping", &SmoothFollowCamera::rotationDamping),
                            Field("tempObj", &SmoothFollowCamera::tempObj),
                            Field("lowest", &SmoothFollowCamera::lowest),
                            Field("mostLag", &SmoothFollowCamera::mostLag))

namespace {

constexpr float kNearest = 1.0f;     // the closest the camera comes to the target
constexpr float kClearance = 0.3f;   // kept from what it pulls in before
constexpr int kMostPassThrough = 8;  // triggers and the player's own colliders on the way

bool Blocks(const RaycastHit& hit) {
  if (!hit.collider || hit.collider->isTrigger()) return false;
  const Rigidbody* body = hit.collider->attachedRigidbody();
  const GameObject* owner = body ? body->gameObject : hit.collider->gameObject;
  return owner->tag != "Player";
}

// The signed turn, at most half a circle: from 350 to 10 the difference -340 becomes 20.
float ShorterTurn(float from, float to) {
  float delta = std::fmod(to - from, 360.0f);
  if (delta > 180.0f) delta -= 360.0f;
  if (delta < -180.0f) delta += 360.0f;
  return delta;
}

}  // namespace

float HeadingDegrees(const glm::vec3& direction) {
  return glm::degrees(std::atan2(-direction.x, -direction.z));
}

glm::vec3 PulledIn(const glm::vec3& target, const glm::vec3& camera) {
  const glm::vec3 origin{target.x, camera.y, target.z};
  const float reach = glm::length(camera - origin);
  // Too near to pull in further; this also keeps the division below away from a zero length.
  if (reach <= kNearest) return camera;
  const glm::vec3 direction = (camera - origin) / reach;
  float travelled = 0.0f;
  for (int k = 0; k < kMostPassThrough; ++k) {
    RaycastHit hit;
    if (!Physics::Raycast(origin + direction * travelled, direction, hit, reach - travelled)) break;
    travelled += hit.distance;
    // A wall 4 units out puts the camera at 3.7; one at 1.1 puts it at 1, not 0.8.
    if (Blocks(hit)) return origin + direction * std::max(kNearest, travelled - kClearance);
    // Starts the next cast just past the surface that was let through.
    travelled += 0.01f;
  }
  return camera;
}

float LerpAngle(float from, float to, float t) {
  return from + ShorterTurn(from, to) * std::clamp(t, 0.0f, 1.0f);
}

// With wanted 350, heading 10 and mostLag 15, the lag of 20 is cut to 15 and the result is 365,
// the same direction as 5.
float TrailingHeading(float heading, float wanted, float mostLag) {
  const float lag = ShorterTurn(wanted, heading);
  const float most = std::max(0.0f, mostLag);
  return wanted + std::clamp(lag, -most, most);
}

void SmoothFollowCamera::Start() {
  tempObj = GameObject::FindWithTag("Player");
}

void SmoothFollowCamera::LateUpdate() {
  // Overwritten every frame from tempObj, so a target set elsewhere does not last.
  target = tempObj ? tempObj->transform : nullptr;
  if (!target) return;
  const glm::vec3 targetPosition = target->position();
  const float wantedHeading = HeadingDegrees(target->forward());
  const float wantedHeight = targetPosition.y + height;
  const float dt = Time::deltaTime();
  // At a damping of 3 and a 0.02 s frame, 6% of the gap closes before the limit applies.
  const float heading = TrailingHeading(
      LerpAngle(HeadingDegrees(transform->forward()), wantedHeading, rotationDamping * dt),
      wantedHeading, mostLag);
  const float currentHeight = transform->position().y;
  const float newHeight =
      currentHeight + (wantedHeight - currentHeight) * std::clamp(heightDamping * dt, 0.0f, 1.0f);
  const float radians = glm::radians(heading);
  // The opposite of the heading's direction: heading 0 looks along -z, so this is +z.
  const glm::vec3 behind(std::sin(radians), 0.0f, std::cos(radians));
  glm::vec3 position = targetPosition + behind * distance;
  // The floor must come before PulledIn, which keeps the height it is given.
  position.y = std::max(newHeight, lowest);
  position = PulledIn(targetPosition, position);
  transform->SetPosition(position);
  const glm::vec3 look = targetPosition - position;
  if (glm::length(look) > 1e-5f) {
    transform->SetRotation(glm::quatLookAt(glm::normalize(look), glm::vec3(0, 1, 0)));
  }
}

}  // namespace curbside
