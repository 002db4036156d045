/*
 * Walks the player along a row of enemies while swipes steer a blade that cuts them. Phase entry
 * hangs the sword on its holder; the first touch starts the walk, the enemy turns and the camera
 * motion side by side. OnMove turns a swipe into a roll angle, eased in by Update, and a target
 * point, and tries a cut along the point's path. EnemySpawning gives the enemies their turns in
 * order through MoveEnemy, which watches m_HasSliced and the two distance lines that Move carries
 * forward. m_StopMove lets a turn halt the walk.
 */
#include "game/end/EndSwordManager.h"
#include "game/camera/MainCamera.h"
#include "game/core/Format.h"
#include "game/end/EndSwordView.h"
#include "game/end/TrySlicing.h"
#include "game/flow/GameManager.h"
#include "game/fsm/FSMManager.h"
#include "game/object/MetalObject_Container.h"
#include "game/object/PassiveManager.h"
#include "game/screens/FeedbackMessage.h"
#include "platform/animation/Animator.h"
#include "platform/assets/Fields.h"
#include "platform/assets/Instantiate.h"
#include "platform/assets/LoadContext.h"
#include "platform/core/Time.h"
#include "platform/geometry/SliceRunner.h"
#include "platform/math/Random.h"
#include "platform/math/Rotation.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/TrailRenderer.h"
#include "platform/services/Audio.h"
#include "platform/ui/Sprite.h"

#include <algorithm>
#include <cmath>

namespace Game {

FORGE_DEFINE_TYPE(EndSwordManager)

void EndSwordManager::DeclareFields(Fields<EndSwordManager>& _Fields)
{
    _Fields.Add("m_EndPicto", &EndSwordManager::m_EndPicto);
    _Fields.Add("m_SwordMessage", &EndSwordManager::m_SwordMessage);
    _Fields.Add("m_Enviro", &EndSwordManager::m_Enviro);
    _Fields.Add("m_SwordTrail", &EndSwordManager::m_SwordTrail);
    _Fields.Add("m_SuccessColor", &EndSwordManager::m_SuccessColor);
    _Fields.Add("m_FailColor", &EndSwordManager::m_FailColor);
    _Fields.Add("m_MoveSpeed", &EndSwordManager::m_MoveSpeed);
    // These two are starting values: Move shifts them along with the walk, as it does the x of
    // m_InputCenter and m_TargetPos.
    _Fields.Add("m_DistForEnemyAttack", &EndSwordManager::m_DistForEnemyAttack);
    _Fields.Add("m_DistForStopMove", &EndSwordManager::m_DistForStopMove);
    _Fields.Add("m_EnemyLeavingDuration", &EndSwordManager::m_EnemyLeavingDuration);
    _Fields.Add("m_EnemyLeavingCurve", &EndSwordManager::m_EnemyLeavingCurve);
    _Fields.Add("m_EnemiesList", &EndSwordManager::m_EnemiesList);
    _Fields.Add("m_DistBetweenEnemies", &EndSwordManager::m_DistBetweenEnemies);
    _Fields.Add("m_EnemyNb", &EndSwordManager::m_EnemyNb);
    _Fields.Add("m_AttackAnimDuration", &EndSwordManager::m_AttackAnimDuration);
    _Fields.Add("m_EnemySpawnPos", &EndSwordManager::m_EnemySpawnPos);
    _Fields.Add("m_TimeBeforeNewEnemy", &EndSwordManager::m_TimeBeforeNewEnemy);
    _Fields.Add("m_SwordDistToParent", &EndSwordManager::m_SwordDistToParent);
    _Fields.Add("m_SwordParent", &EndSwordManager::m_SwordParent);
    _Fields.Add("m_InputCenter", &EndSwordManager::m_InputCenter);
    _Fields.Add("m_InputRect", &EndSwordManager::m_InputRect);
    _Fields.Add("m_MoveSwordSpeed", &EndSwordManager::m_MoveSwordSpeed);
    _Fields.Add("m_TargetPos", &EndSwordManager::m_TargetPos);
    _Fields.Add("m_RotToleranceDistance", &EndSwordManager::m_RotToleranceDistance);
    _Fields.Add("m_RotLerpFactor", &EndSwordManager::m_RotLerpFactor);
}

namespace {

// What a cut adds to the two pieces' flight: forward (a), down or up (b), sideways with the
// swing (c), and a spin.
constexpr float c_ForwardMin = 60.0f, c_ForwardMax = 80.0f;
constexpr float c_VerticalMin = 5.0f, c_VerticalMax = 10.0f;
// A magnitude; OnEndSlicing supplies the sign from the direction of the swing.
constexpr float c_SideMin = 10.0f, c_SideMax = 20.0f;
constexpr float c_SpinMin = 2.0f, c_SpinMax = 5.0f;
// The lateral spread of the enemy row, in world z.
constexpr float c_RowZMin = -2.0f, c_RowZMax = 5.0f;
// An engagement's attack time before the attack has started; replaced as soon as it starts.
constexpr float c_WaitingAttackTime = 5.0f;
// A swing shorter than this (in the position controller's units) is finger jitter.
constexpr float c_MinSwing = 0.5f;

} // namespace

void EndSwordManager::CheckLoaded(const LoadContext& _Context) const
{
    // The score is 1 - failed / enemies, and every enemy is a random pick of the kinds.
    if (m_EnemyNb < 1) _Context.FailField("m_EnemyNb", std::to_string(m_EnemyNb) + " is out of range: at least 1 (the score counts the enemies)");
    if (m_EnemiesList.empty()) _Context.FailField("m_EnemiesList", "expected at least one enemy template");
}

void EndSwordManager::Awake()
{
    m_GameManager = GameManager::Instance();
    m_MainCamera = MainCamera::Instance();
    m_EndView = EndSwordView::Instance();
}

void EndSwordManager::Start()
{
    m_PhaseSubscription = FSMManager::onGamePhaseChanged().SubscribeScoped([this](GamePhase _Old, GamePhase _New) { OnGamePhaseChanged(_Old, _New); });
}

// Both counts are integers, and without the casts 1 failure in 4 would divide to 0; with them the
// score is 0.75.
float EndSwordManager::GetScore() const
{
    if (m_EnemyNb <= 0) return m_Score;
    return m_Score - static_cast<float>(m_NbFailed) / static_cast<float>(m_EnemyNb);
}

void EndSwordManager::OnGamePhaseChanged(GamePhase, GamePhase _NewPhase)
{
    if (_NewPhase != GamePhase::END_SWORD) {
        // The sequences begun by the first touch are cut off here, so a half-finished turn cannot
        // go on to change the score once the phase is over.
        StopAllSequences();
        m_IsPlaying = false;
        return;
    }
    m_Enviro->SetActive(true);
    m_IsPlaying = true;
    m_Sword = PassiveManager::Instance()->m_Container;
    m_Transform = m_SwordParent->GetTransform();
    // Equal angles mean no roll until a swipe sets a new target.
    m_SwordAngle = m_TargetSwordAngle = 0.0f;
    // The holder is already set at this point, so aiming and walking work without a sword;
    // OnStartMove then leaves out the trail.
    if (!m_Sword) {
        Log::Warning("No sword to hold at END_SWORD: it is built when pouring ends");
        return;
    }
    Transform* sword = m_Sword->GetTransform();
    sword->SetParent(m_Transform.Get());
    // The offset runs along the holder's own z axis, which AimHolder points at the target, so the
    // sword reaches towards the aim point.
    sword->SetLocalPosition(Vector3(0.0f, 0.0f, m_SwordDistToParent));
}

void EndSwordManager::Update()
{
    // m_Transform stays empty until the phase handler has run, so the phase alone is not enough to
    // go by.
    if (FSMManager::Instance()->CurrentPhase() == GamePhase::END_SWORD && m_Transform) AimHolder();
}

void EndSwordManager::AimHolder()
{
    // The shortest signed turn: from 170 to -170 degrees it is +20, not -340.
    const float turn = Mathf::DeltaAngle(m_SwordAngle, m_TargetSwordAngle);
    // Covers a share of the remaining turn: with a frame of 0.02 and a factor of 5 that is a
    // tenth, so 170 heading for 190 becomes 172. The stored angle may pass 180, since DeltaAngle
    // wraps the difference.
    m_SwordAngle = Mathf::Lerp(m_SwordAngle, m_SwordAngle + turn, Time::DeltaTime() * m_RotLerpFactor);
    // The target point must not coincide with the holder, or there is no direction to normalise.
    const Vector3 aim = Normalize(m_TargetPos - m_Transform->GetPosition());
    // Facing the target point, rolled about the line to it.
    m_Transform->SetRotation(AngleAxis(m_SwordAngle, aim) * LookRotation(aim, VectorUp));
}

void EndSwordManager::OnStartMove(const Vector3&)
{
    // m_TutoVisible doubles as the not-yet-started mark: it is cleared below, so later touches
    // cannot start a second walk or a second row of enemies.
    if (!m_IsPlaying || !m_TutoVisible) return;
    if (m_Sword) {
        const Transform* trailTemplate = m_SwordTrail->GetTransform();
        Transform* trail = Instantiate(*m_SwordTrail, m_Sword->GetTransform())->GetTransform();
        // The template's own rotation and position are reused as local values, so the trail sits
        // relative to the sword as the template sits relative to its origin.
        trail->SetLocalRotation(trailTemplate->GetRotation());
        trail->SetLocalPosition(trailTemplate->GetPosition());
        trail->SetLocalScale(VectorOne);
    }
    StartSequence(Move());
    StartSequence(EnemySpawning());
    StartSequence(m_MainCamera->WalkingMotion());
    m_TutoVisible = false;
    m_EndView->HideHand();
}

void EndSwordManager::OnMove(const Vector3& _Offset)
{
    // Testing for "not greater" also drops an offset whose length is not a number.
    if (!m_IsPlaying || !(Magnitude(_Offset) > c_MinSwing)) return;
    // The swing's direction, measured again once the finger has gone far enough.
    m_OrientationPos += Vector2(_Offset.x, _Offset.y);
    const Vector2 travel = m_OrientationPos - m_LastOrientationPos;
    // Short moves add up until they pass the tolerance: at 10, steps of 4 along one line steer the
    // blade on the third, at 12.
    if (Magnitude(travel) > m_RotToleranceDistance) {
        // Travel to the right gives 0 degrees, straight up 90 and equally right and up 45.
        m_TargetSwordAngle = Mathf::Atan2(travel.y, travel.x) * Mathf::Rad2Deg;
        m_LastOrientationPos = m_OrientationPos;
        // Each stretch of the swing long enough to steer the blade is heard.
        Audio::Play("SwordSwing");
    }
    // Right on the glass moves the point right (-z) and a little away (+x); up moves it up.
    const Vector3 start = m_TargetPos;
    Vector3 candidate = start + Vector3(_Offset.x, _Offset.y, -_Offset.x);
    // Frozen once a cut has been made, so OnEndSlicing flings the pieces with the swing that cut
    // them, whatever the finger does afterwards.
    if (!m_HasSliced) m_SwordGoingToRight = candidate.z < start.z;
    // The box holds the point on every axis: unbounded along x, a long swipe in screen pixels
    // would send it far down the row (or behind the holder) whenever the walk is halted.
    for (int axis = 0; axis < 3; ++axis) {
        const float half = m_InputRect[axis] * 0.5f;
        // With a centre of 2 and a width of 6 the half is 3 and the axis is held within -1 to 5,
        // so a candidate at 9 becomes 5.
        if (std::fabs(candidate[axis] - m_InputCenter[axis]) > half) candidate[axis] = m_InputCenter[axis] + (candidate[axis] > m_InputCenter[axis] ? half : -half);
    }
    // Goes part of the way to the held candidate: a speed of 10 and a frame of 0.02 cover a fifth
    // of it.
    m_TargetPos = start + (candidate - start) * (m_MoveSwordSpeed * Time::DeltaTime());
    // The cut is tried along the step just taken. Moves keep trying until one returns true; after
    // that none is tried until MoveEnemy opens the next turn.
    if (!m_HasSliced) m_HasSliced = m_SwordParent->LaunchSlicing(start, m_TargetPos, [this](const SliceResult& _Result) { OnEndSlicing(_Result); });
}

Sequence EndSwordManager::Move()
{
    Transform* camera = m_MainCamera->GetTransform();
    const float holderX = m_Transform->GetPosition().x;
    // These distances are measured once, before the first wait, while the configured values still
    // match the holder's starting place. With the holder at 2 and the attack line at 8 the
    // distance is 6, so a holder that has walked to 12 has its line at 18.
    const float keep = m_InputCenter.x - holderX;
    const float cameraOffset = holderX - camera->GetPosition().x;
    const float attack = m_DistForEnemyAttack - holderX;
    const float stop = m_DistForStopMove - holderX;
    co_await WaitUntil{[] { return FSMManager::Instance()->CurrentPhase() == GamePhase::END_SWORD; }};
    while (FSMManager::Instance()->CurrentPhase() == GamePhase::END_SWORD) {
        // A halted walk leaves the input box and both distance lines where they are, not just the
        // camera.
        if (!m_StopMove) {
            camera->SetPosition(camera->GetPosition() + Vector3(m_MoveSpeed * Time::DeltaTime(), 0.0f, 0.0f));
            Vector3 holder = m_Transform->GetPosition();
            holder.x = camera->GetPosition().x + cameraOffset;
            m_Transform->SetPosition(holder);
            m_InputCenter.x = holder.x + keep;
            // While walking, the point's x is put back to the centre of the input box, so the
            // sideways-to-depth part of a swipe lasts only while the walk is halted.
            m_TargetPos.x = holder.x + keep;
            m_DistForEnemyAttack = holder.x + attack;
            m_DistForStopMove = holder.x + stop;
        }
        co_await NextFrame();
    }
}

Sequence EndSwordManager::EnemySpawning()
{
    // The whole row is made before the first turn, with one icon per enemy, so an enemy and its
    // icon share an index. From x = 20 with a spacing of 6 they stand at 20, 26 and 32.
    for (int j = 0; j < m_EnemyNb && !m_EnemiesList.empty(); ++j) {
        const GameObject& kind = *m_EnemiesList[static_cast<size_t>(Random::Range(0, static_cast<int>(m_EnemiesList.size())))];
        const Vector3 position(m_EnemySpawnPos.x + m_DistBetweenEnemies * static_cast<float>(j), m_EnemySpawnPos.y, Random::Range(c_RowZMin, c_RowZMax));
        m_Enemies.push_back(Instantiate(kind, position, kind.GetTransform()->GetRotation()));
        m_EndView->InstantiateSwordPicture();
    }
    for (int i = 0; i < static_cast<int>(m_Enemies.size()); ++i) {
        // A setting of 2 waits between 1 and 2.5 seconds. The walk goes on meanwhile, as MoveEnemy
        // has released it.
        co_await WaitSeconds{m_TimeBeforeNewEnemy + Random::Range(-1.0f, 0.5f)};
        co_await MoveEnemy(m_Enemies[static_cast<size_t>(i)], i);
    }
    co_await WaitSeconds{0.5f};
    Log::Info("Enemies cut : " + std::to_string(static_cast<int>(m_Enemies.size()) - m_NbFailed));
    Log::Info("Sword score : " + FormatTwoDecimals(GetScore()));
    m_GameManager->OnSuccess();
}

// An empty reference counts as cut, and that test must come first because the component lookup
// needs an object. m_CutEnemies holds the negative halves, so the search finds an enemy whose own
// object became that half.
bool EndSwordManager::IsCut(const Ref<GameObject>& _Enemy) const
{
    if (!_Enemy || _Enemy->GetComponent<SliceRunner>()) return true;
    return std::find(m_CutEnemies.begin(), m_CutEnemies.end(), _Enemy) != m_CutEnemies.end();
}

Sequence EndSwordManager::MoveEnemy(Ref<GameObject> _Enemy, int _Index)
{
    // Lets OnMove try cuts again for this turn.
    m_HasSliced = false;
    bool attacked = false;
    const Ref<Animator> animator = _Enemy ? _Enemy->GetComponentInChildren<Animator>() : nullptr;
    float attackTime = c_WaitingAttackTime;
    float elapsed = 0.0f;
    // An enemy already in pieces (cut before its turn) is passed at once.
    while (!m_HasSliced && elapsed < attackTime && !IsCut(_Enemy)) {
        // Time counts only from the start of the attack, so the waiting value cannot run out while
        // the enemy is still far off. With m_AttackAnimDuration at 1.2 the player has about 1.2
        // seconds to cut.
        if (attacked) elapsed += Time::DeltaTime();
        const float x = _Enemy->GetTransform()->GetPosition().x;
        if (x < m_DistForStopMove && !m_StopMove) {
            // Halting also freezes the attack line, so that line should lie at least as far out as
            // the stop line, for example 8 against 5. An enemy short of it, unless it moves by
            // itself, would not begin its attack while the walk stands.
            m_StopMove = true;
            Log::Debug("Enemy " + std::to_string(_Index + 1) + ": the walk halts");
        }
        if (!attacked && x < m_DistForEnemyAttack) {
            Log::Debug("Enemy " + std::to_string(_Index + 1) + ": attacks");
            attackTime = m_AttackAnimDuration;
            if (animator) animator->SetBool("Attack", true);
            attacked = true;
        }
        co_await NextFrame();
    }
    // Reached however the loop ended, so the walk resumes after a cut and after a hit alike.
    m_StopMove = false;
    // Without an animator there is no attack to land.
    if (m_HasSliced || IsCut(_Enemy) || !animator) {
        Log::Debug("Enemy " + std::to_string(_Index + 1) + ": cut");
        m_EndView->ChangeSwordPicture(_Index, m_SuccessColor);
        m_GameManager->DoHaptic(HapticType::MEDIUM_IMPACT);
        m_SwordMessage->DisplayMessage(1, {});
        co_return;
    }
    Log::Debug("Enemy " + std::to_string(_Index + 1) + ": its attack landed");
    m_GameManager->DoHaptic(HapticType::HEAVY_IMPACT);
    Audio::Play("ObstacleHit");
    // The animator cannot be null here, as the branch above took that case.
    animator->SetBool("Attack", false);
    m_SwordMessage->DisplayMessage(0, {});
    m_MainCamera->Shake();
    // Started without awaiting it, so the next turn can begin while this enemy is still leaving.
    StartSequence(LeaveScreen(_Enemy));
    m_EndView->ChangeSwordPicture(_Index, m_FailColor);
    ++m_NbFailed;
}

Sequence EndSwordManager::LeaveScreen(Ref<GameObject> _Enemy)
{
    const Vector3 from = _Enemy->GetTransform()->GetPosition();
    // The goal is fixed from where the camera stands now, 5 units to its +z side; it does not
    // follow the walk.
    Vector3 to = m_MainCamera->GetTransform()->GetPosition() + Vector3(0.0f, 0.0f, 5.0f);
    // Uses the spawn height in place of the camera's.
    to.y = m_EnemySpawnPos.y;
    for (float t = 0.0f; t < 1.0f;) {
        t += Time::DeltaTime() / m_EnemyLeavingDuration;
        // Checked again after each frame's wait, because the enemy can be destroyed in the
        // meantime, for instance by DestroyEnemy.
        if (!_Enemy) co_return;
        _Enemy->GetTransform()->SetPosition(Lerp(from, to, m_EnemyLeavingCurve.Evaluate(t)));
        co_await NextFrame();
    }
    if (_Enemy) Destroy(_Enemy.Get());
}

void EndSwordManager::OnEndSlicing(const SliceResult& _Result)
{
    if (!_Result.m_Negative) return;
    Audio::Play("SwordCut");
    // Recorded so that IsCut recognises this enemy if its turn is still to come.
    m_CutEnemies.push_back(_Result.m_Negative);
    Rigidbody* negative = _Result.m_Negative->GetComponent<Rigidbody>();
    Rigidbody* positive = _Result.m_Positive ? _Result.m_Positive->GetComponent<Rigidbody>() : nullptr;
    // Both halves are flung away down the row, the lower one down, the upper one up, sideways
    // with the swing.
    const float side = m_SwordGoingToRight ? -1.0f : 1.0f;
    // Each half draws its own numbers, so the two drift apart instead of flying in step.
    const float a = Random::Range(c_ForwardMin, c_ForwardMax), b = Random::Range(c_VerticalMin, c_VerticalMax), c = Random::Range(c_SideMin, c_SideMax);
    // With draws of 70, 8 and 15 and a swing to the right, this half gets (70, -8, -15).
    if (negative) negative->SetVelocity(Vector3(a, -b, side * c));
    const float a2 = Random::Range(c_ForwardMin, c_ForwardMax), b2 = Random::Range(c_VerticalMin, c_VerticalMax), c2 = Random::Range(c_SideMin, c_SideMax);
    if (positive) positive->SetVelocity(Vector3(a2, b2, side * c2));
    for (Rigidbody* piece : {negative, positive}) {
        // Rotating a unit vector gives a random axis of length 1, so the speed alone sets how fast
        // the piece spins.
        const Vector3 axis = Random::Rotation() * VectorForward;
        const float speed = Random::Range(c_SpinMin, c_SpinMax);
        if (piece) piece->SetAngularVelocity(axis * speed);
    }
    StartSequence(DestroyEnemy(_Result.m_Negative, _Result.m_Positive));
}

Sequence EndSwordManager::DestroyEnemy(Ref<GameObject> _Negative, Ref<GameObject> _Positive)
{
    // Releases the walk as soon as the pieces fly; only their removal waits.
    m_StopMove = false;
    co_await WaitSeconds{5.0f};
    // Both are tested after the wait, since either piece may have been absent from the start or be
    // gone by now.
    if (_Negative) Destroy(_Negative.Get());
    if (_Positive) Destroy(_Positive.Get());
}

} // namespace Game
