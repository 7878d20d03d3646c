// The game's sound clips, each as samples at kSampleRate, full scale +-1.
#pragma once

#include <vector>

namespace soundgen {

// A 1 s harmonic hum whose every partial completes whole cycles in the
// clip, so it loops without a seam; the game sets its pitch from the speed.
std::vector<float> EngineLoop();
std::vector<float> Horn();         // 0.5 s two-tone horn
std::vector<float> UiClick();      // 60 ms tick for buttons
std::vector<float> FareChime();    // 1 s two-note bell when a fare is paid
std::vector<float> WarningBeep();  // 0.55 s double beep
std::vector<float> Door();         // 0.45 s latch click and thump
std::vector<float> Impact();       // 0.6 s crunch of a body panel hitting something hard
// A 64 s loop at 120 beats a minute in parts (intro, verse, chorus, bridge,
// verse) with pad, bass, lead and a light beat.
std::vector<float> MusicLoop();

}  // namespace soundgen
