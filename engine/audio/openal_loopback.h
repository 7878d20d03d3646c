// The names of OpenAL's loopback extension (ALC_SOFT_loopback). OpenAL Soft
// declares them in <AL/alext.h>; emscripten's OpenAL has no such header and
// no such extension (alcIsExtensionPresent says so), so there the names
// stand alone with the values the extension defines.
#pragma once

#include <AL/alc.h>

#if __has_include(<AL/alext.h>)
#include <AL/alext.h>
#else
#define ALC_FORMAT_CHANNELS_SOFT 0x1990
#define ALC_FORMAT_TYPE_SOFT 0x1991
#define ALC_FLOAT_SOFT 0x1406
#define ALC_STEREO_SOFT 0x1501
using LPALCLOOPBACKOPENDEVICESOFT = ALCdevice* (*)(const ALCchar*);
using LPALCRENDERSAMPLESSOFT = void (*)(ALCdevice*, ALCvoid*, ALCsizei);
#endif
