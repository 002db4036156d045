#pragma once

#include "game/core/EngineNames.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/TypeInfo.h"

#include <memory>

namespace Engine {
class Material;
class Mesh;
class MeshFilter;
class MeshRenderer;
} // namespace Engine

namespace Game {

// MetalObject_Shard: a piece cut out of a plate, shown with the plate's metal.
class MetalObject_Shard : public Component {
    FORGE_OBJECT_TYPE(MetalObject_Shard, Component)
public:
    Ref<MeshFilter> m_MeshFilter;
    Ref<MeshRenderer> m_MeshRenderer;

    void Init(std::shared_ptr<Mesh> _Mesh, std::shared_ptr<Material> _Material);
};

} // namespace Game
