// The city as files: the layout data (every piece with its measures, for
// tools and tests) and the template of the level scene's city objects.
#pragma once

#include <string>

#include "tools/citygen/city_plan.h"

namespace citygen {

// assets/city/layout.json
std::string LayoutJson(const City& city);

// assets/prefabs/City.json: one object per building, pavement, road piece
// and decoration, with BoxCollider and MeshRenderer components; spawn
// points, parking points with their markers and passengers, and the
// RoadGraph the autopilot plans on.
std::string TemplateJson(const City& city);

}  // namespace citygen
