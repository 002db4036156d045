#pragma once
// Timed sequences: C++20 coroutines owned by a component.
//
//   Sequence Door::Open()
//   {
//       for (float t = 0.0f; t < 1.0f; t += Time::DeltaTime() / m_Duration) {
//           ...;
//           co_await NextFrame();
//       }
//       co_await WaitSeconds(0.5f);
//       co_await Close();           // runs another sequence and waits for its end
//   }
//   m_OpenHandle = StartSequence(Open());
//
// A started sequence runs at once up to its first wait. Each frame, after the updates, the
// sequences whose wait is over resume in the order they were started; sequences waiting for the
// drawn frame resume after rendering. A sequence stops when its owner's object is destroyed or
// deactivated, or when stopped through its owner.

#include "platform/core/Object.h"

#include "platform/core/Coroutine.h"
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

namespace Engine {

class Component;

struct SequenceState;

// What a suspended sequence waits for.
enum class SequenceWait { NONE, NEXT_FRAME, SECONDS, CONDITION, END_OF_FRAME, SEQUENCE };

// Awaitables, used as co_await X inside a Sequence.
struct NextFrame {};
struct EndOfFrame {};
struct WaitSeconds {
    float seconds;
};
struct WaitUntil {
    // A constructor, not an aggregate: GCC 12 destroys a braced aggregate that is the operand of
    // co_await twice, which freed a condition kept on the heap (a lambda holding more than a
    // pointer) once too often.
    explicit WaitUntil(std::function<bool()> _Condition) : condition(std::move(_Condition)) {}
    std::function<bool()> condition;
};

class SequenceHandle {
public:
    SequenceHandle() = default;
    explicit SequenceHandle(std::weak_ptr<SequenceState> _State) : m_State(std::move(_State)) {}
    // Started, and neither finished nor stopped.
    bool IsRunning() const;
    explicit operator bool() const { return IsRunning(); }
    const std::weak_ptr<SequenceState>& GetState() const { return m_State; }

private:
    std::weak_ptr<SequenceState> m_State;
};

class Sequence {
public:
    struct promise_type;
    using Handle = Coroutines::coroutine_handle<promise_type>;

    struct WaitAwaiter {
        SequenceState* state;
        SequenceWait wait;
        float seconds = 0.0f;
        std::function<bool()> condition;
        bool await_ready() const noexcept;
        void await_suspend(Coroutines::coroutine_handle<>) noexcept;
        void await_resume() const noexcept {}
    };

    struct ChildAwaiter {
        SequenceState* state;
        std::weak_ptr<SequenceState> child;
        bool await_ready() const noexcept;
        bool await_suspend(Coroutines::coroutine_handle<>) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        SequenceState* state = nullptr;
        std::exception_ptr error;

        Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
        Coroutines::suspend_always initial_suspend() noexcept { return {}; }
        Coroutines::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }

        WaitAwaiter await_transform(NextFrame) { return {state, SequenceWait::NEXT_FRAME, 0.0f, {}}; }
        WaitAwaiter await_transform(EndOfFrame) { return {state, SequenceWait::END_OF_FRAME, 0.0f, {}}; }
        WaitAwaiter await_transform(WaitSeconds _Wait) { return {state, SequenceWait::SECONDS, _Wait.seconds, {}}; }
        WaitAwaiter await_transform(WaitUntil _Wait)
        {
            return {state, SequenceWait::CONDITION, 0.0f, std::move(_Wait.condition)};
        }
        // Starts the sequence under the same owner and waits for its end.
        ChildAwaiter await_transform(Sequence _Child);
        // Waits for a sequence started elsewhere.
        ChildAwaiter await_transform(const SequenceHandle& _Other) { return {state, _Other.GetState()}; }
    };

    Sequence(Sequence&& _Other) noexcept : m_Handle(_Other.m_Handle) { _Other.m_Handle = nullptr; }
    Sequence& operator=(Sequence&&) = delete;
    Sequence(const Sequence&) = delete;
    ~Sequence()
    {
        if (m_Handle) m_Handle.destroy();
    }

    // Gives up ownership of the coroutine frame (to the scheduler).
    Handle Release()
    {
        Handle handle = m_Handle;
        m_Handle = nullptr;
        return handle;
    }

private:
    explicit Sequence(Handle _Handle) : m_Handle(_Handle) {}
    Handle m_Handle;
};

// Bookkeeping of one started sequence; owned by the scheduler.
struct SequenceState {
    Sequence::Handle handle;
    Component* owner = nullptr;
    std::weak_ptr<Object> ownerLife;
    SequenceWait wait = SequenceWait::NONE;
    int64_t resumeFrame = 0;
    double resumeTime = 0.0;
    std::function<bool()> condition;
    std::weak_ptr<SequenceState> waitingFor;
    bool running = false;       // inside resume() right now
    bool stopRequested = false; // stop once it suspends
    bool finished = false; // ran to its end, or stopped
};

// Runs the sequences of a runtime. Frame steps call ResumeDue and ResumeEndOfFrame.
class SequenceScheduler {
public:
    SequenceScheduler() = default;
    ~SequenceScheduler();
    SequenceScheduler(const SequenceScheduler&) = delete;
    SequenceScheduler& operator=(const SequenceScheduler&) = delete;

    SequenceHandle Start(Component& _Owner, Sequence _Sequence);
    void Stop(const std::shared_ptr<SequenceState>& _State);
    void StopAllOf(Component& _Owner);
    void StopAll();

    // Frame step 4: every sequence whose frame, time, condition or awaited sequence has come.
    void ResumeDue(int64_t _Frame, double _Time);
    // Frame step 8: the sequences that waited for the drawn frame.
    void ResumeEndOfFrame(int64_t _Frame);

    size_t GetRunningCount() const;

private:
    void Resume(const std::shared_ptr<SequenceState>& _State);
    void Finish(const std::shared_ptr<SequenceState>& _State);
    void WakeWaitersOf(const SequenceState* _State);
    bool OwnerCanRun(const SequenceState& _State) const;
    void Compact();

    std::vector<std::shared_ptr<SequenceState>> m_States; // in start order
    int m_Depth = 0;                                      // nested resumes in progress
};

} // namespace Engine
