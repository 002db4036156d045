#pragma once
// FX_ForgeChip: chips knocked off the plate, drawn in the plate's metal. The effect starts as its object is
// switched on.

#include "game/fx/FX.h"
#include "platform/render/Renderer.h"

namespace Game {

class FX_ForgeChip : public FX {
    FORGE_OBJECT_TYPE(FX_ForgeChip, FX)
public:
    Ref<Renderer> m_Renderer;

    void Awake() override;
    void Play(const std::shared_ptr<Material>& _Material, const std::vector<Color>& _Colors) override;
};

} // namespace Game
