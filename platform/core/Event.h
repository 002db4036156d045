#pragma once
// Multicast events: handlers run in subscription order. A dispatch works on the list as it was
// when the dispatch began, so handlers may subscribe, unsubscribe or dispatch again safely.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Engine {

using EventToken = uint64_t;

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    EventToken Subscribe(Handler _Handler)
    {
        const EventToken token = ++m_LastToken;
        auto handlers = std::make_shared<List>(m_Handlers ? *m_Handlers : List{});
        handlers->push_back({token, std::make_shared<Handler>(std::move(_Handler))});
        m_Handlers = std::move(handlers);
        return token;
    }

    void Unsubscribe(EventToken _Token)
    {
        if (!m_Handlers) return;
        auto handlers = std::make_shared<List>();
        for (const Entry& entry : *m_Handlers) {
            if (entry.token != _Token) handlers->push_back(entry);
        }
        m_Handlers = std::move(handlers);
    }

    void Invoke(Args... _Args) const
    {
        if (!m_Handlers) return;
        const std::shared_ptr<const List> snapshot = m_Handlers;
        for (const Entry& entry : *snapshot) (*entry.handler)(_Args...);
    }

    bool HasSubscribers() const { return m_Handlers && !m_Handlers->empty(); }
    size_t SubscriberCount() const { return m_Handlers ? m_Handlers->size() : 0; }
    void Clear() { m_Handlers.reset(); }

private:
    struct Entry {
        EventToken token;
        std::shared_ptr<Handler> handler;
    };
    using List = std::vector<Entry>;

    std::shared_ptr<const List> m_Handlers;
    EventToken m_LastToken = 0;
};

} // namespace Engine
