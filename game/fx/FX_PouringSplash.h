#pragma once
// FX_PouringSplash: droplets thrown up where the stream lands, drawn in the poured metal. The effect
// starts as its object is switched on.

#include "game/fx/FX.h"
#include "platform/render/Renderer.h"

namespace Game {

class FX_PouringSplash : public FX {
    FORGE_OBJECT_TYPE(FX_PouringSplash, FX)
public:
    Ref<Renderer> m_Renderer;

    void Awake() override;
    void Play(const std::shared_ptr<Material>& _Material, const std::vector<Color>& _Colors) override;
};

} // namespace Game
