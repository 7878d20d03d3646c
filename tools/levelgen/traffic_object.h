// The level's traffic: the director that drives the city's cars and the
// crowd that walks its pavements, both under one holder.
#pragma once

#include "tools/levelgen/ui_json.h"

namespace levelgen {

Json TrafficObject();

}  // namespace levelgen
