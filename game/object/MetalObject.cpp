/*
 * Gives the rest of the game one face for a plate and passes work on to its mesh, cut and border
 * parts. InitMesh has to come first: it stores the level and metal data that later calls read and,
 * on forged levels, measures the starting error area that GetPrecision divides by. Cutting and
 * bordering each have their own set-up call, InitCutting and InitBorder, made before the play,
 * update and stop calls that are forwarded to the same part. The bloom added at set-up can later
 * be exchanged for a cooling glow on the same game object.
 */
#include "game/object/MetalObject.h"
#include "game/core/Format.h"
#include "game/data/LevelData.h"
#include "game/data/MetalData.h"
#include "game/fx/CoolingGlow.h"
#include "game/fx/SelectiveBloom.h"
#include "game/object/PlateParts.h"
#include "platform/assets/Fields.h"
#include "platform/core/ObjectFunctions.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/render/MeshFilter.h"

namespace Game {

FORGE_DEFINE_TYPE(MetalObject)

void MetalObject::DeclareFields(Fields<MetalObject>& _Fields)
{
    _Fields.Add("m_Mesh", &MetalObject::m_Mesh);
    _Fields.Add("m_Cut", &MetalObject::m_Cut);
    _Fields.Add("m_Border", &MetalObject::m_Border);
}

void MetalObject::InitMesh(std::shared_ptr<const LevelData> _LevelData, std::shared_ptr<const MetalData> _MetalData, bool _BloomEnabled)
{
    m_LevelData = std::move(_LevelData);
    m_MetalData = std::move(_MetalData);
    // Without bloom m_Bloom stays empty, and RemoveBloom then returns at once, so such a plate
    // gets no cooling glow either.
    if (_BloomEnabled) {
        m_Bloom = m_Mesh->GetMeshFilter().GetGameObject()->AddComponent<SelectiveBloom>();
        m_Bloom->Color = m_MetalData->m_BloomColor;
        m_Bloom->Strength = m_MetalData->m_BloomIntensity;
    }
    m_Mesh->Init(*m_LevelData, m_MetalData);
    // Measured after Init, on the mesh as it starts out. On a level without forging the value
    // stays 0, which GetPrecision answers with 1.
    if (m_LevelData->m_HasForging) m_StartAreaError = m_Mesh->GetErrorArea();
}

float MetalObject::GetPrecision() const
{
    // A plate that starts on its target has nothing to forge: it is as good as it gets.
    if (!(m_StartAreaError > 0.0f)) return 1.0f;
    // With a starting area of 2.0 and 0.5 left, the share is 0.25 and the precision 0.75. If the
    // area has grown to 3.0, the share is clamped to 1 and the precision is 0, not negative.
    return 1.0f - Mathf::Clamp01(m_Mesh->GetErrorArea() / m_StartAreaError);
}

void MetalObject::RemoveBloom()
{
    if (!m_Bloom) return;
    // The quench takes the glow around the metal; what is left dims inside it as it cools.
    GameObject* holder = m_Bloom->GetGameObject();
    // The holder was fetched before this call because the glow goes on the same game object once
    // the bloom is given up.
    Destroy(m_Bloom.Get());
    // A metal with no cooling glow just loses its bloom. A CoolingGlow already on the holder is
    // kept as it is, so a second one is never stacked on it.
    if (m_MetalData && m_MetalData->m_CoolingGlow > 0.0f && !holder->GetComponent<CoolingGlow>()) {
        CoolingGlow* glow = holder->AddComponent<CoolingGlow>();
        glow->m_Color = m_MetalData->m_BloomColor;
        glow->m_Strength = m_MetalData->m_CoolingGlow;
        glow->m_Duration = m_MetalData->m_CoolingDuration;
    }
}

// Swaps only the mesh that the filter shows. It reads m_LevelData, so InitMesh must have run.
void MetalObject::SetPerfectMesh() { m_Mesh->GetMeshFilter().SetMesh(m_LevelData->m_PerfectMesh); }

void MetalObject::EnableForgeHelper(bool _Enable) { m_Mesh->EnableForgeHelper(_Enable); }

void MetalObject::Highlight(std::function<void()> _OnEnded) { m_Mesh->Highlight(std::move(_OnEnded)); }

std::shared_ptr<Mesh> MetalObject::AddCuttingHole(std::vector<Vector3>& _Points) { return m_Mesh->CutHole(_Points); }

bool MetalObject::InitCutting(std::shared_ptr<const MetalData> _MetalData, std::shared_ptr<std::vector<Vector3>> _Points)
{
    // Tested before _Points is moved away and before m_Cut is touched, so a refused outline leaves
    // an earlier cut's set-up in place.
    if (!m_Mesh->IsShapeInside(*_Points)) return false;
    m_Cut->Init(std::move(_MetalData), std::move(_Points));
    return true;
}

void MetalObject::PlayCutting(std::function<void()> _OnEnded) { m_Cut->PlayCut(std::move(_OnEnded)); }

void MetalObject::OnCutHold() { m_Cut->OnCutHold(); }

bool MetalObject::UpdateCutting(float _DistanceOffset) { return m_Cut->UpdateCut(_DistanceOffset); }

void MetalObject::OnCutRelease() { m_Cut->OnCutRelease(); }

void MetalObject::StopCutting(std::function<void()> _OnEnded) { m_Cut->StopCut(std::move(_OnEnded)); }

Vector3 MetalObject::GetCutHitPosition(Vector3& _Normal) const { return m_Cut->GetCutHitPosition(_Normal); }

void MetalObject::InitBorder(const LevelData& _LevelData, std::shared_ptr<const MetalData> _MetalData)
{
    // The border gets its own vector, filled from the outline as it is now. Changes made to the
    // plate's outline afterwards don't reach that vector; InitBorder has to be called again for
    // them.
    m_Border->Init(std::move(_MetalData), _LevelData.m_BorderHeight, std::make_shared<std::vector<Vector3>>(m_Mesh->GetBorderPoints()));
}

std::shared_ptr<std::vector<Vector3>> MetalObject::GetBorderPoints() const { return m_Border->GetBorderPoints(); }

void MetalObject::PlayBorder(std::function<void()> _OnEnded) { m_Border->PlayBorder(std::move(_OnEnded)); }

bool MetalObject::UpdateBorder(float _DistanceOffset) { return m_Border->UpdateBorder(_DistanceOffset); }

Vector3 MetalObject::GetBorderToolPos() const { return m_Border->GetBorderingToolPos(); }

void MetalObject::PlayBladeRotationAnim() { m_Border->PlayBladeAnim(); }

void MetalObject::StopBladeRotationAnim(bool _MoveTool) { m_Border->StopBladeAnim(_MoveTool); }

void MetalObject::StopBorder(std::function<void()> _OnEnded) { m_Border->StopBorder(std::move(_OnEnded)); }

Vector3 MetalObject::GetBorderHitPosition(Vector3& _Normal) const { return m_Border->GetBorderHitPosition(_Normal); }

const std::vector<Ref<ObstacleSpot>>& MetalObject::GetObstacleSpots() const { return m_Border->GetObstacleSpots(); }

void MetalObject::Update()
{
    if (Input::GetKeyDown(KeyCode::SPACE)) Log::Info("AREA : " + FormatFloat(m_Mesh->GetErrorArea()));
}

} // namespace Game
