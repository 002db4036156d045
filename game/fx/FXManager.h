#pragma once
// FXManager: short particle effects played from fixed-size pools, one pool per key, so that
// nothing is created or destroyed while playing. A pool is a ring: with more plays in flight
// than instances, the oldest instance is stopped and reused.

#include "game/core/EngineNames.h"
#include "game/core/SingletonMB.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/TypeInfo.h"
#include "platform/math/MathTypes.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
class GameObject;
class Material;
} // namespace Engine

namespace Game {

class FX;

class FXManager : public SingletonMB<FXManager> {
    FORGE_OBJECT_TYPE(FXManager, Component)
public:
    class FXPack {
        FORGE_RECORD_TYPE(FXPack)
    public:
        std::string m_Key;
        Ref<FX> m_Prefab;
        int32_t m_MaxCount = 1;
        int32_t m_CurrentIndex = 0;
        Ref<GameObject> m_Container;
        std::vector<Ref<FX>> m_Instances;

        // Creates the container "FX_" + key and its inactive instances.
        void Init();
        void Play(const Vector3& _Position, const Quaternion& _Rotation, const std::shared_ptr<Material>& _Material,
                  const std::vector<Color>& _Colors);
    };

    // The keys the game's phases play: the scene's manager has a pool for each.
    static constexpr const char* c_PlayedKeys[] = {"PouringSplash", "ForgingSpark", "ForgingChip", "CuttingSpark", "BorderingSpark"};

    std::vector<FXPack> m_Packs;
    std::map<std::string, FXPack*> m_PackDic;

    // A pool for every played key, each with an effect and room for at least one.
    void CheckLoaded(const LoadContext& _Context) const override;
    void Awake() override;
    // Plays the next instance of the pool of _Key; a key without a pool is an error.
    void PlayFX(const std::string& _Key, const Vector3& _Position, const Quaternion& _Rotation, const std::shared_ptr<Material>& _Material,
                const std::vector<Color>& _Colors);
};

} // namespace Game
