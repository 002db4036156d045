#pragma once
// Preload: the loader scene's one component. On its first frame it starts the outside
// services, asks for 60 frames per second and loads the game scene (build index 1).

#include "game/core/EngineNames.h"
#include "game/core/SingletonMB.h"
#include "platform/core/Component.h"
#include "platform/core/TypeInfo.h"

namespace Game {

class Preload : public SingletonMB<Preload> {
    FORGE_OBJECT_TYPE(Preload, Component)
public:
    static constexpr int c_TargetFrameRate = 60;
    static constexpr int c_GameSceneIndex = 1;

    void Start() override;
};

} // namespace Game
