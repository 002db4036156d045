#pragma once
// The browser's backend, on emscripten's html5 API: the page's canvas with a WebGL 2 context
// (the renderer's OpenGL ES 3.0), touch and mouse into the one pointer as on the desktop (the
// first finger down is the pointer until it lifts; a cancelled touch or the page losing focus
// lets it go), frames from the browser's animation frames, the preference store kept in the
// browser's storage, haptics through the Vibration API, and the mixer played through Web Audio.
//
// Time: every game frame is the fixed step (--dt), so that a run played in a browser replays
// frame for frame anywhere. Each animation frame runs as many steps as the time since the last
// one holds (none on a display faster than the step, at most c_MaxStepsPerFrame on a slow one,
// the rest dropped) and draws the last of them. --steps-per-frame N runs exactly N steps per
// animation frame instead, whatever the time (tests: a slow software renderer still plays the
// game at its pace). While the page is hidden nothing runs and no sound plays, and the time
// away never reaches the game.
//
// The canvas's pixels follow its size on the page times the device pixel ratio (at most
// c_MaxPixelRatio: a phone's browser is bound by the pixels it fills), checked every animation
// frame, so resizes, rotation and zoom need no event of their own.
//
// The page sees the run through a few functions (see web/page/forge-page.js): ForgeWebStats
// (the frame, the update and drawing costs of the recent frames, the canvas size) and
// ForgeWebInterface (the visible interface, as --ui-dump prints it).

#include "platform/app/App.h"
#include "platform/input/InputScript.h"

#include <optional>

namespace Engine {

// Starts the page's run and returns 0 at once: from then on the browser's animation frames run
// it, for as long as the page is open. Outside a page (node without --headless) it says so and
// returns 2. Throws what a run's start throws (a data error).
int StartWebRun(Runtime::Settings _Settings, const CommandLine& _Options, const AppHooks& _Hooks, std::optional<InputScript> _Script);

} // namespace Engine
