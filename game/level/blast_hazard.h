// What a blast zone and a crashing plane share: the plane goes, an
// explosion takes its place and is thrown forward, the failure banner slides
// in and the run fails a moment later. A blast happens once; whatever
// touches the zone or the wreck afterwards changes nothing.
#pragma once

#include "platform/engine.h"

namespace curbside {

class BlastHazard : public Component {
 public:
  PrefabRef _object;            // the explosion, with a rigid body
  Ref<GameObject> emit_object;  // where the explosion appears
  Ref<GameObject> jetPlane;     // hidden at the blast
  Ref<GameObject> cam;
  float fors = 10.0f;  // push on the explosion, newtons

  void levelFail();

  static constexpr float kFailSeconds = 2.0f;

 protected:
  void Blast();

 private:
  GameObject* CreateExplosion() const;
  bool blown_ = false;
};

#define CURBSIDE_BLAST_HAZARD_FIELDS(Class)                                                     \
  Field<Class>("_object", &BlastHazard::_object),                                               \
      Field<Class>("emit_object", &BlastHazard::emit_object),                                   \
      Field<Class>("jetPlane", &BlastHazard::jetPlane), Field<Class>("cam", &BlastHazard::cam), \
      Field<Class>("fors", &BlastHazard::fors),                                                 \
      Operation<Class>("levelFail", &BlastHazard::levelFail)

}  // namespace curbside
