#pragma once
// The engine layer's names, visible inside namespace CustomPackages. A header of the package
// includes this and the engine headers of what it uses (or declares what it only refers to).

namespace Engine {
}

namespace CustomPackages {
using namespace Engine;
}
