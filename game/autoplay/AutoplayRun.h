#pragma once
// AutoplayRun: the runner's side of the autoplay bot.
//
//   forge --autoplay SKILL[,SKILL...]   the bot plays (perfect, average, poor; a list takes
//                                       turns level by level), from the saved level on, until
//                                       the result screen; then the run ends
//   --autoplay-levels N                 N levels one after another (Continue on each result)
//   --autoplay-shots DIR                a screenshot of every phase into DIR (offscreen or a
//                                       window), as the phase ends
//   --autoplay-report                   the level-design report (AutoplayReport)
//
// It prints a line as each phase ends ("autoplay: FORGE  12.3 s  what the bot did  scores") and
// one per level; --stats gives each phase's frame figures (every run, scripted ones too). A run
// where nothing moves on for four minutes of game time stops with an error.

#include "platform/app/App.h"

namespace Game {

namespace AutoplayRun {

// Adds the autoplay flags and the run's hooks to the runner's.
void AddTo(Engine::AppHooks& _Hooks);

} // namespace AutoplayRun

} // namespace Game
