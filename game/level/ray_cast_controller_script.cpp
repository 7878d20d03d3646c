/*
 * Casts a ray straight down each frame and turns what it hits into the stops of a passenger job.
 * While the ray meets a marker tagged StartPoint or EndPoint and the headings agree, the gauge
 * held by HoodScript fills; once full, it opens the pick-up or drop-off panel and freezes the
 * vehicle. DropOffStop leaves a time in passengerTime, and ActivitiesOnPassengerDrop reads it for
 * the fare, so the stop has to come first. That fare either completes the level or brings the
 * good-job banner. LeaveForDestination releases the vehicle again.
 */
#include "game/level/ray_cast_controller_script.h"

#include "game/level/banner.h"
#include "game/level/bubble_effect.h"
#include "game/level/game_manager.h"
#include "game/level/hood_script.h"
#include "game/level/level_tables.h"
#include "game/level/run_rules.h"
#include "game/state/run_banking.h"
#include "platform/tween.h"

namespace curbside {

CURBSIDE_REGISTER_COMPONENT(
    RayCastControllerScript, Field("angle", &RayCastControllerScript::angle),
    Field("hoodObj", &RayCastControllerScript::hoodObj),
    Field("gameManagerObj", &RayCastControllerScript::gameManagerObj),
    Operation("ActivitiesOnPassengerDrop", &RayCastControllerScript::ActivitiesOnPassengerDrop),
    Operation("GoodJobFun", &RayCastControllerScript::GoodJobFun),
    Operation("MoveGoodJob", &RayCastControllerScript::MoveGoodJob),
    Operation("LevelCompleteCoroutine", &RayCastControllerScript::LevelCompleteCoroutine),
    Operation("LeaveForNewPassenger", &RayCastControllerScript::LeaveForNewPassenger),
    Operation("LeaveForDestination", &RayCastControllerScript::LeaveForDestination))

Ref<RayCastControllerScript> RayCastControllerScript::instance;

namespace {
constexpr float kGoodJobDelay = 3.0f;
constexpr float kGoodJobShown = 2.0f;
constexpr float kLevelCompleteDelay = 1.5f;
constexpr float kEndPositionWait = 2.0f;
// A delivery while the run clock still holds more than the passenger clock
// resets the passenger clock to this before the fare is read.
constexpr float kDropOffPassengerTime = 180.0f;

// Measured in double precision and to a ten-thousandth of a degree, so that
// a heading set to 5° off reads 5 and not 4.99999.
float UnsignedAngle(const glm::vec3& a, const glm::vec3& b) {
  // The cross product's length and the dot product give 0 to 180 degrees whatever the lengths of
  // the vectors, and stay accurate near 0, where an arccosine would not. The rounding takes
  // 4.99999 to 49999.9, then 50000, and returns 5.
  const glm::dvec3 da(a);
  const glm::dvec3 db(b);
  const double degrees =
      glm::degrees(std::atan2(glm::length(glm::cross(da, db)), glm::dot(da, db)));
  return static_cast<float>(std::round(degrees * 1e4) / 1e4);
}
}  // namespace

void RayCastControllerScript::Awake() {
  instance = this;
}

void RayCastControllerScript::Start() {
  gameManagerObj = FindObjectOfType<GameManager>();
  hoodObj = FindObjectOfType<HoodScript>();
}

void RayCastControllerScript::Update() {
  SensorStep();
}

void RayCastControllerScript::SensorStep() {
  RaycastHit hit;
  // A ray that meets nothing leaves the gauge as it was; hitting something other than a marker is
  // what empties it, below.
  if (!Physics::Raycast(transform->position(), -glm::vec3(0, 1, 0), hit)) return;
  Collider* collider = hit.collider;
  const std::string& tag = collider->gameObject->tag;
  if (tag == "StartPoint" || tag == "EndPoint") {
    FillGauge(collider);
    return;
  }
  if (hoodObj && hoodObj->parkingImage) {
    hoodObj->parkingImage->gameObject->SetActive(false);
    hoodObj->parkingImage->fillAmount = 0.0f;
  }
}

void RayCastControllerScript::FillGauge(Collider* marker) {
  angle = UnsignedAngle(marker->transform->forward(), transform->forward());
  // Out of line on a marker, the gauge keeps its fill and goes on from there once the heading is
  // right. This check of hoodObj also covers PickUpStop and DropOffStop, which use it unchecked.
  if (!IsAligned(angle) || !hoodObj || !hoodObj->parkingImage) return;
  Image* gauge = hoodObj->parkingImage.get();
  gauge->gameObject->SetActive(true);
  gauge->fillAmount += kGaugeStep;
  if (gauge->fillAmount != 1.0f) return;
  gauge->gameObject->SetActive(false);
  if (marker->gameObject->tag == "StartPoint") {
    PickUpStop(marker);
  } else {
    DropOffStop(marker);
  }
  gauge->fillAmount = 0.0f;
}

void RayCastControllerScript::PickUpStop(Collider* marker) {
  Debug::Log("Job started at parking point " +
             std::to_string(gameManagerObj ? gameManagerObj->tempNum : -1));
  if (hoodObj->passengerpicPanel1) hoodObj->passengerpicPanel1->gameObject->SetActive(true);
  ShowControls(hoodObj->controls.get(), false);
  // The marker sits under this parent, so hiding the parent takes the marker's collider away from
  // the ray and the same stop cannot fill the gauge again.
  if (Transform* markerObject = marker->transform->parent()) {
    markerObject->gameObject->SetActive(false);
  }
  FreezeVehicle();
}

void RayCastControllerScript::DropOffStop(Collider* marker) {
  if (BoxCollider* body = vehicleCollider()) body->SetIsTrigger(true);
  hoodObj->picDone = false;
  ShowControls(hoodObj->controls.get(), false);
  if (hoodObj->passengerdropPanel1) hoodObj->passengerdropPanel1->gameObject->SetActive(true);
  // With mytime at 200 and passengerTime at 60 this stores 180; with 40 and 60 it stores 40.
  hoodObj->passengerTime =
      hoodObj->mytime > hoodObj->passengerTime ? kDropOffPassengerTime : hoodObj->mytime;
  if (Text* clock = hoodObj->passengerDropTime.get()) {
    if (auto* pulse = clock->GetComponent<bubbleEffect>()) pulse->SetEnabled(false);
    clock->color = glm::vec4(1.0f);
    clock->text = HoodScript::kIdlePassengerText;
  }
  if (Transform* markerObject = marker->transform->parent()) {
    markerObject->gameObject->SetActive(false);
  }
  FreezeVehicle();
  hoodObj->ResetPassengerTimeText();
}

void RayCastControllerScript::FreezeVehicle() {
  if (auto* body = GetComponentInParent<Rigidbody>()) {
    body->constraints = RigidbodyConstraints::FreezeAll;
  }
}

BoxCollider* RayCastControllerScript::vehicleCollider() const {
  Transform* vehicle = transform->parent();
  return vehicle ? vehicle->gameObject->GetComponent<BoxCollider>() : nullptr;
}

// The fare that reaches the target is stored as the win itself.
void RayCastControllerScript::ActivitiesOnPassengerDrop() {
  if (!hoodObj) return;
  const int fare = FareFor(hoodObj->passengerTime);
  const int earning = SaturatingSum(PreferenceStore::GetInt("Earning"), fare);
  // Without a game manager the reference binds to an empty temporary, which it keeps alive, and
  // the target becomes 0. Levels count from 1, so level 3 reads targets[2].
  const auto& targets = gameManagerObj ? gameManagerObj->missionAchivement : std::vector<int>{};
  const int level = StoredLevel(static_cast<int>(targets.size()));
  const int target = targets.empty() ? 0 : targets[static_cast<std::size_t>(level - 1)];
  // Meeting the target exactly is enough: 440 earned plus a fare of 60 wins against 500.
  const bool wins = earning >= target;
  if (wins) {
    hoodObj->RecordWin(earning);
  } else {
    PreferenceStore::SetInt("Earning", earning);
  }
  Debug::Log("Fare paid: " + std::to_string(fare) + ", earning " + std::to_string(earning));
  if (wins) {
    CompleteLevel();
  } else {
    CelebrateGoodJob();
  }
}

// The coin arrives within the first second and leaves between seconds 2 and 3; the banner slides
// in at 3 and MoveGoodJob sends it out at 5. Change these times together, or the coin and the
// banner overlap.
void RayCastControllerScript::CelebrateGoodJob() {
  hoodObj->DollarFun();
  Tween::DelayedCall(this, kGoodJobDelay, [this] { GoodJobFun(); });
  if (GameObject* coin = hoodObj->dollarSign.get()) {
    Tween::MoveTo(coin, {.y = 0.0f, .isLocal = true, .time = 1.0f, .ease = Ease::InOutBounce});
    Tween::MoveTo(coin, {.y = -1000.0f, .isLocal = true, .time = 1.0f, .delay = 2.0f});
  }
}

void RayCastControllerScript::GoodJobFun() {
  if (!hoodObj) return;
  SlideIn(hoodObj->goodJob.get());
  Tween::DelayedCall(this, kGoodJobShown, [this] { MoveGoodJob(); });
}

void RayCastControllerScript::MoveGoodJob() {
  if (hoodObj) SlideOut(hoodObj->goodJob.get());
}

// LevelCompleteCoroutine follows after 1.5 s and RaiseEndPosition waits 2 s more, so endPosition
// turns true about 3.5 s after the banner starts in.
void RayCastControllerScript::CompleteLevel() {
  SlideIn(hoodObj->gameComplete.get());
  Tween::DelayedCall(this, kLevelCompleteDelay, [this] { LevelCompleteCoroutine(); });
}

void RayCastControllerScript::LevelCompleteCoroutine() {
  if (!hoodObj) return;
  ShowControls(hoodObj->controls.get(), false);
  if (hoodObj->map) hoodObj->map->SetActive(false);
  StartCoroutine(RaiseEndPosition());
}

Coroutine RayCastControllerScript::RaiseEndPosition() {
  co_await WaitForSeconds(kEndPositionWait);
  if (hoodObj) hoodObj->endPosition = true;
}

void RayCastControllerScript::LeaveForNewPassenger() {
  if (!gameManagerObj || !hoodObj) return;
  const auto& points = gameManagerObj->parkingPoints;
  const int index = hoodObj->randomNum;
  if (index < 0 || index >= static_cast<int>(points.size())) return;
  GameObject* point = points[static_cast<std::size_t>(index)].get();
  if (!point) return;
  point->SetActive(false);
  // These switches are set while the point is hidden and show when it is next activated. The point
  // needs at least three children.
  point->transform->GetChild(0)->gameObject->SetActive(true);
  point->transform->GetChild(2)->gameObject->SetActive(false);
}

// Undoes FreezeVehicle after either stop, and the trigger switch that DropOffStop made.
void RayCastControllerScript::LeaveForDestination() {
  if (auto* body = GetComponentInParent<Rigidbody>())
    body->constraints = RigidbodyConstraints::None;
  if (BoxCollider* box = vehicleCollider()) box->SetIsTrigger(false);
}

}  // namespace curbside
