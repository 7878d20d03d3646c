// The wheels' ray caster. Bullet's default one lets a wheel's ray stop on a
// trigger volume lying on the road and then throws the hit away, so a wheel
// over a marker loses the ground. This one passes through every object
// without contact response (triggers) and through the chassis itself.
#pragma once

#include <btBulletDynamicsCommon.h>

namespace curbside::detail {

class SolidGroundRaycaster final : public btVehicleRaycaster {
 public:
  SolidGroundRaycaster(btCollisionWorld& world, const btCollisionObject& chassis)
      : world_(world), chassis_(chassis) {}
  void* castRay(const btVector3& from, const btVector3& to,
                btVehicleRaycasterResult& result) override;

 private:
  btCollisionWorld& world_;
  const btCollisionObject& chassis_;
};

}  // namespace curbside::detail
