// The city's props. Each stands on its origin (the centre of its footprint
// on the ground) with its front, where one has a front, towards -z.
#pragma once

#include "tools/modelgen/model.h"

namespace modelgen {

Model BuildTree();  // 6.8 m tall, crown 3.7 m across
Model BuildLampPost();

// A flat arrow on the road pointing -z (node "Arrow") inside the outline of
// a parking bay (node "Bay"), 2.6 x 5.6 m.
enum class MarkerKind { kPickUp, kDropOff };
Model BuildMarker(MarkerKind kind);

}  // namespace modelgen
