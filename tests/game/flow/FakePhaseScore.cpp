/*
 * Builds fixed scores for tests, each on its own object named after its phase and with a plain
 * white picture.
 */
#include "tests/game/flow/FakePhaseScore.h"
#include "platform/assets/Fields.h"
#include "platform/render/Texture.h"

namespace Game {

FORGE_DEFINE_TYPE(FakePhaseScore)
void FakePhaseScore::DeclareFields(Fields<FakePhaseScore>&) {}

FakePhaseScore* FakePhaseScore::Create(ScoredPhase _Phase, float _Value)
{
    FakePhaseScore* score = GameObject::Create(EnumName(_Phase))->AddComponent<FakePhaseScore>();
    score->m_Phase = _Phase;
    score->m_Value = _Value;
    score->m_Picture = std::make_shared<Sprite>(Texture::Solid(ColorWhite));
    return score;
}

void FakePhaseScore::SetSceneControllersAside()
{
    // The fakes implement IPhaseScore too, so calling this after Create would switch them off as
    // well.
    for (IPhaseScore* controller : FindObjectsOfType<IPhaseScore>()) dynamic_cast<Component*>(controller)->GetGameObject()->SetActive(false);
}

} // namespace Game
