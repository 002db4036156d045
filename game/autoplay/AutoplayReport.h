#pragma once
// AutoplayReport: `forge --autoplay-report`, how the levels play for the bot, for whoever tunes
// the difficulty curve. Every active level is played headless by each skill with a few seeds,
// each play from a scratch data folder (the player's progress is left alone); the report gives
// per level and skill the outcomes, the phases' scores, the margin of each check over its pass
// mark, the time to the result, and where the average bot fails.

#include "platform/app/CommandLine.h"

namespace Game {

namespace AutoplayReport {

// Plays and prints the report; the exit code (1 when a play could not be made).
int Run(const Engine::CommandLine& _Options, int _Seeds);

} // namespace AutoplayReport

} // namespace Game
