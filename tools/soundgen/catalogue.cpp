/*
 * Renders the game's sound clips from a table of file names and generator functions and returns
 * them as encoded WAV files.
 */
#include "tools/soundgen/catalogue.h"

#include "tools/soundgen/clips.h"
#include "tools/soundgen/synth.h"
#include "tools/soundgen/wav.h"

namespace soundgen {

std::vector<tools::GeneratedFile> GenerateSounds() {
  const struct {
    const char* name;
    std::vector<float> (*make)();
  } clips[] = {
      {"engine_loop.wav", EngineLoop},
      {"horn.wav", Horn},
      {"ui_click.wav", UiClick},
      {"fare_chime.wav", FareChime},
      {"warning_beep.wav", WarningBeep},
      {"door.wav", Door},
      {"impact.wav", Impact},
      {"music_loop.wav", MusicLoop},
  };
  std::vector<tools::GeneratedFile> files;
  // The clips are rendered at kSampleRate, so passing another rate here would shift their pitch
  // and length.
  for (const auto& clip : clips) files.push_back({clip.name, EncodeWav(clip.make(), kSampleRate)});
  return files;
}

}  // namespace soundgen
