#pragma once
// Scores a test gives itself: the scene's own scored controllers set aside, fixed ones in their
// place.

#include "game/core/EngineNames.h"
#include "game/fsm/PhaseScore.h"
#include "game/fsm/PhaseScorePreview.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectFunctions.h"
#include "platform/core/TypeInfo.h"
#include "platform/math/MathTypes.h"
#include "platform/render/Texture.h"
#include "platform/ui/Sprite.h"

#include <memory>

namespace Engine {
class Component;
} // namespace Engine

namespace Game {

inline PhaseScorePreview* FixedScore(ScoredPhase _Phase, float _Value)
{
    PhaseScorePreview* score = GameObject::Create(EnumName(_Phase))->AddComponent<PhaseScorePreview>();
    score->m_Phase = _Phase;
    score->m_Score = _Value;
    score->m_EndPicto = std::make_shared<Sprite>(Texture::Solid(ColorWhite));
    return score;
}

inline void SetSceneControllersAside()
{
    for (IPhaseScore* controller : FindObjectsOfType<IPhaseScore>()) dynamic_cast<Component*>(controller)->GetGameObject()->SetActive(false);
}

} // namespace Game
