/*
 * Steers a level from the menu to its result. Awake fetches the other singletons, picks the level
 * and subscribes to phase changes. Each On...Done method is the end of one phase and chooses the
 * next from the flags of the current level, handing it to FSMManager. At the end OnSuccess gathers
 * the scores of the level's phases, fills the success screen, pays the reward and enters SUCCESS,
 * while OnFailure keeps the given score and enters FAILURE.
 */
#include "game/flow/GameManager.h"
#include "game/flow/LevelSelection.h"
#include "game/flow/MainMenuView.h"
#include "game/fsm/FSMManager.h"
#include "game/save/SaveManager.h"
#include "game/screens/CurrencyView.h"
#include "game/screens/SuccessView.h"
#include "game/screens/ValidationView.h"
#include "platform/assets/Fields.h"
#include "platform/input/Input.h"
#include "platform/services/PreferenceStore.h"

namespace Game {

FORGE_DEFINE_TYPE(GameManager)

void GameManager::DeclareFields(Fields<GameManager>& _Fields)
{
    _Fields.Add("m_ToolSpot", &GameManager::m_ToolSpot);
    _Fields.Add("m_Threshold", &GameManager::m_Threshold);
    _Fields.Add("m_ReturnCurve", &GameManager::m_ReturnCurve);
}

void GameManager::Awake()
{
    m_FSMManager = FSMManager::Instance();
    m_SaveManager = SaveManager::Instance();
    m_CurrencyView = CurrencyView::Instance();
    m_MainMenuView = MainMenuView::Instance();
    m_ValidationView = ValidationView::Instance();
    // Needs the save manager and both the currency and validation views, so it follows their
    // lookup.
    SelectLevel();
    // The subscription is kept in a member because its scope bounds how long the handler, which
    // captures this, stays registered.
    m_PhaseSubscription = FSMManager::onGamePhaseChanged().SubscribeScoped([this](GamePhase _Old, GamePhase _New) { OnGamePhaseChanged(_Old, _New); });
}

void GameManager::SelectLevel()
{
    LevelSelection selection = Game::SelectLevel(Resources::LoadAll<LevelData>("Levels"), m_SaveManager->GetLevel());
    m_Levels = std::move(selection.levels);
    m_CurrentLevelIndex = selection.currentLevelIndex;
    m_CurrentLevel = std::move(selection.currentLevel);
    // One empty slot per pouring; a negative count is taken as 0, since the cast would otherwise
    // make it a huge size.
    m_Metals.assign(static_cast<size_t>(std::max(0, m_CurrentLevel->m_PouringCount)), nullptr);
    m_CurrencyView->SetCurrency(m_SaveManager->GetCurrency());
    m_ValidationView->SetThreshold(m_Threshold);
    m_IsTutorial = m_CurrentLevelIndex == 1;
    m_IsBorderingTutorial = m_CurrentLevelIndex == 2;
}

void GameManager::OnGamePhaseChanged(GamePhase, GamePhase _NewPhase)
{
    // Levelling up hangs on entering the phase, so whatever enters SUCCESS raises the level, not
    // only OnSuccess.
    if (_NewPhase == GamePhase::SUCCESS) m_SaveManager->LevelUp();
    else if (_NewPhase == GamePhase::MENU) m_MainMenuView->SetIcon(m_CurrentLevel->m_Icon);
}

void GameManager::Update()
{
    // Development aids; only the first key pressed this frame acts.
    if (Input::GetKeyDown(KeyCode::S)) OnSuccess();
    else if (Input::GetKeyDown(KeyCode::F)) m_FSMManager->ChangePhase(GamePhase::FAILURE);
    else if (Input::GetKeyDown(KeyCode::O)) m_FSMManager->ChangePhase(GamePhase::OBJECT_TRANSITION);
    else if (Input::GetKeyDown(KeyCode::T)) m_FSMManager->ChangePhase(GamePhase::SOAKING_TRANSITION);
    else if (Input::GetKeyDown(KeyCode::E)) m_FSMManager->ChangePhase(GamePhase::END_TRANSITION);
}

void GameManager::DoHaptic(HapticType _Type)
{
    if (m_SaveManager->IsVibrationEnabled()) Haptics::Play(_Type);
}

void GameManager::OnStartGame() { m_FSMManager->ChangePhase(GamePhase::MENU_TO_POURING); }

void GameManager::OnPouringDone()
{
    DoHaptic(HapticType::SUCCESS);
    m_FSMManager->ChangePhase(GamePhase::SOAKING_TRANSITION);
}

void GameManager::OnSoakingDone()
{
    DoHaptic(HapticType::SUCCESS);
    m_FSMManager->ChangePhase(GamePhase::POURING_TO_PASSIVE);
}

void GameManager::OnPassiveDone()
{
    // A level without forging skips that phase and its validation.
    m_FSMManager->ChangePhase(m_CurrentLevel->m_HasForging ? GamePhase::FORGE : GamePhase::OBJECT_TRANSITION);
}

void GameManager::OnForgingDone()
{
    DoHaptic(HapticType::SUCCESS);
    m_FSMManager->ChangePhase(GamePhase::PRE_VALIDATION);
}

void GameManager::OnObjectTransitionDone()
{
    // Cutting comes first when a level has both; OnCuttingDone then leads on to bordering.
    if (m_CurrentLevel->m_HasCutting) m_FSMManager->ChangePhase(GamePhase::CUT);
    else if (m_CurrentLevel->m_HasBordering) m_FSMManager->ChangePhase(GamePhase::BORDER);
}

void GameManager::OnCuttingDone()
{
    DoHaptic(HapticType::SUCCESS);
    m_FSMManager->ChangePhase(m_CurrentLevel->m_HasBordering ? GamePhase::BORDER : GamePhase::PRE_VALIDATION);
}

void GameManager::OnBorderingDone()
{
    DoHaptic(HapticType::SUCCESS);
    m_FSMManager->ChangePhase(GamePhase::PRE_VALIDATION);
}

void GameManager::OnPreValidateDone(GamePhase _PreviousPhase)
{
    // Validation can come twice in a level, and the phase before it tells which one this is. With
    // forging and bordering the path is FORGE, PRE_VALIDATION, OBJECT_TRANSITION, BORDER,
    // PRE_VALIDATION, END_TRANSITION.
    if (_PreviousPhase == GamePhase::CUT || _PreviousPhase == GamePhase::BORDER) m_FSMManager->ChangePhase(GamePhase::END_TRANSITION);
    else if (_PreviousPhase == GamePhase::FORGE) m_FSMManager->ChangePhase(GamePhase::OBJECT_TRANSITION);
}

void GameManager::OnEndTransitionDone()
{
    // The key end wins over the shield end when both flags are set, and the sword end is taken
    // when neither is.
    if (m_CurrentLevel->m_HasKeyEnd) m_FSMManager->ChangePhase(GamePhase::END_KEY);
    else if (m_CurrentLevel->m_HasShieldEnd) m_FSMManager->ChangePhase(GamePhase::END_SHIELD);
    else m_FSMManager->ChangePhase(GamePhase::END_SWORD);
}

bool GameManager::HasScoredPhase(ScoredPhase _Phase) const
{
    const LevelData& level = *m_CurrentLevel;
    switch (_Phase) {
    case ScoredPhase::SOAKING: return level.m_HasSoaking;
    case ScoredPhase::FORGING: return level.m_HasForging;
    case ScoredPhase::BORDERING: return level.m_HasBordering;
    case ScoredPhase::CUTTING: return level.m_HasCutting;
    case ScoredPhase::KEY_END: return level.m_HasKeyEnd;
    case ScoredPhase::SHIELD_END: return level.m_HasShieldEnd;
    case ScoredPhase::SWORD_END: return level.m_HasSwordEnd;
    }
    // Reached only by a value outside the listed phases; such a phase is not scored.
    return false;
}

void GameManager::OnSuccess()
{
    m_Score = 0.0f;
    std::vector<float> percents;
    std::vector<std::shared_ptr<const Sprite>> pictures;
    // The loop counts through the enum's values, so SWORD_END has to stay the last one; a phase
    // placed after it would not be scored.
    for (int slot = 0; slot <= static_cast<int>(ScoredPhase::SWORD_END); ++slot) {
        const auto phase = static_cast<ScoredPhase>(slot);
        if (!HasScoredPhase(phase)) continue;
        const IPhaseScore* controller = FindPhaseScore(phase);
        // Leaving a phase of the level out would raise the average.
        if (!controller) Log::Error("No controller in this scene scores the " + EnumName(phase) + " phase: it counts as 0 in the level's average");
        const float score = controller ? controller->GetPhaseScore() : 0.0f;
        m_Score += score;
        // The three results are appended together, so percents and pictures stay in step even
        // where a controller is absent and the picture is null.
        percents.push_back(score * 100.0f);
        pictures.push_back(controller ? controller->GetEndPicto() : nullptr);
    }
    // Scores of 1 and 0.5 plus a phase without a controller give 1.5 / 3 = 0.5, not 0.75. m_Score
    // keeps the sum, 1.5; a level with no scored phase gets 0 instead of a division by zero.
    const float average = percents.empty() ? 0.0f : m_Score / static_cast<float>(percents.size());
    // The screen gets its data before the change to SUCCESS below.
    SuccessView::Instance()->SetSuccessData(average, percents, pictures);
    // The reward and the level up (on entering SUCCESS) are saved in one write: a win cut short
    // keeps both or neither, so it is never paid twice nor lost.
    Prefs::Batch save;
    m_SaveManager->EarnCurrency(c_LevelReward);
    m_CurrencyView->SetCurrency(m_SaveManager->GetCurrency());
    DoHaptic(HapticType::SUCCESS);
    m_FSMManager->ChangePhase(GamePhase::SUCCESS);
    // The level up happens inside ChangePhase, through OnGamePhaseChanged, so the commit has to
    // come after it; earlier, the write would hold the reward alone.
    save.Commit();
}

void GameManager::OnFailure(float _Score)
{
    // Here m_Score is the caller's value as given, not a sum over phases.
    m_Score = _Score;
    m_FSMManager->ChangePhase(GamePhase::FAILURE);
}

} // namespace Game
