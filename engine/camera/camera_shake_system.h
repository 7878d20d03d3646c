// Adds every shaker's offset once the frame's LateUpdates have moved the
// cameras (the cameras phase) and takes it away first thing in the next
// frame, so the cameras' own motion never sees it.
#pragma once

#include <vector>

namespace curbside {
class CameraShaker;
}

namespace curbside::detail {

class CameraShakeSystem final {
 public:
  static CameraShakeSystem& Get();
  void Add(CameraShaker* shaker);
  void Remove(CameraShaker* shaker);
  void AddOffsets();
  void RemoveOffsets();

 private:
  // Enabled shakers on active objects; each leaves in its OnDisable.
  std::vector<CameraShaker*> shakers_;
};

}  // namespace curbside::detail
