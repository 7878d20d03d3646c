/*
 * Plays a figure's short scene beside a vehicle, driven by two public flags that Update polls.
 * Arrival takes precedence and only sets the animator and the physics body; parking shows the
 * figure, turns it and schedules the reset in DisableTarget. PassengerEntrance reaches the
 * controller through the static instance, so it acts on whichever one started last.
 */
#include "game/level/passenger_controller_script.h"

namespace curbside {

CURBSIDE_REGISTER_COMPONENT(
    PassengerControllerScript, Field("passenger", &PassengerControllerScript::passenger),
    Field("isVehicleArrive", &PassengerControllerScript::isVehicleArrive),
    Field("isvehicleParked", &PassengerControllerScript::isvehicleParked),
    Field("m_animatorObj", &PassengerControllerScript::m_animatorObj),
    Field("targettowardsDoor", &PassengerControllerScript::targettowardsDoor),
    Field("targettowardsHardle", &PassengerControllerScript::targettowardsHardle),
    Field("temporaryPosition", &PassengerControllerScript::temporaryPosition),
    Operation("DisableTarget", &PassengerControllerScript::DisableTarget))

CURBSIDE_REGISTER_COMPONENT(PassengerEntrance)

Ref<PassengerControllerScript> PassengerControllerScript::instance;

namespace {
constexpr float kTurnRate = 6.0f;
constexpr float kWaitAtDoorSeconds = 5.0f;
}  // namespace

void PassengerControllerScript::Start() {
  instance = this;
  isVehicleArrive = false;
  isvehicleParked = false;
}

void PassengerControllerScript::Update() {
  if (isVehicleArrive) {
    SetParked(true);
    SetKinematic(false);
    return;
  }
  if (!isvehicleParked) return;
  SetParked(true);
  if (passenger) passenger->gameObject->SetActive(true);
  TurnTowardsHandle();
  Invoke("DisableTarget", kWaitAtDoorSeconds);
}

void PassengerControllerScript::TurnTowardsHandle() {
  if (!passenger || !targettowardsHardle) return;
  const glm::vec3 toHandle = targettowardsHardle->position() - passenger->position();
  // Normalizing a vector of almost no length gives no usable direction and could spoil the
  // rotation.
  if (glm::length(toHandle) < 1e-5f) return;
  const glm::quat facing = glm::quatLookAt(glm::normalize(toHandle), glm::vec3(0, 1, 0));
  // The share of the remaining turn made this frame: 0.02 s gives 0.12, so the turn slows as it
  // nears the handle. The clamp stops a frame longer than a sixth of a second from overshooting.
  const float t = std::clamp(kTurnRate * Time::deltaTime(), 0.0f, 1.0f);
  passenger->SetRotation(glm::slerp(passenger->rotation(), facing, t));
}

void PassengerControllerScript::DisableTarget() {
  SetParked(false);
  if (passenger) {
    // The home position is relative to the parent group, which is hidden only after the figure is
    // back in place.
    passenger->SetLocalPosition(temporaryPosition);
    passenger->SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    SetKinematic(true);
    if (Transform* group = passenger->parent()) group->gameObject->SetActive(false);
  }
  isvehicleParked = false;
}

void PassengerControllerScript::SetParked(bool parked) {
  if (m_animatorObj) m_animatorObj->SetBool("IsParked", parked);
}

void PassengerControllerScript::SetKinematic(bool kinematic) {
  if (!passenger) return;
  if (auto* body = passenger->gameObject->GetComponent<Rigidbody>()) body->isKinematic = kinematic;
}

void PassengerEntrance::OnTriggerEnter(Collider* other) {
  if (!other || other->gameObject->tag != "Back Door") return;
  PassengerControllerScript* walker = PassengerControllerScript::instance.get();
  if (!walker) return;
  if (walker->passenger) walker->passenger->gameObject->SetActive(false);
  // Ends the arrival branch of Update, which returns early and so keeps the parked branch from
  // running.
  walker->isVehicleArrive = false;
}

}  // namespace curbside
