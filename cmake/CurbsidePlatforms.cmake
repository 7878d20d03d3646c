# Sources that exist once per platform, where the desktop (SDL, fontconfig)
# and the browser (emscripten's html5.h) do a job differently. A layer
# compiles the sources of its folders but the other platform's
# (cmake/CurbsideLayers.cmake).
set(CURBSIDE_DESKTOP_SOURCES
  engine/audio/sdl_wav_decoder.cpp
  engine/input/sdl_event_translator.cpp
  engine/input/sdl_input_devices.cpp
  engine/render/font_lookup.cpp
  engine/render/sdl_display_open.cpp
  engine/render/window/sdl_window_backend.cpp
  engine/store/sqlite_store_sync.cpp
  engine/system/url_opener.cpp)
set(CURBSIDE_BROWSER_SOURCES
  app/html5_test_hooks.cpp
  engine/audio/pcm_wav_decoder.cpp
  engine/input/html5_input.cpp
  engine/render/html5_display_open.cpp
  engine/render/html5_font_lookup.cpp
  engine/render/window/html5_window_backend.cpp
  engine/store/html5_store_sync.cpp
  engine/system/html5_url_opener.cpp)
if(EMSCRIPTEN)
  set(CURBSIDE_OTHER_PLATFORM_SOURCES ${CURBSIDE_DESKTOP_SOURCES})
else()
  set(CURBSIDE_OTHER_PLATFORM_SOURCES ${CURBSIDE_BROWSER_SOURCES})
endif()
