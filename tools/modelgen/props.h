// The city's props. Each stands on its origin (the centre of its footprint
// on the ground) with its front, where one has a front, towards -z.
#pragma once

#include "tools/modelgen/model.h"

namespace modelgen {

Model BuildTower();  // 12 x 12 m, 36 m tall office tower
Model BuildBlock();  // 16 x 12 m, 15 m tall block of flats
Model BuildShop();   // 10 x 8 m, 4.7 m tall shop; its awning reaches 1.4 m out
Model BuildTree();   // 6.8 m tall, crown 3.7 m across
Model BuildLampPost();

// A flat arrow on the road pointing -z (node "Arrow") inside the outline of
// a parking bay (node "Bay"), 2.6 x 5.6 m.
enum class MarkerKind { kPickUp, kDropOff };
Model BuildMarker(MarkerKind kind);

}  // namespace modelgen
