/*
 * Stores each transform's local position, rotation and scale, and works out its world matrix and
 * rotation only when they are read. Setters for world values convert them into the parent's space
 * and go through the local setters, which mark the transform and everything below it stale. The
 * next world read recomputes from the highest stale ancestor down. The hierarchy itself lives in
 * GameObject, and SetParent leaves the relinking to World.
 */
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/transform_observer.h"
#include "engine/core/world.h"
#include "platform/engine/reflection.h"

namespace curbside {

CURBSIDE_REGISTER_COMPONENT(Transform)

namespace {
glm::quat FromEulerDegrees(const glm::vec3& degrees) {
  return glm::quat(glm::radians(degrees));
}
glm::vec3 ToEulerDegrees(const glm::quat& rotation) {
  glm::vec3 degrees = glm::degrees(glm::eulerAngles(rotation));
  for (int axis = 0; axis < 3; ++axis) {
    // An angle of -90 reads back as 270, so the angles returned may differ from those set while
    // the rotation is the same.
    if (degrees[axis] < 0.0f) degrees[axis] += 360.0f;
  }
  return degrees;
}
}  // namespace

Transform::~Transform() {
  if (observer_) observer_->TransformGone(*this);
}

Transform* Transform::parent() const {
  GameObject* above = gameObject->parent_;
  return above ? above->transform : nullptr;
}

int Transform::childCount() const {
  return static_cast<int>(gameObject->children_.size());
}

Transform* Transform::GetChild(int index) const {
  const auto& children = gameObject->children_;
  if (index < 0 || index >= static_cast<int>(children.size())) {
    throw std::out_of_range("Transform child out of bounds: " + std::to_string(index) + " of " +
                            gameObject->path());
  }
  return children[static_cast<std::size_t>(index)]->transform;
}

// Takes one path segment per level: for "Body/Wheel" it finds a child Body and asks it for Wheel.
// If that Body has none, later siblings with the same name are tried as well.
Transform* Transform::Find(const std::string& path) const {
  const std::size_t slash = path.find('/');
  const std::string first = path.substr(0, slash);
  for (const auto& child : gameObject->children_) {
    if (child->destroyPending_ || child->name != first) continue;
    if (slash == std::string::npos) return child->transform;
    if (Transform* below = child->transform->Find(path.substr(slash + 1))) return below;
  }
  return nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  // Both are read before the move, since afterwards they would be computed from the new parent.
  const glm::vec3 worldPosition = position();
  const glm::quat worldRotation = rotation();
  detail::World::Get().MoveUnder(gameObject, newParent ? newParent->gameObject : nullptr);
  if (worldPositionStays) {
    SetPosition(worldPosition);
    SetRotation(worldRotation);
  }
}

void Transform::SetLocalPosition(const glm::vec3& value) {
  localPosition_ = value;
  MarkWorldStale();
}

void Transform::SetLocalRotation(const glm::quat& value) {
  localRotation_ = value;
  MarkWorldStale();
}

void Transform::SetLocalScale(const glm::vec3& value) {
  localScale_ = value;
  MarkWorldStale();
}

// A stale transform has changed since its last read, so its stamp has
// risen already; whoever compares stamps reads the matrix after.
void Transform::MarkWorldStale() {
  // RefreshWorld refreshes the parents first, so nothing below a stale transform is fresh and the
  // walk can stop here.
  if (worldStale_) return;
  // One counter serves all transforms, so a later change has a higher stamp whichever transform it
  // belongs to.
  static std::uint64_t changes = 0;
  changeStamp_ = ++changes;
  // Set before the observer is called, so that an observer reading the matrix at once gets the new
  // one.
  worldStale_ = true;
  if (observer_) observer_->WorldPlacementChanged(*this);
  for (const auto& child : gameObject->children_) child->transform->MarkWorldStale();
}

void Transform::RefreshWorld() const {
  if (!worldStale_) return;
  // Applied from right to left: scale, then rotation, then translation.
  const glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) *
                          glm::mat4_cast(localRotation_) * glm::scale(glm::mat4(1.0f), localScale_);
  if (const Transform* above = parent()) {
    above->RefreshWorld();
    worldMatrix_ = above->worldMatrix_ * local;
    // Rotation is carried separately because a matrix with uneven scale in it cannot simply be
    // read back as a rotation.
    worldRotation_ = above->worldRotation_ * localRotation_;
  } else {
    worldMatrix_ = local;
    worldRotation_ = localRotation_;
  }
  worldStale_ = false;
}

const glm::mat4& Transform::localToWorldMatrix() const {
  RefreshWorld();
  return worldMatrix_;
}

glm::vec3 Transform::position() const {
  RefreshWorld();
  return glm::vec3(worldMatrix_[3]);
}

void Transform::SetPosition(const glm::vec3& value) {
  const Transform* above = parent();
  // Under an unrotated parent at x = 10 with scale 2, a world x of 14 is stored as a local x of 2.
  SetLocalPosition(
      above ? glm::vec3(glm::inverse(above->localToWorldMatrix()) * glm::vec4(value, 1.0f))
            : value);
}

glm::quat Transform::rotation() const {
  RefreshWorld();
  return worldRotation_;
}

void Transform::SetRotation(const glm::quat& value) {
  const Transform* above = parent();
  // The inverse goes on the left, so that parent rotation times local rotation gives the value
  // again.
  SetLocalRotation(above ? glm::inverse(above->rotation()) * value : value);
}

glm::vec3 Transform::eulerAngles() const {
  return ToEulerDegrees(rotation());
}
void Transform::SetEulerAngles(const glm::vec3& degrees) {
  SetRotation(FromEulerDegrees(degrees));
}
glm::vec3 Transform::localEulerAngles() const {
  return ToEulerDegrees(localRotation_);
}
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
  SetLocalRotation(FromEulerDegrees(degrees));
}

void Transform::SetPositionAndRotation(const glm::vec3& pos, const glm::quat& rot) {
  SetPosition(pos);
  SetRotation(rot);
}

void Transform::Translate(const glm::vec3& delta) {
  SetPosition(position() + delta);
}

void Transform::Rotate(const glm::vec3& eulerDegrees) {
  // Multiplying on the right turns about the transform's own axes; on the left it would turn about
  // the parent's.
  SetLocalRotation(localRotation_ * FromEulerDegrees(eulerDegrees));
}

glm::vec3 Transform::forward() const {
  return rotation() * glm::vec3(0.0f, 0.0f, -1.0f);
}
glm::vec3 Transform::right() const {
  return rotation() * glm::vec3(1.0f, 0.0f, 0.0f);
}
glm::vec3 Transform::up() const {
  return rotation() * glm::vec3(0.0f, 1.0f, 0.0f);
}

}  // namespace curbside
