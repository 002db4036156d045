/*
 * Drives the pouring from phase changes, button presses and completion callbacks. MENU has to come
 * before POURING, because it fetches the level and places the mould that the pours use. A press
 * tilts the pot, the falling stream creates or resumes a puddle, and a settled puddle either opens
 * the next step or sends the pot away, lifts the puddles and tells the GameManager.
 * m_CurrentSpread ties this together: it is null until the current pour has a puddle, and it stays
 * set across several presses of the same pour.
 */
#include "game/pouring/PouringManager.h"
#include "game/data/LevelChecks.h"
#include "game/data/MetalData.h"
#include "game/flow/GameManager.h"
#include "game/fsm/FSMManager.h"
#include "game/fx/FXManager.h"
#include "game/pouring/PouringEmitter.h"
#include "game/pouring/PouringMould.h"
#include "game/pouring/PouringView.h"
#include "game/pouring/SpreadOutMesh.h"
#include "packages/custom/ExtensionMethodsList.h"
#include "platform/assets/Fields.h"
#include "platform/assets/Instantiate.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"

#include <algorithm>

namespace Game {

FORGE_DEFINE_TYPE(PouringManager)

void PouringManager::DeclareFields(Fields<PouringManager>& _Fields)
{
    _Fields.Add("m_Spot", &PouringManager::m_Spot);
    _Fields.Add("m_EmitterPrefab", &PouringManager::m_EmitterPrefab);
    _Fields.Add("m_SpreadOutPrefab", &PouringManager::m_SpreadOutPrefab);
    _Fields.Add("m_SpreadOutUpDuration", &PouringManager::m_SpreadOutUpDuration);
    _Fields.Add("m_SpreadOutUpHeight", &PouringManager::m_SpreadOutUpHeight);
    _Fields.Add("m_SpreadOutUpCurve", &PouringManager::m_SpreadOutUpCurve);
}

void PouringManager::Awake()
{
    m_FSMManager = FSMManager::Instance();
    m_GameManager = GameManager::Instance();
    m_FXManager = FXManager::Instance();
    m_PouringView = PouringView::Instance();
    m_Spreads.clear();
    m_HapticTime = Time::GetTime();
    m_RawMetals = Resources::LoadAll<MetalData>("Metals");
    CustomPackages::ExtensionMethodsList::Shuffle(&m_RawMetals);
    m_PouringView->SetSpreadable(false);
    // m_Metals is the working list that loses a metal after each pour but the last; m_RawMetals
    // stays whole so that OnTrash can restore it in the same order.
    m_Metals = m_RawMetals;
    RegisterMetals();
    m_PhaseSubscription = FSMManager::onGamePhaseChanged().SubscribeScoped([this](GamePhase _Old, GamePhase _New) { OnGamePhaseChanged(_Old, _New); });
}

void PouringManager::RegisterMetals()
{
    // The first metal is marked as selected because OnPouringStarted and OnTrash both pick
    // m_Metals.front(), which keeps the button and the pot in agreement.
    for (size_t i = 0; i < m_Metals.size(); ++i) m_PouringView->RegisterMetal(m_Metals[i], i == 0);
}

void PouringManager::OnGamePhaseChanged(GamePhase, GamePhase _NewPhase)
{
    if (_NewPhase == GamePhase::MENU) OnMenu();
    else if (_NewPhase == GamePhase::POURING) OnPouringStarted();
}

void PouringManager::OnMenu()
{
    m_CurrentLevel = m_GameManager->m_CurrentLevel;
    GameObject* mould = Instantiate(*m_CurrentLevel->m_Mould, m_Spot + VectorUp * m_CurrentLevel->m_MouldYOffset, QuaternionIdentity);
    m_Mould = mould->GetComponent<PouringMould>();
    m_IsMetalChosen = false;
}

void PouringManager::OnPouringStarted()
{
    m_StepIndex = 0;
    m_StepHeight = 0.0f;
    m_PouringView->SetStep(1, m_CurrentLevel->m_PouringCount);
    m_SpreadContainer = GameObject::Create("SpreadContainer");
    m_Emitter = Instantiate(*m_EmitterPrefab, m_Spot, QuaternionIdentity);
    // Needs the emitter created above, since it passes the metal on to it, and the step index
    // reset, since the metal is recorded under that index.
    SelectMetal(m_Metals.front());
    m_PouringView->EnableMetalButtons(true);
    m_PouringView->SetSpreadable(true);
    m_PouringView->EnablePourTuto(true);
    m_IsTutorial = m_GameManager->m_IsTutorial;
    // Has to follow SelectMetal, which in the tutorial treats the call as the player's choice: it
    // hides the colour hint and shows the pour and trash buttons. This puts the hints back to the
    // start.
    if (m_IsTutorial) ShowTutorialStart();
    m_Emitter->Appear([this] { OnAppearDone(); });
}

void PouringManager::ShowTutorialStart()
{
    // The first level first points at the colours; the pour button comes with a choice.
    m_PouringView->SetActiveTrashButton(false);
    m_PouringView->EnableColorTuto(true);
    m_PouringView->EnablePourTuto(false);
    m_PouringView->SetActivePourButton(false);
}

void PouringManager::OnAppearDone() { m_IsPlaying = true; }

// Can be called again for the same step: the metal is then recorded under the same index, and the
// pot takes on the latest one.
void PouringManager::SelectMetal(std::shared_ptr<const MetalData> _MetalData)
{
    m_SelectedMetal = std::move(_MetalData);
    m_GameManager->SetMetalData(m_StepIndex, m_SelectedMetal);
    m_Emitter->SetMetal(m_SelectedMetal);
    m_IsTutorial = m_GameManager->m_IsTutorial;
    if (m_IsTutorial) {
        m_PouringView->SetActiveTrashButton(true);
        m_PouringView->EnableColorTuto(false);
        m_PouringView->EnableMetalButtons(false);
        m_PouringView->EnablePourTuto(true);
        m_PouringView->SetActivePourButton(true);
    }
}

void PouringManager::OnPlayPouring()
{
    if (!m_IsPlaying) return;
    m_StreamSound.Play("PourStream");
    if (!m_IsMetalChosen) {
        m_IsMetalChosen = true;
        // Hiding fades from full opacity, so hiding buttons that are already gone would flash them
        // up again. In the tutorial SelectMetal has hidden them before the press.
        if (m_PouringView->AreMetalButtonsEnabled()) m_PouringView->EnableMetalButtons(false);
    }
    m_Emitter->PotInclination([this] { OnPlayPouringEnded(); });
}

void PouringManager::OnPlayPouringEnded()
{
    const Vector3 anchor = m_Emitter->m_DropAnchor->GetTransform()->GetPosition();
    const Vector3 landing(anchor.x, 0.0f, anchor.z);
    // Releasing and pressing again within one pour comes back here with the puddle still set, so
    // the metal flows on into it instead of starting a second one.
    if (!m_CurrentSpread) {
        SpreadOutMesh* spread = Instantiate(*m_SpreadOutPrefab, m_SpreadContainer->GetTransform());
        spread->GetTransform()->SetLocalPosition(VectorZero);
        spread->GetTransform()->SetLocalRotation(QuaternionIdentity);
        // Stacks the pours: with a border height of 0.2 the puddles start at 0, 0.2 and 0.4 above
        // the floor.
        spread->m_SpreadOrigin = landing + VectorUp * m_StepHeight;
        spread->m_BorderPrecision = m_CurrentLevel->m_BorderPrecision;
        spread->m_BorderHeight = m_CurrentLevel->m_BorderHeight;
        // A puddle thrown away with the mould in the frame it settles is no pour any more.
        Ref<SpreadOutMesh> pour = spread;
        spread->Play(*m_SelectedMetal, [this, pour] {
            if (pour == m_CurrentSpread) OnPouringDone();
        });
        m_CurrentSpread = spread;
        m_Spreads.push_back(spread);
    }
    m_FXManager->PlayFX("PouringSplash", landing, QuaternionIdentity, m_SelectedMetal->m_Material, {});
    Audio::Play("MetalSizzle");
    m_IsPlayingHaptics = true;
    m_CurrentSpread->SetHold(true);
}

void PouringManager::OnStopPouring()
{
    // Comes before the check so that a release silences the loop even when m_IsPlaying is already
    // false.
    m_StreamSound.Stop();
    if (!m_IsPlaying) return;
    if (m_Emitter) m_Emitter->StopPouring([this] { OnStopPouringEnded(); });
    else m_IsPlayingHaptics = false;
}

// There may be no puddle yet: a release during the first tilt stops it before a stream falls, and
// the pot still reports here once it is upright.
void PouringManager::OnStopPouringEnded()
{
    m_IsPlayingHaptics = false;
    // Called when the pot is upright and again when the stream is gone: each call restarts the
    // puddle's ramp down from full speed.
    if (m_CurrentSpread) m_CurrentSpread->SetHold(false);
}

void PouringManager::Update()
{
    if (m_IsPlaying && m_IsPlayingHaptics && Time::GetTime() - m_HapticTime > c_HapticInterval) {
        // Counting restarts from now instead of adding the interval, so a stall of one second
        // gives a single tick, not five in a row.
        m_HapticTime = Time::GetTime();
        m_GameManager->DoHaptic(HapticType::LIGHT_IMPACT);
    }
}

void PouringManager::OnPouringDone()
{
    // The index starts at 0: with three pours it is 2 during the last one, and 2 + 1 matches the
    // count.
    if (m_CurrentLevel->m_PouringCount == m_StepIndex + 1) {
        m_IsPlayingHaptics = false;
        m_IsPlaying = false;
        m_StreamSound.Stop();
        // Needs no callback, as the haptics are already off. Tipping back can overlap with the
        // departure because one turns m_Recipe and shifts the liquid while the other moves the
        // emitter itself.
        m_Emitter->StopPouring(nullptr);
        m_Emitter->Disappear([this] { OnDisappearDone(); });
        m_PouringView->SetActiveTrashButton(false);
        return;
    }
    // The next pour: another metal, one plate higher.
    std::erase(m_Metals, m_SelectedMetal);
    // Must run while m_SelectedMetal is still the used metal; SelectMetal below replaces it.
    m_PouringView->UnregisterMetal(m_SelectedMetal);
    ++m_StepIndex;
    m_CurrentSpread = nullptr;
    m_StepHeight += m_CurrentLevel->m_BorderHeight;
    m_PouringView->SetStep(m_StepIndex + 1, m_CurrentLevel->m_PouringCount);
    // A metal is left here because CheckLevel limits the pours to the number of metals: with three
    // of each, two are used up before the last pour and one remains.
    SelectMetal(m_Metals.front());
    m_PouringView->EnableMetalButtons(true);
    m_PouringView->SetSpreadable(true);
}

void PouringManager::OnDisappearDone() { StartSequence(LiftSpreads()); }

Sequence PouringManager::LiftSpreads()
{
    Transform* container = m_SpreadContainer->GetTransform();
    const Vector3 from = container->GetPosition();
    const Vector3 to = from + VectorUp * m_SpreadOutUpHeight;
    float t = 0.0f;
    while (t < 1.0f) {
        t += Time::DeltaTime() / m_SpreadOutUpDuration;
        container->SetPosition(Lerp(from, to, m_SpreadOutUpCurve.Evaluate(t)));
        co_await NextFrame();
    }
    // The last step may read the curve past 1, so the end position is set exactly.
    container->SetPosition(to);
    Destroy(m_SpreadContainer.Get());
    m_GameManager->OnPouringDone();
}

void PouringManager::OnTrash()
{
    m_StepIndex = 0;
    m_StepHeight = 0.0f;
    m_IsMetalChosen = false;
    m_PouringView->SetStep(1, m_CurrentLevel->m_PouringCount);
    m_Metals = m_RawMetals;
    m_PouringView->ClearMetalButtons();
    RegisterMetals();
    // Relies on the step index and m_Metals being reset above: the first metal is recorded for
    // step 0 again.
    SelectMetal(m_Metals.front());
    for (const Ref<SpreadOutMesh>& spread : m_Spreads) {
        if (spread) Destroy(spread->GetGameObject());
    }
    m_Spreads.clear();
    // Destruction takes effect at the end of the frame; the puddle is gone for the pour now.
    m_CurrentSpread = nullptr;
    m_PouringView->EnableMetalButtons(true);
    m_PouringView->SetSpreadable(true);
    m_IsTutorial = m_GameManager->m_IsTutorial;
    if (m_IsTutorial) ShowTutorialStart();
}

void PouringManager::CheckLevel(const LoadContext& _Context, const LevelData& _Level)
{
    // Every pour takes a metal the earlier pours did not use.
    const auto metals = static_cast<int32_t>(_Context.GetAssets().ListFolder("Metals").size());
    // With eight metals in the folder, counts from 1 to 8 pass.
    CheckCount(_Context, "m_PouringCount", _Level.m_PouringCount, 1, metals,
               "each pour takes another metal, and the Metals folder holds " + std::to_string(metals));
    if (!_Level.m_Mould) _Context.FailField("m_Mould", "every level pours into a mould: expected \"@Templates/Moulds/...\", got none");
    CheckFinite(_Context, "m_MouldYOffset", _Level.m_MouldYOffset);
}

} // namespace Game
