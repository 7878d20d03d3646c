/*
 * Awake reads the stored level, lists the spawn points and creates the vehicle; Start then chooses
 * tutorial or controls, lists the parking points and switches one on. tempNum selects the active
 * point, and the other methods reach it through activeParkingPoint. A point's children are used by
 * position: 0 is the pick-up marker, 1 the drop-off marker and 2 the passenger group. Activating a
 * point saves its passengers' places, which ResetPassengersPositions and AbandonJob later restore,
 * so activation has to come first.
 */
#include "game/level/game_manager.h"

#include "game/level/hood_script.h"
#include "game/level/level_tables.h"
#include "game/level/vehicle_camera_config.h"
#include "platform/spline.h"

namespace curbside {

CURBSIDE_REGISTER_COMPONENT(
    GameManager, Field("loadings", &GameManager::loadings),
    Field("parkingPoint", &GameManager::parkingPoint),
    Field("spawnPoint", &GameManager::spawnPoint), Field("tutorail", &GameManager::tutorail),
    Field("mainControl", &GameManager::mainControl), Field("vehicles", &GameManager::vehicles),
    Field("Vehicle", &GameManager::Vehicle),
    Field("childPassengers", &GameManager::childPassengers),
    Field("tempNum", &GameManager::tempNum), Field("levelpref", &GameManager::levelpref),
    Field("missionAchivement", &GameManager::missionAchivement),
    Field("tempPosition", &GameManager::tempPosition),
    Operation("RandomParkingFunction", &GameManager::RandomParkingFunction),
    Operation("ResetPassengersPositions", &GameManager::ResetPassengersPositions),
    Operation("MakeFadingLoadingsActive", &GameManager::MakeFadingLoadingsActive))

Ref<GameManager> GameManager::instance;

namespace {
// The levels with a parking point of their own for the first passenger.
constexpr int kLastFixedLevel = 5;
}  // namespace

void GameManager::Awake() {
  instance = this;
  spawnPoints.clear();
  for (int i = 0; spawnPoint && i < spawnPoint->transform->childCount(); ++i) {
    spawnPoints.push_back(spawnPoint->transform->GetChild(i)->gameObject);
  }
  // Levels count from 1 and spawn points from 0, so level 3 uses spawnPoints[2]. The value must
  // lie between 1 and the number of spawn points whenever a vehicle is created.
  levelpref = StoredLevel(static_cast<int>(spawnPoints.size()));
  CreateVehicle();
}

void GameManager::CreateVehicle() {
  const int vehicle = StoredVehicle(static_cast<int>(vehicles.size()));
  // A negative number means no vehicle and passes silently, while a missing spawn point or
  // template is logged.
  if (vehicle < 0) return;
  if (spawnPoints.empty() || !vehicles[static_cast<std::size_t>(vehicle)]) {
    Debug::LogError("GameManager: the level has no spawn point or no template for vehicle " +
                    std::to_string(vehicle));
    return;
  }
  const Transform* spawn = spawnPoints[static_cast<std::size_t>(levelpref - 1)]->transform;
  Vehicle = Instantiate(*vehicles[static_cast<std::size_t>(vehicle)], spawn->position(),
                        spawn->rotation());
}

void GameManager::Start() {
  ChooseTutorialOrControls();
  CollectParkingPoints();
  if (parkingPoints.empty()) {
    Debug::LogError("GameManager: the level has no parking points");
    return;
  }
  // Level 3 gets the point at index 2. Level 6, or level 4 in a scene with only three points, gets
  // a random one.
  if (levelpref >= 1 && levelpref <= kLastFixedLevel &&
      levelpref <= static_cast<int>(parkingPoints.size())) {
    ActivateParkingPoint(levelpref - 1);
  } else {
    RandomParkingFunction();
  }
}

void GameManager::ChooseTutorialOrControls() {
  // A stored "On" of 1 outranks the level number, so even level 1 then starts with the controls.
  // Without it, levels after the first leave both objects as the scene set them.
  if (PreferenceStore::GetInt("On") == 1) {
    if (HoodScript::instance) HoodScript::instance->isTutorial = true;
    if (tutorail) tutorail->SetActive(false);
    if (mainControl) mainControl->SetActive(true);
  } else if (levelpref == 1) {
    if (tutorail) tutorail->SetActive(true);
    if (mainControl) mainControl->SetActive(false);
  }
}

void GameManager::CollectParkingPoints() {
  // The list is filled once; collecting again would enter every point twice.
  if (!parkingPoints.empty() || !parkingPoint) return;
  for (int i = 0; i < parkingPoint->transform->childCount(); ++i) {
    GameObject* point = parkingPoint->transform->GetChild(i)->gameObject;
    // All points start switched off so that only the one activated afterwards shows.
    point->SetActive(false);
    parkingPoints.push_back(point);
  }
}

void GameManager::RandomParkingFunction() {
  if (parkingPoints.empty()) return;
  // Clears the previous point before the draw. Nothing excludes that point, so it can come up
  // again.
  for (const Ref<GameObject>& point : parkingPoints) {
    if (point) point->SetActive(false);
  }
  ActivateParkingPoint(Random::Range(0, static_cast<int>(parkingPoints.size())));
}

void GameManager::ActivateParkingPoint(int index) {
  // Has to be set first, because activeParkingPoint and SavePassengerGroup both work from it. The
  // index must be valid and the point must have its three children.
  tempNum = index;
  GameObject* point = activeParkingPoint();
  point->SetActive(true);
  point->transform->GetChild(0)->gameObject->SetActive(true);
  SavePassengerGroup();
}

void GameManager::SavePassengerGroup() {
  const Transform* group = activeParkingPoint()->transform->GetChild(2);
  // There is room for three passengers; a fourth in the group would be neither saved nor put back.
  for (int i = 0; i < group->childCount() && i < static_cast<int>(positions.size()); ++i) {
    positions[static_cast<std::size_t>(i)] = group->GetChild(i)->localPosition();
  }
  // The group's own offset is kept as well, since restoring the children alone would leave them
  // displaced if the group had moved.
  tempPosition = group->localPosition();
}

// Puts back what SavePassengerGroup stored for the active point. It must run before another point
// is activated, as that overwrites the stored places.
void GameManager::ResetPassengersPositions() {
  GameObject* point = activeParkingPoint();
  if (!point) return;
  Transform* group = point->transform->GetChild(2);
  for (int i = 0; i < group->childCount() && i < static_cast<int>(positions.size()); ++i) {
    group->GetChild(i)->SetLocalPosition(positions[static_cast<std::size_t>(i)]);
  }
  group->SetLocalPosition(tempPosition);
}

void GameManager::MakeFadingLoadingsActive() {
  for (const Ref<Image>& image : loadings) {
    // Full white at full opacity, which undoes both a tint and a fade.
    if (image) image->color = glm::vec4(1.0f);
  }
}

void GameManager::AbandonJob() {
  GameObject* point = activeParkingPoint();
  if (!point || point->transform->childCount() < 3) return;
  point->transform->GetChild(1)->gameObject->SetActive(false);
  Transform* group = point->transform->GetChild(2);
  for (int i = 0; i < group->childCount() && i < static_cast<int>(positions.size()); ++i) {
    GameObject* passenger = group->GetChild(i)->gameObject;
    // The follower is removed before the places are restored, as one left behind could carry the
    // passenger off along its path again.
    if (auto* follower = passenger->GetComponent<SplineFollower>()) Destroy(follower);
    if (auto* animator = passenger->GetComponentInChildren<Animator>(true)) {
      animator->SetBool("IsParked", false);
    }
  }
  ResetPassengersPositions();
  group->gameObject->SetActive(true);
  VehicleCameraConfig* vehicle = VehicleCameraConfig::instance.get();
  if (vehicle && vehicle->splinesHolder) vehicle->splinesHolder->SetActive(false);
}

GameObject* GameManager::activeParkingPoint() const {
  // Before Start the list is empty, so even the initial tempNum of 0 gives null.
  if (tempNum < 0 || tempNum >= static_cast<int>(parkingPoints.size())) return nullptr;
  return parkingPoints[static_cast<std::size_t>(tempNum)].get();
}

}  // namespace curbside
