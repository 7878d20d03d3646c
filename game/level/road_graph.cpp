/*
 * Reads and writes lane edges as index pairs and builds the route network from them on Awake; the
 * codec checks only the shape of a pair, and RoadNetwork checks the indices.
 */
#include "game/level/road_graph.h"

#include <nlohmann/json.hpp>
#include <string>

namespace curbside {

CURBSIDE_REGISTER_COMPONENT(RoadGraph, Field("nodes", &RoadGraph::nodes),
                            Field("edges", &RoadGraph::edges))

void FieldCodec<LaneEdge>::Read(LaneEdge& out, const nlohmann::json& value,
                                FieldReadContext& context) {
  if (!value.is_array() || value.size() != 2) {
    throw FieldError("expected [from, to]: two node indices");
  }
  FieldCodec<int>::Read(out.from, value[0], context);
  FieldCodec<int>::Read(out.to, value[1], context);
}

void FieldCodec<LaneEdge>::Write(const LaneEdge& value, nlohmann::json& out) {
  out = nlohmann::json::array({value.from, value.to});
}

void RoadGraph::Awake() {
  try {
    // One bad edge costs the whole graph: with 5 nodes, [0, 5] or [3, 3] throws, and PlanRoute
    // then returns empty routes.
    network_ = RoadNetwork(nodes, edges);
  } catch (const RoadNetworkError& error) {
    network_ = RoadNetwork();
    Debug::LogError(std::string("RoadGraph: ") + error.what() + "; the autopilot has no lanes");
  }
}

}  // namespace curbside
