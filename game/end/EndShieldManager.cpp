/*
 * Plays a timed parry challenge, from entering its phase to reporting the win. Phase entry records
 * the shield's rest pose and starts LaunchAttack, which makes the archers and then awaits one
 * EnemyAttack at a time. An attack runs its timing window beside a separately started
 * LaunchBullet, so the verdict and the arrow's hit are decided apart. Touches start RaiseShield
 * independently of both. These sequences meet through shared flags: m_HasCountered and
 * m_RaisingShield announce a raise, while m_ShieldMoving and m_ShakingDone let a shake wait for a
 * move and the lowering wait for a shake.
 */
#include "game/end/EndShieldManager.h"
#include "game/camera/MainCamera.h"
#include "game/core/Format.h"
#include "game/data/MetalData.h"
#include "game/end/Archer.h"
#include "game/end/EndMotion.h"
#include "game/end/EndShieldView.h"
#include "game/flow/GameManager.h"
#include "game/fsm/FSMManager.h"
#include "game/fx/FX.h"
#include "game/input/InputManager.h"
#include "game/object/MetalObject.h"
#include "game/object/MetalObject_Container.h"
#include "game/object/PassiveManager.h"
#include "game/screens/FeedbackMessage.h"
#include "platform/assets/Fields.h"
#include "platform/assets/Instantiate.h"
#include "platform/assets/LoadContext.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/math/Random.h"
#include "platform/math/Rotation.h"
#include "platform/services/Audio.h"
#include "platform/ui/Sprite.h"

namespace Game {

FORGE_DEFINE_TYPE(EndShieldManager)
FORGE_DEFINE_TYPE(EndShieldManager::ShieldEnemy)

void EndShieldManager::ShieldEnemy::DeclareFields(Fields<ShieldEnemy>&) {}

// Tuning values and asset references are bound here. The run-time state (flags, counters, saved
// poses, the archer list) is left out and starts from its member initialisers.
void EndShieldManager::DeclareFields(Fields<EndShieldManager>& _Fields)
{
    _Fields.Add("m_EndPicto", &EndShieldManager::m_EndPicto);
    _Fields.Add("m_ShieldMessage", &EndShieldManager::m_ShieldMessage);
    _Fields.Add("m_Enviro", &EndShieldManager::m_Enviro);
    _Fields.Add("m_SuccessColor", &EndShieldManager::m_SuccessColor);
    _Fields.Add("m_PerfectColor", &EndShieldManager::m_PerfectColor);
    _Fields.Add("m_FailColor", &EndShieldManager::m_FailColor);
    _Fields.Add("m_ShakingMagnitude", &EndShieldManager::m_ShakingMagnitude);
    _Fields.Add("m_ShakingDuration", &EndShieldManager::m_ShakingDuration);
    _Fields.Add("m_ShakingCurve", &EndShieldManager::m_ShakingCurve);
    _Fields.Add("m_ArcherPrefabs", &EndShieldManager::m_ArcherPrefabs);
    _Fields.Add("m_NbEnemy", &EndShieldManager::m_NbEnemy);
    _Fields.Add("m_RangeSpawn", &EndShieldManager::m_RangeSpawn);
    _Fields.Add("m_MaxDepth", &EndShieldManager::m_MaxDepth);
    _Fields.Add("m_EnemyBasePos", &EndShieldManager::m_EnemyBasePos);
    _Fields.Add("m_Bullet", &EndShieldManager::m_Bullet);
    _Fields.Add("m_BulletHeight", &EndShieldManager::m_BulletHeight);
    _Fields.Add("m_BulletHeightCurve", &EndShieldManager::m_BulletHeightCurve);
    _Fields.Add("m_TargetPos", &EndShieldManager::m_TargetPos);
    _Fields.Add("m_NbAttack", &EndShieldManager::m_NbAttack);
    _Fields.Add("m_ArrowImpactFX", &EndShieldManager::m_ArrowImpactFX);
    _Fields.Add("m_ShieldGrip", &EndShieldManager::m_ShieldGrip);
    _Fields.Add("m_ArrowFXPosition", &EndShieldManager::m_ArrowFXPosition);
    _Fields.Add("m_ArrowFXRotation", &EndShieldManager::m_ArrowFXRotation);
    _Fields.Add("m_RaiseShieldValue", &EndShieldManager::m_RaiseShieldValue);
    _Fields.Add("m_RaiseShieldRotaValue", &EndShieldManager::m_RaiseShieldRotaValue);
    _Fields.Add("m_TimeRaised", &EndShieldManager::m_TimeRaised);
    _Fields.Add("m_MoveShieldDuration", &EndShieldManager::m_MoveShieldDuration);
    _Fields.Add("m_MoveShieldCurve", &EndShieldManager::m_MoveShieldCurve);
    _Fields.Add("m_TimeBeforeAttack", &EndShieldManager::m_TimeBeforeAttack);
    _Fields.Add("m_TimeAllowedToCounter", &EndShieldManager::m_TimeAllowedToCounter);
    _Fields.Add("m_PerfectDuration", &EndShieldManager::m_PerfectDuration);
    _Fields.Add("m_FlashingDuration", &EndShieldManager::m_FlashingDuration);
    _Fields.Add("m_FlashingSpeed", &EndShieldManager::m_FlashingSpeed);
    _Fields.Add("m_ParryColor", &EndShieldManager::m_ParryColor);
    _Fields.Add("m_PerfectParryColor", &EndShieldManager::m_PerfectParryColor);
}

void EndShieldManager::CheckLoaded(const LoadContext& _Context) const
{
    // The score is 1 - failed / attacks, and every attack is shot by a random archer.
    if (m_NbAttack < 1) _Context.FailField("m_NbAttack", std::to_string(m_NbAttack) + " is out of range: at least 1 (the score counts the attacks)");
    if (m_NbEnemy < 1) _Context.FailField("m_NbEnemy", std::to_string(m_NbEnemy) + " is out of range: at least 1 archer shoots the attacks");
    if (m_ArcherPrefabs.empty()) _Context.FailField("m_ArcherPrefabs", "expected at least one archer template");
}

void EndShieldManager::Awake()
{
    m_GameManager = GameManager::Instance();
    m_EndView = EndShieldView::Instance();
    m_InputManager = InputManager::Instance();
    m_PhaseSubscription = FSMManager::onGamePhaseChanged().SubscribeScoped([this](GamePhase _Old, GamePhase _New) { OnGamePhaseChanged(_Old, _New); });
    // This stays subscribed in other phases too; OnTouch filters by m_IsPlaying.
    m_TouchSubscription = m_InputManager->OnTouchDown.SubscribeScoped([this] { OnTouch(); });
}

// With 5 attacks and 2 failures this gives 1 - 2 / 5 = 0.6. m_Score itself is not reduced, so the
// score can be read at any moment; attacks still to come count as not failed.
float EndShieldManager::GetScore() const
{
    if (m_NbAttack <= 0) return m_Score;
    return m_Score - m_FailNb / static_cast<float>(m_NbAttack);
}

void EndShieldManager::OnGamePhaseChanged(GamePhase, GamePhase _NewPhase)
{
    if (_NewPhase != GamePhase::END_SHIELD) {
        m_IsPlaying = false;
        return;
    }
    m_IsPlaying = true;
    // The container must exist by the time the phase begins, since it is dereferenced at once.
    m_Shield = PassiveManager::Instance()->m_Container;
    const Transform* shield = m_Shield->GetTransform();
    // The rest pose is read once, before the first raise, so each lowering aims at the same place
    // and small errors cannot pile up.
    m_ShieldOriginalValue = shield->GetPosition();
    m_RaiseShieldOriginRota = shield->GetRotation();
    // An absolute rotation to end at, not a turn added to the rest rotation.
    m_RaiseShieldGoalRota = Euler(m_RaiseShieldRotaValue);
    // On the plate itself: what else the shield holds is the arrows it stopped.
    if (const Ref<MetalObject> plate = m_Shield->GetMetalObject(); m_ShieldGrip && !m_Grip && plate) m_Grip = Instantiate(*m_ShieldGrip, plate->GetTransform());
    m_Enviro->SetActive(true);
    StartSequence(LaunchAttack());
}

void EndShieldManager::CreateArchers()
{
    if (m_NbAttack > 0 && (m_NbEnemy < 1 || m_ArcherPrefabs.empty()))
        Log::Error("EndShieldManager: m_NbEnemy and m_ArcherPrefabs need at least one archer to shoot; the attacks are left out");
    // Dividing by one more than the number of archers leaves a gap at both ends of the row. A
    // range of 12 with 3 archers gives a spacing of 3 and z offsets of -3, 0 and 3 from the base.
    const float spacing = static_cast<float>(m_RangeSpawn) / static_cast<float>(m_NbEnemy + 1);
    // Integer division: a range of 13 gives 6, which sets the row half a unit towards +z.
    const int half = m_RangeSpawn / 2;
    for (int j = 0; j < m_NbEnemy && !m_ArcherPrefabs.empty(); ++j) {
        const Archer& kind = *m_ArcherPrefabs[static_cast<size_t>(Random::Range(0, static_cast<int>(m_ArcherPrefabs.size())))];
        // Depth varies on one side only, so m_EnemyBasePos.x is the nearest an archer can stand.
        const Vector3 position(Random::Range(m_EnemyBasePos.x, m_EnemyBasePos.x + static_cast<float>(m_MaxDepth)), m_EnemyBasePos.y,
                               m_EnemyBasePos.z - static_cast<float>(half) + spacing * static_cast<float>(j + 1));
        ShieldEnemy enemy;
        enemy.m_Archer = Instantiate(kind, position, kind.GetTransform()->GetRotation());
        enemy.m_Pos = position;
        m_EnemiesList.push_back(enemy);
        // Icons belong to attacks, not archers. With 3 archers and 5 attacks this makes 3 and the
        // loop below the other 2; with 5 archers and 3 attacks it stops after 3.
        if (j < m_NbAttack) m_EndView->InstantiateArrowPicture();
    }
    // Every attack has its icon, also with fewer archers than attacks (an archer may shoot
    // again).
    for (int j = static_cast<int>(m_EnemiesList.size()); j < m_NbAttack; ++j) m_EndView->InstantiateArrowPicture();
}

// Awaiting EnemyAttack keeps the windows from overlapping: the pause before the next attack starts
// once the previous verdict has been shown.
Sequence EndShieldManager::LaunchAttack()
{
    CreateArchers();
    for (int i = 0; i < m_NbAttack && !m_EnemiesList.empty(); ++i) {
        // The random part only shortens the pause: a setting of 2 waits between 1.5 and 2 seconds.
        co_await WaitSeconds{m_TimeBeforeAttack + Random::Range(-0.5f, 0.0f)};
        // Drawn afresh for each attack, so the same archer may shoot twice in a row.
        const ShieldEnemy enemy = m_EnemiesList[static_cast<size_t>(Random::Range(0, static_cast<int>(m_EnemiesList.size())))];
        co_await EnemyAttack(enemy, i);
    }
    // A countered window closes while the shield is still up, so the win is held back until it has
    // been lowered. Without a raise under way this passes at once.
    co_await WaitUntil{[this] { return !m_RaisingShield; }};
    Log::Info("Arrows blocked : " + std::to_string(m_BlockedNb));
    Log::Info("Shield score : " + FormatTwoDecimals(GetScore()));
    m_GameManager->OnSuccess();
}

// _Index numbers the attack and picks its icon; it has nothing to do with the archer's place in
// the list. The window loop ends as soon as it sees a raise, or when the time is used up.
Sequence EndShieldManager::EnemyAttack(ShieldEnemy _Enemy, int _Index)
{
    m_EndView->ChangeDisplayExclamationMark(true);
    m_EndView->SetExclamationMarkColor(m_ParryColor);
    _Enemy.m_Archer->PlayShoot();
    co_await WaitSeconds{1.0f};

    StartSequence(LaunchBullet(_Enemy));
    Log::Debug("Shield attack " + std::to_string(_Index + 1) + ": the window opens");
    bool flashing = false;
    // Set once the perfect stretch begins. It is a member because LaunchBullet reads it to choose
    // the message, possibly after this window has closed.
    m_AlreadyRed = false;
    const float window = m_TimeAllowedToCounter;
    // A raise still under way when the window opens counters it before any time passes.
    for (float t = 0.0f; !m_HasCountered && t < window;) {
        t += Time::DeltaTime();
        // Both limits count back from the window's end: with a window of 2, a perfect stretch of
        // 0.5 and a flashing time of 1, blinking starts at t = 1 and the perfect stretch at t =
        // 1.5. If both fall due in one frame, the blinking starts a frame later.
        if (!m_AlreadyRed && t >= window - m_PerfectDuration) {
            m_EndView->SetExclamationMarkColor(m_PerfectParryColor);
            m_AlreadyRed = true;
        } else if (!flashing && t >= window - m_FlashingDuration) {
            flashing = true;
            StartSequence(m_EndView->Flashing(m_FlashingDuration, m_FlashingSpeed));
        }
        co_await NextFrame();
    }

    m_EndView->ChangeDisplayExclamationMark(false);
    Log::Debug("Shield attack " + std::to_string(_Index + 1) + (!m_HasCountered ? ": failed" : m_AlreadyRed ? ": perfect" : ": countered"));
    if (!m_HasCountered) {
        m_EndView->ChangeArrowPicture(_Index, m_FailColor);
        m_ShieldMessage->DisplayMessage(0, {});
        MainCamera::Instance()->Shake();
        Audio::Play("ObstacleHit");
        // The score depends on missed windows alone; whether the arrow met the shield changes
        // m_BlockedNb but not this count.
        m_FailNb += 1.0f;
    } else if (!m_AlreadyRed) {
        m_EndView->ChangeArrowPicture(_Index, m_SuccessColor);
    } else {
        m_EndView->ChangeArrowPicture(_Index, m_PerfectColor);
        m_EndView->ActivateGoldenArrow(_Index);
        // LaunchAttack is awaiting this sequence, so a perfect parry puts off the next attack by a
        // second.
        co_await WaitSeconds{1.0f};
    }
}

// Flies one arrow over the same span as the window, which opens as it is loosed. A stopped arrow
// stays on the shield as its child; one that completes its flight is destroyed.
Sequence EndShieldManager::LaunchBullet(ShieldEnemy _Enemy)
{
    const Vector3 start = _Enemy.m_Archer->GetSpawnPos();
    Vector3 last = start;
    const Ref<GameObject> arrow = Instantiate(*m_Bullet, start, m_Bullet->GetTransform()->GetRotation());
    Audio::Play("ArrowWhoosh");
    bool blocked = false;
    for (float t = 0.0f; t < 1.0f;) {
        t += Time::DeltaTime() / m_TimeAllowedToCounter;
        // A straight line to the target plus a lift: where the curve reads 1 and m_BulletHeight is
        // 4, the arrow is 4 above the line. The curve must be 0 at t = 0 for the flight to begin
        // at the archer's spawn point.
        const Vector3 p = Lerp(start, m_TargetPos, t) + VectorUp * (m_BulletHeightCurve.Evaluate(t) * m_BulletHeight);
        // Pointing along the step just made tips the arrow up while it climbs and down while it
        // falls.
        arrow->GetTransform()->SetPositionAndRotation(p, LookRotation(p - last));
        last = p;
        // Arrows come in towards smaller x and are stopped one unit before the raised position:
        // with m_RaiseShieldValue.x at 3, from x = 4 on. m_RaisingShield also covers the way up
        // and down, so the shield need not be in place yet.
        if (m_RaisingShield && p.x - 1.0f <= m_RaiseShieldValue.x) {
            blocked = true;
            ++m_BlockedNb;
            StickInShield(arrow->GetTransform());
            m_ShieldMessage->DisplayMessage(m_AlreadyRed ? 2 : 1, {});
            break;
        }
        co_await NextFrame();
    }
    // Nothing is announced here for an arrow that got through; EnemyAttack gives the failure
    // feedback when the window runs out.
    if (!blocked) {
        Destroy(arrow.Get());
        co_return;
    }
    m_GameManager->DoHaptic(HapticType::HEAVY_IMPACT);
    Audio::Play("ArrowThud");
    PlayArrowImpact();
    co_await Shaking();
}

void EndShieldManager::StickInShield(Transform* _Arrow)
{
    // Parented first, because the rotation and position that follow are meant in the shield's
    // frame. From then on the arrow moves with the shield.
    _Arrow->SetParent(m_Shield->GetTransform());
    _Arrow->SetLocalRotation(Euler(90.0f, 0.0f, 0.0f));
    const float x = Random::Range(-1.5f, 1.5f);
    const float z = Random::Range(-1.5f, 1.5f);
    _Arrow->SetLocalPosition(Vector3(x, 1.0f, z));
}

// The effect plays at a fixed, configured pose, not at the random spot where the arrow stuck.
void EndShieldManager::PlayArrowImpact()
{
    if (!m_ArrowImpactFX) return;
    GameObject* impact = Instantiate(*m_ArrowImpactFX, m_ArrowFXPosition, Euler(m_ArrowFXRotation));
    // Splinters of the shield's own metal.
    if (FX* effect = impact->GetComponent<FX>()) {
        const Ref<MetalObject> plate = m_Shield->GetMetalObject();
        // Without a plate or its metal data the effect is played with a null material.
        effect->Play(plate && plate->m_MetalData ? plate->m_MetalData->m_Material : nullptr, {});
    }
}

// One raise covers the way up, the hold and the way down. With moves of 0.25 and a hold of 0.5 it
// takes about a second, longer if a shake has to finish.
Sequence EndShieldManager::RaiseShield()
{
    m_HasCountered = true;
    m_RaisingShield = true;
    co_await MoveShield(m_RaiseShieldValue, m_RaiseShieldGoalRota);
    co_await WaitSeconds{m_TimeRaised};
    // The shake ends by restoring the position it saved, which would undo a lowering already
    // begun.
    co_await WaitUntil{[this] { return m_ShakingDone; }};
    co_await MoveShield(m_ShieldOriginalValue, m_RaiseShieldOriginRota);
    // Nothing clears this flag between attacks, so a raise that outlasts one window can counter
    // the next as well.
    m_HasCountered = false;
    m_RaisingShield = false;
}

Sequence EndShieldManager::Shaking()
{
    // Cleared before the wait below, so a hold that ends meanwhile already knows that a shake is
    // due.
    m_ShakingDone = false;
    // An arrow may strike while the shield is still rising (or going down): the shake starts
    // once it is in place, or putting it back would leave it where the move was.
    co_await WaitUntil{[this] { return !m_ShieldMoving; }};
    co_await JiggleAlongForward(m_Shield->GetTransform(), m_ShakingMagnitude, m_ShakingDuration, m_ShakingCurve);
    co_await NextFrame();
    m_ShakingDone = true;
}

// Starts from the current pose and does not snap to _To at the end, so the curve has to finish at
// 1 for the shield to arrive exactly.
Sequence EndShieldManager::MoveShield(Vector3 _To, Quaternion _ToRota)
{
    const Ref<Transform> shield = m_Shield->GetTransform();
    const Vector3 from = shield->GetPosition();
    const Quaternion fromRota = shield->GetRotation();
    m_ShieldMoving = true;
    for (float t = 0.0f; t < 1.0f;) {
        t += Time::DeltaTime() / m_MoveShieldDuration;
        const float k = m_MoveShieldCurve.Evaluate(t);
        shield->SetPositionAndRotation(Lerp(from, _To, k), QuatLerp(fromRota, _ToRota, k));
        co_await NextFrame();
    }
    m_ShieldMoving = false;
}

// A touch during a raise is dropped, not queued. The first accepted touch also dismisses the hand
// hint, once.
void EndShieldManager::OnTouch()
{
    if (!m_IsPlaying || m_RaisingShield) return;
    if (m_TutoVisible) {
        m_TutoVisible = false;
        m_EndView->HideHand();
    }
    StartSequence(RaiseShield());
}

} // namespace Game
