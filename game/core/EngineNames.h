#pragma once
// The engine layer's names, visible inside namespace Game. A game header includes this and
// the engine headers of what it uses (or declares what it only refers to).

namespace Engine {
}

namespace Game {
using namespace Engine;
}
