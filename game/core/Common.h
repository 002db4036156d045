#pragma once
// Every game header starts here: the engine layer's names are visible inside namespace Game.

#include "platform/Engine.h"

namespace Game {
using namespace Engine;
}
