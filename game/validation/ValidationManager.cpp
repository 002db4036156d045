/*
 * Decides which phases are judged at each validation stop, averages their scores and hands the
 * result to the metal object's container, which presents it. The work starts from phase changes:
 * PRE_VALIDATION collects and averages, VALIDATION passes the collected list to the failure
 * screen, and SUCCESS presents the object without judging. m_JudgedPhases carries the list from
 * the first of these to the second. PlayPrecision stands apart from that path and animates the
 * score bar on the validation screen.
 */
#include "game/validation/ValidationManager.h"
#include "game/core/Format.h"
#include "game/data/LevelChecks.h"
#include "game/flow/GameManager.h"
#include "game/fsm/FSMManager.h"
#include "game/object/MetalObject_Container.h"
#include "game/object/PassiveManager.h"
#include "game/screens/FailureView.h"
#include "game/screens/ValidationView.h"
#include "platform/assets/Fields.h"
#include "platform/core/Time.h"

namespace Game {

FORGE_DEFINE_TYPE(ValidationManager)

void ValidationManager::DeclareFields(Fields<ValidationManager>& _Fields)
{
    _Fields.Add("m_RotationDuration", &ValidationManager::m_RotationDuration);
    _Fields.Add("m_PrecisionAnimDuration", &ValidationManager::m_PrecisionAnimDuration);
    _Fields.Add("m_PrecisionCurve", &ValidationManager::m_PrecisionCurve);
}

void ValidationManager::Awake()
{
    m_GameManager = GameManager::Instance();
    m_PassiveManager = PassiveManager::Instance();
    m_ValidationView = ValidationView::Instance();
    m_PhaseSubscription = FSMManager::onGamePhaseChanged().SubscribeScoped([this](GamePhase _Old, GamePhase _New) { OnGamePhaseChanged(_Old, _New); });
}

void ValidationManager::OnGamePhaseChanged(GamePhase _OldPhase, GamePhase _NewPhase)
{
    // Can be null before the object is built, so each use below comes after a test.
    const Ref<MetalObject_Container> container = m_PassiveManager->GetObjectContainer();
    // Only a development key moves the game on from a failed validation before its failure:
    // the object goes back to the level and the screen is put away.
    if (container && container->IsPresenting() && _NewPhase != GamePhase::VALIDATION && _NewPhase != GamePhase::FAILURE) {
        container->StopPresentation();
        if (m_ValidationView->m_Visible) m_ValidationView->Hide();
    }
    // Entered from within the failed check: the failure screen names its weakest phase.
    if (_NewPhase == GamePhase::VALIDATION) {
        // Uses the list stored at PRE_VALIDATION rather than collecting again, so the screen names
        // a phase from the same scores that failed.
        if (const Ref<FailureView> failure = FailureView::Instance()) failure->SetJudgedPhases(m_JudgedPhases);
        return;
    }
    if (_NewPhase != GamePhase::PRE_VALIDATION && _NewPhase != GamePhase::SUCCESS) return;
    if (!container) {
        // Only a development key gets here before pouring has built the object.
        if (_NewPhase == GamePhase::PRE_VALIDATION) Log::Warning("No object to validate: it is built when pouring ends");
        return;
    }
    const LevelData& level = m_GameManager->GetCurrentLevel();
    if (_NewPhase == GamePhase::SUCCESS) {
        // Presents with the same offset, rotation and duration as a validation; no score is read
        // and m_JudgedPhases stays as it was.
        container->PlayValidationCoroutine(level.m_ValidationPosOffset, level.m_ValidationRotation, m_RotationDuration);
        return;
    }
    // Must be stored before container->Validation is called, because a failed check enters
    // VALIDATION, where the list is read.
    m_JudgedPhases = GetJudgedPhases(_OldPhase);
    const std::optional<float> score = Average(m_JudgedPhases);
    // Tests for a missing score, not a low one: an average of 0 is still a score and goes on to
    // Validation.
    if (!score) {
        // Nothing was played that could fail the level.
        Log::Info("Nothing to validate after " + EnumName(_OldPhase));
        m_GameManager->OnPreValidateDone(_OldPhase);
        return;
    }
    Log::Info("Validation score : " + FormatTwoDecimals(*score));
    container->Validation(level.m_ValidationPosOffset, level.m_ValidationRotation, m_RotationDuration, *score, _OldPhase);
}

float ValidationManager::ScoreOf(ScoredPhase _Phase) const
{
    if (const IPhaseScore* controller = FindPhaseScore(_Phase)) return controller->GetPhaseScore();
    // Leaving the phase out would raise the average.
    Log::Error("No controller in this scene scores the " + EnumName(_Phase) + " phase: it counts as 0 in the validation");
    return 0.0f;
}

std::vector<std::pair<ScoredPhase, float>> ValidationManager::GetJudgedPhases(GamePhase _OldPhase) const
{
    std::vector<std::pair<ScoredPhase, float>> judged;
    const auto judge = [&](ScoredPhase _Phase) { judged.emplace_back(_Phase, ScoreOf(_Phase)); };
    // After forging, the quench and the forging are judged together. The later stop then leaves
    // the quench out when the level has forging, so it is not counted twice.
    if (_OldPhase == GamePhase::FORGE) {
        judge(ScoredPhase::SOAKING);
        judge(ScoredPhase::FORGING);
        return judged;
    }
    const LevelData& level = m_GameManager->GetCurrentLevel();
    // Without forging, the quench is judged here.
    if (!level.m_HasForging) judge(ScoredPhase::SOAKING);
    // A level with bordering and cutting but no forging is judged on three phases: scores of 0.8,
    // 0.6 and 1.0 average 2.4 / 3 = 0.8. A level with forging and neither of these two gives an
    // empty list.
    if (level.m_HasBordering) judge(ScoredPhase::BORDERING);
    if (level.m_HasCutting) judge(ScoredPhase::CUTTING);
    return judged;
}

std::optional<float> ValidationManager::Average(const std::vector<std::pair<ScoredPhase, float>>& _Judged)
{
    // Keeps "nothing judged" apart from a score of 0, and avoids dividing by zero.
    if (_Judged.empty()) return std::nullopt;
    float sum = 0.0f;
    for (const auto& [phase, score] : _Judged) sum += score;
    return sum / static_cast<float>(_Judged.size());
}

// Asks the controllers again instead of using m_JudgedPhases, so the answer follows their present
// scores.
std::optional<float> ValidationManager::GetValidationScore(GamePhase _OldPhase) const { return Average(GetJudgedPhases(_OldPhase)); }

float ValidationManager::PlayPrecision(float _Precision)
{
    // m_PrecisionAnimDuration is the time for a full bar. Scaling it by the score keeps the
    // average filling speed the same: 2 seconds at a score of 0.75 becomes 1.5 seconds, which is
    // also returned to the caller.
    const float duration = m_PrecisionAnimDuration * _Precision;
    StartSequence(PrecisionAnimation(duration, _Precision));
    return duration;
}

Sequence ValidationManager::PrecisionAnimation(float _Duration, float _Precision)
{
    // A score of 0 has nothing to fill: the bar shows it at once.
    if (_Duration > 0.0f) {
        for (float t = 0.0f; t < 1.0f;) {
            t += Time::DeltaTime() / _Duration;
            // The curve gives the share of the final score, not of the whole bar: at 0.5 on the
            // curve a score of 0.8 shows 0.4.
            m_ValidationView->SetPrecision(m_PrecisionCurve.Evaluate(t) * _Precision);
            co_await NextFrame();
        }
    }
    // Leaves the bar on the exact score, whatever value the curve ended on.
    m_ValidationView->SetPrecision(_Precision);
}

void ValidationManager::CheckLevel(const LoadContext& _Context, const LevelData& _Level)
{
    // Both values are passed unchanged to the container's presentation, on validation and on
    // success alike.
    CheckFinite(_Context, "m_ValidationPosOffset", _Level.m_ValidationPosOffset);
    CheckFinite(_Context, "m_ValidationRotation", _Level.m_ValidationRotation);
}

} // namespace Game
