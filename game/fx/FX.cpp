/*
 * Times one play of an effect: Play stamps the engine time, and Update stops and deactivates the
 * object once more than m_Delay seconds have passed.
 */
#include "game/fx/FX.h"
#include "platform/assets/Fields.h"
#include "platform/core/Time.h"

namespace Game {

FORGE_DEFINE_TYPE(FX)

void FX::DeclareFields(Fields<FX>& _Fields) { _Fields.Add("m_Delay", &FX::m_Delay); }

void FX::Play(const std::shared_ptr<Material>&, const std::vector<Color>&) { m_PlayTime = Time::GetTime(); }

void FX::Update()
{
    if (Time::GetTime() - m_PlayTime > m_Delay) {
        Stop();
        GetGameObject()->SetActive(false);
    }
}

} // namespace Game
