#pragma once
// Scores a test gives itself: the scene's own scored controllers set aside, fixed ones in their
// place.

#include "game/fsm/PhaseScorePreview.h"
#include "platform/render/Texture.h"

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
