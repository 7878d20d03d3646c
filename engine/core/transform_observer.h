// A service that hears when the world placement of a transform it watches
// may have changed: the transform's own values were set, it was moved to
// another parent, or a transform above it changed. A transform has at most
// one observer.
//
// The call comes when the transform turns stale, and a stale transform stays
// silent until its world matrix is read again (every transform below a stale
// one is stale too). An observer therefore reads the matrix of every
// transform it was told about; otherwise it hears of no later change.
//
// A watched transform that is destroyed says so first; an observer that goes
// first unwatches what it still watches.
#pragma once

#include "platform/engine/object.h"

namespace curbside::detail {

class TransformObserver {
 public:
  virtual void WorldPlacementChanged(Transform& transform) = 0;
  virtual void TransformGone(Transform& transform) = 0;

 protected:
  TransformObserver() = default;
  ~TransformObserver() = default;
  TransformObserver(const TransformObserver&) = delete;
  TransformObserver& operator=(const TransformObserver&) = delete;

  void Watch(Transform& transform) { transform.observer_ = this; }
  void Unwatch(Transform& transform) {
    if (transform.observer_ == this) transform.observer_ = nullptr;
  }
};

}  // namespace curbside::detail
