/*
 * Builds a ring of ready-made effects for each pool at Awake and plays them on request.
 * CheckLoaded examines the pools' fields, Init fills a pool with inactive copies of its prefab,
 * and PlayFX finds the pool by key and lets it place, wake and start its next copy. Awake has to
 * run before PlayFX, since it fills the key map.
 */
#include "game/fx/FXManager.h"
#include "game/fx/FX.h"
#include "platform/assets/Fields.h"
#include "platform/assets/Instantiate.h"
#include "platform/assets/LoadContext.h"

#include <algorithm>

namespace Game {

FORGE_DEFINE_TYPE(FXManager)
FORGE_DEFINE_TYPE(FXManager::FXPack)

void FXManager::FXPack::DeclareFields(Fields<FXPack>& _Fields)
{
    _Fields.Add("m_Key", &FXPack::m_Key);
    _Fields.Add("m_Prefab", &FXPack::m_Prefab);
    _Fields.Add("m_MaxCount", &FXPack::m_MaxCount);
}

void FXManager::DeclareFields(Fields<FXManager>& _Fields) { _Fields.Add("m_Packs", &FXManager::m_Packs); }

void FXManager::CheckLoaded(const LoadContext& _Context) const
{
    for (size_t i = 0; i < m_Packs.size(); ++i) {
        const std::string field = "m_Packs[" + std::to_string(i) + "]";
        if (!m_Packs[i].m_Prefab) _Context.FailField(field + ".m_Prefab", "the pool \"" + m_Packs[i].m_Key + "\" has no effect to play (expected \"@Templates/FX/...\")");
        if (m_Packs[i].m_MaxCount < 1) _Context.FailField(field + ".m_MaxCount", std::to_string(m_Packs[i].m_MaxCount) + " is out of range: at least 1");
    }
    for (const char* key : c_PlayedKeys) {
        const bool found = std::any_of(m_Packs.begin(), m_Packs.end(), [key](const FXPack& _Pack) { return _Pack.m_Key == key; });
        if (!found) _Context.FailField("m_Packs", std::string("no pool has the key \"") + key + "\", an effect the game plays");
    }
}

void FXManager::Awake()
{
    m_PackDic.clear();
    for (FXPack& pack : m_Packs) {
        // The map points into m_Packs, so that vector must not grow or shrink afterwards. Of two
        // packs with the same key, the later one is found.
        m_PackDic[pack.m_Key] = &pack;
        pack.Init();
    }
}

void FXManager::PlayFX(const std::string& _Key, const Vector3& _Position, const Quaternion& _Rotation,
                       const std::shared_ptr<Material>& _Material, const std::vector<Color>& _Colors)
{
    const auto found = m_PackDic.find(_Key);
    if (found == m_PackDic.end()) throw EngineError("no effect pool has the key \"" + _Key + "\"");
    found->second->Play(_Position, _Rotation, _Material, _Colors);
}

void FXManager::FXPack::Init()
{
    m_CurrentIndex = 0;
    m_Container = GameObject::Create("FX_" + m_Key);
    m_Instances.clear();
    for (int i = 0; i < m_MaxCount; ++i) {
        FX* instance = Instantiate(*m_Prefab, m_Container->GetTransform());
        instance->GetGameObject()->SetActive(false);
        m_Instances.push_back(instance);
    }
}

void FXManager::FXPack::Play(const Vector3& _Position, const Quaternion& _Rotation, const std::shared_ptr<Material>& _Material,
                             const std::vector<Color>& _Colors)
{
    // A count below one gives Init's loop no pass and ends here, which also keeps zero out of the
    // modulo below.
    if (m_Instances.empty()) throw EngineError("the effect pool \"" + m_Key + "\" has no instances (m_MaxCount " + std::to_string(m_MaxCount) + ")");
    FX& instance = *m_Instances[static_cast<size_t>(m_CurrentIndex)];
    instance.Stop();
    instance.GetTransform()->SetPositionAndRotation(_Position, _Rotation);
    // Activated only after the move, so an effect that starts on activation begins at the new
    // place.
    instance.GetGameObject()->SetActive(true);
    instance.Play(_Material, _Colors);
    // With m_MaxCount 3 the index runs 0, 1, 2, 0, so the next instance is the one played longest
    // ago. m_MaxCount must stay at the value Init used, or the index no longer matches the
    // instances.
    m_CurrentIndex = (m_CurrentIndex + 1) % m_MaxCount;
}

} // namespace Game
