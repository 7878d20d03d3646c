// The level's set-up: places the chosen vehicle at the level's spawn point,
// shows the tutorial or the controls, and owns the parking points and the
// home positions of the active point's passengers.
#pragma once

#include <array>
#include <vector>

#include "platform/engine.h"

namespace curbside {

class GameManager : public Component {
  CURBSIDE_COMPONENT(GameManager)

  static Ref<GameManager> instance;

  std::vector<Ref<Image>> loadings;
  Ref<GameObject> parkingPoint;
  Ref<GameObject> spawnPoint;
  Ref<GameObject> tutorail;
  Ref<GameObject> mainControl;
  std::vector<PrefabRef> vehicles;
  Ref<GameObject> Vehicle;
  std::vector<Ref<GameObject>> childPassengers;
  int tempNum = 0;
  int levelpref = 0;
  std::vector<Ref<GameObject>> parkingPoints;
  std::vector<Ref<GameObject>> spawnPoints;
  std::vector<int> missionAchivement;
  glm::vec3 tempPosition{0.0f};
  std::array<glm::vec3, 3> positions{};

  void Awake() override;
  void Start() override;

  void RandomParkingFunction();
  void ResetPassengersPositions();
  void MakeFadingLoadingsActive();
  // Leaves the active point as a fresh one after a job given up halfway:
  // its passengers back home, visible and without walking paths, its
  // drop-off marker hidden. The run controller calls it when a passenger's
  // time runs out, before the next point is drawn.
  void AbandonJob();

  // The active parking point, or null before the level has started.
  GameObject* activeParkingPoint() const;

 private:
  void CreateVehicle();
  void ChooseTutorialOrControls();
  void CollectParkingPoints();
  void ActivateParkingPoint(int index);
  void SavePassengerGroup();
};

}  // namespace curbside
