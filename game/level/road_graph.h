// The city's lane graph as scene data: node positions and directed edges
// between them, and the autopilot's route planner on them.
//
//   { "type": "RoadGraph", "nodes": [[x, y, z], ...], "edges": [[from, to], ...] }
#pragma once

#include <vector>

#include "game/level/road_network.h"
#include "platform/engine.h"

namespace curbside {

// An edge is written [from, to]: two node indices.
template <>
struct FieldCodec<LaneEdge> {
  static void Read(LaneEdge& out, const nlohmann::json& value, FieldReadContext& context);
  static void Write(const LaneEdge& value, nlohmann::json& out);
};

class RoadGraph : public Component {
  CURBSIDE_COMPONENT(RoadGraph)

 public:
  std::vector<glm::vec3> nodes;
  std::vector<LaneEdge> edges;

  // Builds the network from the fields; an edge that leads nowhere is
  // logged and leaves the graph without lanes.
  void Awake() override;

  const RoadNetwork& network() const { return network_; }
  Route PlanRoute(const VehicleState& from, glm::vec3 target, glm::vec3 targetForward) const {
    return network_.PlanRoute(from, target, targetForward);
  }

 private:
  RoadNetwork network_;
};

}  // namespace curbside
