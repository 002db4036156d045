/*
 * Runs coroutines on behalf of components, each tracked by a shared SequenceState. Start runs the
 * body at once up to its first wait; the awaiters then note in the state what it waits for, and
 * ResumeDue or ResumeEndOfFrame resumes it when that comes due. Finish destroys the coroutine
 * frame and resumes sequences that were waiting for this one. Resumed code may start or stop other
 * sequences, so the loops and the list clean-up are built to stand changes made in the middle of a
 * pass.
 */
#include "platform/core/Sequence.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"

#include <algorithm>

namespace Engine {

// Running here means not finished yet, so a suspended sequence counts too. The state's own running
// flag is narrower: it is set while the coroutine is on the call stack.
bool SequenceHandle::IsRunning() const
{
    const auto state = m_State.lock();
    return state && !state->finished;
}

bool Sequence::WaitAwaiter::await_ready() const noexcept { return false; }

void Sequence::WaitAwaiter::await_suspend(Coroutines::coroutine_handle<>) noexcept
{
    World& world = World::Current();
    state->wait = wait;
    // This default also holds for SECONDS and CONDITION, so a wait of zero seconds still suspends
    // until the next frame index. At time 2.0, a wait of 0.5 sets resumeTime to 2.5, and both
    // limits must then be met.
    state->resumeFrame = world.GetNextFrameIndex();
    switch (wait) {
    case SequenceWait::SECONDS: state->resumeTime = world.GetTimeExact() + seconds; break;
    case SequenceWait::CONDITION: state->condition = std::move(condition); break;
    case SequenceWait::END_OF_FRAME:
        // Asked for during the drawn-frame step itself: that step is over, take the next one.
        state->resumeFrame = world.IsInEndOfFrameStep() ? world.GetFrameCount() + 1 : world.GetFrameCount();
        break;
    default: break;
    }
}

// The child starts on the parent's owner and runs up to its first wait inside this call, before
// the parent has suspended.
Sequence::ChildAwaiter Sequence::promise_type::await_transform(Sequence _Child)
{
    SequenceHandle child = World::Current().GetSequences().Start(*state->owner, std::move(_Child));
    return {state, child.GetState()};
}

bool Sequence::ChildAwaiter::await_ready() const noexcept
{
    // A sequence stopped while it started its child must not run on past this point.
    const auto target = child.lock();
    // A child that already ended, or could not start, leaves nothing to wait for and the parent
    // goes straight on. With a stop requested it suspends anyway, which lets Resume finish it.
    return (!target || target->finished) && !state->stopRequested;
}

bool Sequence::ChildAwaiter::await_suspend(Coroutines::coroutine_handle<>) noexcept
{
    state->wait = SequenceWait::SEQUENCE;
    // WakeWaitersOf matches on this link; ResumeDue has no due time for a SEQUENCE wait.
    state->waitingFor = child;
    return true;
}

SequenceScheduler::~SequenceScheduler() { StopAll(); }

SequenceHandle SequenceScheduler::Start(Component& _Owner, Sequence _Sequence)
{
    GameObject* object = _Owner.GetGameObject();
    if (!object->IsActiveInHierarchy() || object->IsDormant()) {
        Log::Error("a sequence cannot start on " + object->GetName() + ": the object is not active");
        return {};
    }
    auto state = std::make_shared<SequenceState>();
    // From here the state owns the coroutine frame, and Finish or StopAll destroys it.
    state->handle = _Sequence.Release();
    state->handle.promise().state = state.get();
    state->owner = &_Owner;
    state->ownerLife = _Owner.weak_from_this();
    // Both lists must know the state before Resume, because the body runs in there and may already
    // stop its owner's sequences. By the time Start returns, the sequence can be finished.
    m_States.push_back(state);
    _Owner.m_Sequences.push_back(state);
    Resume(state);
    return SequenceHandle(state);
}

bool SequenceScheduler::OwnerCanRun(const SequenceState& _State) const
{
    // The weak pointer is tested first, since owner is a raw pointer that may only be followed
    // while the component lives.
    if (_State.ownerLife.expired() || _State.owner->m_Destroyed) return false;
    const GameObject* object = _State.owner->GetGameObject();
    return object->IsActiveInHierarchy() && !object->IsPendingDestroy();
}

void SequenceScheduler::Resume(const std::shared_ptr<SequenceState>& _State)
{
    // Resuming a coroutine that is not suspended is undefined behaviour, so one that is on the
    // call stack or finished is turned away.
    if (_State->finished || _State->running) return;
    _State->running = true;
    _State->wait = SequenceWait::NONE;
    // A depth above zero makes Compact do nothing, which keeps the indices of outer loops over
    // m_States valid while sequence code runs.
    ++m_Depth;
    _State->handle.resume();
    --m_Depth;
    _State->running = false;
    // Error and owner are read before Finish, which destroys the frame and the promise in it.
    const std::exception_ptr error = _State->handle.promise().error;
    Component* owner = _State->ownerLife.expired() ? nullptr : _State->owner;
    if (_State->handle.done() || _State->stopRequested || error) Finish(_State);
    if (!error) return;
    // An error ends its own sequence only, as it ends only its own hook elsewhere.
    try {
        std::rethrow_exception(error);
    } catch (const AssetError&) {
        // Asset errors go on to the caller of Resume instead of being logged; the sequence itself
        // is already finished by then.
        throw;
    } catch (const std::exception& failure) {
        if (owner) ReportComponentError(*owner, "sequence", failure);
        else Log::Error(std::string("a sequence failed: ") + failure.what());
    }
}

void SequenceScheduler::Finish(const std::shared_ptr<SequenceState>& _State)
{
    if (_State->finished) return;
    // Set before the frame is destroyed: destructors of the coroutine's locals run in there, and a
    // Stop coming from them returns early.
    _State->finished = true;
    _State->condition = nullptr;
    if (_State->handle) {
        _State->handle.destroy();
        _State->handle = nullptr;
    }
    WakeWaitersOf(_State.get());
}

void SequenceScheduler::WakeWaitersOf(const SequenceState* _State)
{
    // A sequence waiting for another one goes on as soon as that one ends (or is stopped).
    for (size_t i = 0; i < m_States.size(); ++i) {
        // Resumed waiters can start sequences and make m_States grow, hence the loop by index and
        // the copied pointer, which outlives a reallocation.
        const std::shared_ptr<SequenceState> waiter = m_States[i];
        if (waiter->finished || waiter->stopRequested || waiter->wait != SequenceWait::SEQUENCE) continue;
        if (waiter->waitingFor.lock().get() != _State) continue;
        if (OwnerCanRun(*waiter)) Resume(waiter);
    }
}

void SequenceScheduler::Stop(const std::shared_ptr<SequenceState>& _State)
{
    if (!_State || _State->finished) return;
    if (_State->running) {
        // It is on the call stack; its frame goes once it suspends.
        _State->stopRequested = true;
        return;
    }
    Finish(_State);
}

void SequenceScheduler::StopAllOf(Component& _Owner)
{
    // Works on its own copy with shared ownership, because stopping a sequence can wake others
    // whose code touches the owner's list.
    std::vector<std::shared_ptr<SequenceState>> owned;
    for (const auto& weak : _Owner.m_Sequences) {
        if (auto state = weak.lock(); state && !state->finished) owned.push_back(state);
    }
    _Owner.m_Sequences.clear();
    // Mark them all first so that stopping one never wakes another of the same owner.
    for (const auto& state : owned) state->stopRequested = true;
    for (const auto& state : owned) Stop(state);
    if (m_Depth == 0) Compact();
}

void SequenceScheduler::StopAll()
{
    for (const auto& state : m_States) state->stopRequested = true;
    for (const auto& state : m_States) {
        if (!state->running && state->handle) {
            // Frames are destroyed directly instead of through Finish, so no waiter is resumed
            // during the teardown.
            state->handle.destroy();
            state->handle = nullptr;
        }
        state->finished = true;
    }
    m_States.clear();
}

void SequenceScheduler::ResumeDue(int64_t _Frame, double _Time)
{
    // The size is read again each round, so sequences started during this pass are visited too;
    // their resumeFrame decides whether they are due yet.
    for (size_t i = 0; i < m_States.size(); ++i) {
        const std::shared_ptr<SequenceState> state = m_States[i];
        if (state->finished || state->running) continue;
        // Tested before the wait, so a sequence whose object has become inactive is stopped here
        // for good, not paused until the object is active again.
        if (!OwnerCanRun(*state)) {
            Stop(state);
            continue;
        }
        bool due = false;
        switch (state->wait) {
        case SequenceWait::NEXT_FRAME: due = _Frame >= state->resumeFrame; break;
        case SequenceWait::SECONDS: due = _Frame >= state->resumeFrame && _Time >= state->resumeTime; break;
        // The condition is evaluated only once resumeFrame is reached, then once per pass until it
        // holds.
        case SequenceWait::CONDITION: due = _Frame >= state->resumeFrame && state->condition(); break;
        default: break;
        }
        if (due) Resume(state);
    }
    Compact();
}

void SequenceScheduler::ResumeEndOfFrame(int64_t _Frame)
{
    // A snapshot keeps waits that begin during this step out of it.
    std::vector<std::shared_ptr<SequenceState>> waiting;
    for (const auto& state : m_States) {
        if (!state->finished && state->wait == SequenceWait::END_OF_FRAME && state->resumeFrame <= _Frame) waiting.push_back(state);
    }
    for (const auto& state : waiting) {
        // An earlier sequence in the snapshot may have stopped this one or caused it to move on,
        // so its state is checked again.
        if (state->finished || state->wait != SequenceWait::END_OF_FRAME) continue;
        if (!OwnerCanRun(*state)) {
            Stop(state);
            continue;
        }
        Resume(state);
    }
    Compact();
}

void SequenceScheduler::Compact()
{
    // Erasing shifts the entries, so it is put off while a sequence is being resumed; finished
    // states remain listed until a later call.
    if (m_Depth != 0) return;
    std::erase_if(m_States, [](const auto& state) { return state->finished; });
}

size_t SequenceScheduler::GetRunningCount() const
{
    return static_cast<size_t>(std::count_if(m_States.begin(), m_States.end(), [](const auto& s) { return !s->finished; }));
}

} // namespace Engine
