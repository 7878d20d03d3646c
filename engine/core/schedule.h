// A component's running sequences and pending invokes.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/object.h"

namespace curbside {

struct Component::Schedule {
  struct Routine {
    CoroutineId id = 0;
    Coroutine::Handle handle;
    WaitCondition wait;
    double resumeAt = 0.0;  // scaled or real seconds, by wait.kind
    int suspendedFrame = 0;
    bool running = false;
  };
  struct PendingInvoke {
    std::string operation;
    double due = 0.0;
    double period = 0.0;
    bool repeating = false;
    int lastFrame = 0;  // fires at most once per frame, never in the frame it was asked for
    bool cancelled = false;
  };

  std::vector<std::unique_ptr<Routine>> routines;
  std::vector<PendingInvoke> invokes;
  bool iteratingRoutines = false;
  bool iteratingInvokes = false;

  ~Schedule();
  void DestroyRoutine(Routine& routine);
  void Compact();
};

}  // namespace curbside
