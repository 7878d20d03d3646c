// The engine as the game sees it. Game code includes this header (and the
// other headers of platform/), never anything under engine/.
#pragma once

#include "platform/engine/animator.h"
#include "platform/engine/application.h"
#include "platform/engine/audio.h"
#include "platform/engine/camera.h"
#include "platform/engine/coroutine.h"
#include "platform/engine/input.h"
#include "platform/engine/light.h"
#include "platform/engine/mesh_renderer.h"
#include "platform/engine/object.h"
#include "platform/engine/physics.h"
#include "platform/engine/preferences.h"
#include "platform/engine/random.h"
#include "platform/engine/reflection.h"
#include "platform/engine/rendering.h"
#include "platform/engine/scene.h"
#include "platform/engine/time.h"
#include "platform/engine/ui.h"
