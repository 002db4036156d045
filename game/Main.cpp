/*
 * Hands the command line and the game's hooks to the engine.
 */
#include "game/GameTypes.h"

int main(int _Argc, char** _Argv) { return Engine::RunApp(_Argc, _Argv, Game::MakeAppHooks()); }
