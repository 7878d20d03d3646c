#include "tools/levelgen/traffic_object.h"

namespace levelgen {

// The cars wake within 130 m of the taxi and, ahead of it, never nearer than 60 m, where
// the blocks around it hide them.
Json TrafficObject() {
  return {{"name", "Traffic"},
          {"components",
           Json::array(
               {{{"type", "TrafficDirector"}, {"awakeRadius", 130.0}, {"hiddenDistance", 60.0}}})}};
}

}  // namespace levelgen
