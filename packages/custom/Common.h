#pragma once
// Every header of the utility package starts here: the engine layer's names are visible inside
// namespace CustomPackages.

#include "platform/Engine.h"

namespace CustomPackages {
using namespace Engine;
}
