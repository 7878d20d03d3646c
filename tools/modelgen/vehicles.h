// The six taxis of the showroom, in showroom order, and their models.
//
// A vehicle faces -z with its origin at the centre of the chassis floor
// (the underside of the body); the wheels reach below it to the ground.
#pragma once

#include <string>
#include <vector>

#include "tools/modelgen/model.h"

namespace modelgen {

// The shape of one vehicle, in metres. The body is a lower hull up to the
// belt line and a glass cabin on it up to the roof.
struct VehicleShape {
  std::string name;  // the root node
  std::string file;  // in assets/models
  float length;
  float width;          // of the body; the wheels stand 12 cm proud of it
  float beltHeight;     // top of the lower hull above the floor
  float roofHeight;     // top of the cabin above the floor
  float hoodLength;     // nose to the foot of the windscreen
  float windscreenRun;  // how far the windscreen leans back
  float rearWindowRun;  // how far the rear window leans forward
  float deckLength;     // foot of the rear window to the tail
  float wheelRadius;
  float wheelWidth;
  float clearance;      // floor above the ground
  float frontOverhang;  // nose to the front axle
  float wheelbase;
  bool checkerBand;
};

// Where the parts that code moves ended up; written to vehicles.json.
struct VehicleLayout {
  float height;         // floor to the top of the roof sign
  glm::vec3 wheels[4];  // centres of WheelFL, WheelFR, WheelRL, WheelRR
  glm::vec3 gateHinge;  // the door's front edge, on the right (+x) side
  float gateLength;     // hinge to the door's rear edge
  glm::vec3 backDoor;   // on the ground outside the door, where passengers board
};

// Positive yaw about +y swings the door's rear edge outward.
constexpr float kGateOpenYawDegrees = 70.0f;
constexpr const char* kWheelNames[4] = {"WheelFL", "WheelFR", "WheelRL", "WheelRR"};

const std::vector<VehicleShape>& VehicleShapes();
VehicleLayout LayOut(const VehicleShape& shape);
// The whole vehicle in one file, as the showroom shows it.
Model BuildVehicle(const VehicleShape& shape);

// The parts a driven vehicle moves on their own, each in a file of its own
// with its node at the file's origin: the body (at the chassis floor), one
// wheel (about its centre; the game places four), the door (at its hinge)
// and the brake lights, bright lamps over the tail lamps, placed as the body.
enum class VehiclePart { kBody, kWheel, kDoor, kBrakeLights };
Model BuildVehiclePart(const VehicleShape& shape, VehiclePart part);
// The part's model name in assets/models, without ".glb": taxi_compact_wheel.
std::string PartName(const VehicleShape& shape, VehiclePart part);
// assets/models/vehicles.json: the numbers the vehicle templates and physics use.
std::string VehiclesJson();

}  // namespace modelgen
