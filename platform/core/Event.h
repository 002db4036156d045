#pragma once
// Multicast events: handlers run in subscription order. A dispatch works on the list as it was
// when the dispatch began, so handlers may subscribe, unsubscribe or dispatch again safely.
//
// An object that listens for as long as it lives holds an EventSubscription (SubscribeScoped):
// the handler goes when the subscription does, and a subscription that outlives its event does
// nothing.

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Engine {

using EventToken = uint64_t;

// One handler's place in an event, for as long as this lives. Move-only; an empty one (made by
// default, moved from or reset) holds nothing.
class EventSubscription {
public:
    EventSubscription() = default;
    EventSubscription(std::weak_ptr<void> _Event, void (*_Unsubscribe)(void*, EventToken), EventToken _Token)
        : m_Event(std::move(_Event)), m_Unsubscribe(_Unsubscribe), m_Token(_Token)
    {
    }
    EventSubscription(const EventSubscription&) = delete;
    EventSubscription& operator=(const EventSubscription&) = delete;
    EventSubscription(EventSubscription&& _Other) noexcept { Swap(_Other); }
    // Ends the subscription held so far, then takes _Other's.
    EventSubscription& operator=(EventSubscription&& _Other) noexcept
    {
        if (this != &_Other) {
            Reset();
            Swap(_Other);
        }
        return *this;
    }
    ~EventSubscription() { Reset(); }

    // Takes the handler out of its event now (if the event still exists).
    void Reset()
    {
        if (const std::shared_ptr<void> event = m_Event.lock()) m_Unsubscribe(event.get(), m_Token);
        m_Event.reset();
    }
    explicit operator bool() const { return !m_Event.expired(); }

private:
    void Swap(EventSubscription& _Other) noexcept
    {
        std::swap(m_Event, _Other.m_Event);
        std::swap(m_Unsubscribe, _Other.m_Unsubscribe);
        std::swap(m_Token, _Other.m_Token);
    }

    std::weak_ptr<void> m_Event;
    void (*m_Unsubscribe)(void*, EventToken) = nullptr;
    EventToken m_Token = 0;
};

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    // A copy has the same handlers, but its own list from then on.
    Event(const Event& _Other) : m_State(_Other.m_State ? std::make_shared<State>(*_Other.m_State) : nullptr) {}
    Event& operator=(const Event& _Other)
    {
        if (this != &_Other) m_State = _Other.m_State ? std::make_shared<State>(*_Other.m_State) : nullptr;
        return *this;
    }

    EventToken Subscribe(Handler _Handler)
    {
        State& state = GetState();
        const EventToken token = ++state.lastToken;
        auto handlers = std::make_shared<List>(state.handlers ? *state.handlers : List{});
        handlers->push_back({token, std::make_shared<Handler>(std::move(_Handler))});
        state.handlers = std::move(handlers);
        return token;
    }

    // The handler stays until the subscription goes (or is reset).
    [[nodiscard]] EventSubscription SubscribeScoped(Handler _Handler)
    {
        const EventToken token = Subscribe(std::move(_Handler));
        return EventSubscription(m_State, &UnsubscribeFrom, token);
    }

    void Unsubscribe(EventToken _Token)
    {
        if (m_State) m_State->Remove(_Token);
    }

    void Invoke(Args... _Args) const
    {
        if (!m_State || !m_State->handlers) return;
        const std::shared_ptr<const List> snapshot = m_State->handlers;
        for (const Entry& entry : *snapshot) (*entry.handler)(_Args...);
    }

    bool HasSubscribers() const { return SubscriberCount() > 0; }
    size_t SubscriberCount() const { return m_State && m_State->handlers ? m_State->handlers->size() : 0; }
    void Clear()
    {
        if (m_State) m_State->handlers.reset();
    }

private:
    struct Entry {
        EventToken token;
        std::shared_ptr<Handler> handler;
    };
    using List = std::vector<Entry>;

    // What subscriptions point at: it goes with the event.
    struct State {
        std::shared_ptr<const List> handlers;
        EventToken lastToken = 0;

        void Remove(EventToken _Token)
        {
            if (!handlers) return;
            auto kept = std::make_shared<List>();
            for (const Entry& entry : *handlers) {
                if (entry.token != _Token) kept->push_back(entry);
            }
            handlers = std::move(kept);
        }
    };

    State& GetState()
    {
        if (!m_State) m_State = std::make_shared<State>();
        return *m_State;
    }
    static void UnsubscribeFrom(void* _State, EventToken _Token) { static_cast<State*>(_State)->Remove(_Token); }

    std::shared_ptr<State> m_State;
};

} // namespace Engine
