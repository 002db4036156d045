#pragma once
// What a level file must hold for the game to play it. Every level is checked when it is read,
// before anything of it is played, so a bad value is one data error naming the file and the field
// instead of a crash, a frozen phase or a lost reward later on.
//
// The level record checks its own fields; each folder that reads more of a level (a phase, the
// worked object) adds a check of those fields at start-up, with its types. The checks run in the
// order they were added; the first failure stops the load (LoadContext::FailField throws).

#include "game/core/EngineNames.h"
#include "platform/math/MathTypes.h"

#include <cstdint>
#include <string>

namespace Engine {
class LoadContext;
}

namespace Engine {
class LoadContext;
} // namespace Engine

namespace Game {

class LevelData;

using LevelCheck = void (*)(const Engine::LoadContext& _Context, const LevelData& _Level);

// Adds a check run on every level file read from then on; adding one twice runs it once.
void AddLevelCheck(LevelCheck _Check);
void RunLevelChecks(const Engine::LoadContext& _Context, const LevelData& _Level);

// The ranges the checks share. Each fails naming _Field and saying why.
void CheckCount(const Engine::LoadContext& _Context, const char* _Field, int32_t _Value, int32_t _Min, int32_t _Max, const std::string& _Why);
void CheckFinite(const Engine::LoadContext& _Context, const char* _Field, float _Value);
void CheckFinite(const Engine::LoadContext& _Context, const char* _Field, const Engine::Vector3& _Value);
void CheckPositive(const Engine::LoadContext& _Context, const char* _Field, float _Value, float _Max, const std::string& _Why);
// A speed of a phase the level plays (_Played): at 0 the phase would never end.
void CheckSpeed(const Engine::LoadContext& _Context, const char* _Field, float _Value, bool _Played);

} // namespace Game
