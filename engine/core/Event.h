#pragma once
// Multicast notifications: handlers run synchronously in subscription order.
//
// A raise iterates a snapshot of the list, so handlers may subscribe or unsubscribe (themselves
// included) while it runs; changes take effect from the next raise. A handler subscribed twice runs
// twice. Removal takes one occurrence, by token or by (object, member function) identity.
// Member subscribers that are engine objects are skipped once the object is gone, so a subscriber
// that forgot to unsubscribe never dangles. Exceptions thrown by a handler reach the raiser.

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

struct EventToken {
    uint64_t value = 0;
    explicit operator bool() const { return value != 0; }
    bool operator==(const EventToken&) const = default;
};

namespace detail {
// Identity of a (object, member function) pair, comparable without knowing its type.
struct MemberKey {
    const void* object = nullptr;
    std::array<unsigned char, 16> member{};
    bool operator==(const MemberKey&) const = default;

    template <class C, class M>
    static MemberKey Of(const C* object, M member) {
        static_assert(sizeof(M) <= 16, "member function pointer too large");
        MemberKey key;
        key.object = object;
        std::memcpy(key.member.data(), &member, sizeof(M));
        return key;
    }
};
uint64_t NextEventToken();
}  // namespace detail

template <class... Args>
class Event;

// A frozen copy of an event's subscribers; can be kept and run later.
template <class... Args>
class EventSnapshot {
public:
    EventSnapshot() = default;
    void Raise(Args... args) const;
    bool Empty() const { return !list_ || list_->empty(); }

private:
    friend class Event<Args...>;
    struct Entry {
        EventToken token;
        detail::MemberKey key;
        ObjectId owner;  // checked for liveness before each call when set
        std::function<void(Args...)> handler;
    };
    using List = std::vector<Entry>;
    explicit EventSnapshot(std::shared_ptr<const List> list) : list_(std::move(list)) {}
    std::shared_ptr<const List> list_;
};

template <class... Args>
class Event {
    using Snap = EventSnapshot<Args...>;
    using Entry = typename Snap::Entry;
    using List = typename Snap::List;

public:
    Event() = default;
    // Copying an event would copy its subscribers into a second notifier; events are identities.
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    EventToken Subscribe(std::function<void(Args...)> handler) { return Add({}, {}, std::move(handler)); }
    // A handler tied to an object's lifetime: skipped once the object is gone.
    EventToken Subscribe(const Object& owner, std::function<void(Args...)> handler) {
        return Add({}, owner.Id(), std::move(handler));
    }
    template <class C, class R, class... P>
    EventToken Subscribe(C* object, R (C::*member)(P...)) {
        return Add(detail::MemberKey::Of(object, member), OwnerOf(object),
                   [object, member](Args... args) { (object->*member)(args...); });
    }
    template <class C, class R, class... P>
    EventToken Subscribe(const C* object, R (C::*member)(P...) const) {
        return Add(detail::MemberKey::Of(object, member), OwnerOf(object),
                   [object, member](Args... args) { (object->*member)(args...); });
    }

    // Removes one occurrence (the most recent one, so nested subscribe/unsubscribe pairs
    // unwind as expected). Returns false when nothing matched.
    bool Unsubscribe(EventToken token) {
        return RemoveLast([&](const Entry& e) { return e.token == token; });
    }
    template <class C, class R, class... P>
    bool Unsubscribe(C* object, R (C::*member)(P...)) {
        auto key = detail::MemberKey::Of(object, member);
        return RemoveLast([&](const Entry& e) { return e.key == key; });
    }
    template <class C, class R, class... P>
    bool Unsubscribe(const C* object, R (C::*member)(P...) const) {
        auto key = detail::MemberKey::Of(object, member);
        return RemoveLast([&](const Entry& e) { return e.key == key; });
    }

    void Clear() { list_.reset(); }
    bool HasSubscribers() const { return list_ && !list_->empty(); }
    size_t Count() const { return list_ ? list_->size() : 0; }

    void Raise(Args... args) const { Snap(list_).Raise(args...); }
    void operator()(Args... args) const { Raise(args...); }
    Snap Snapshot() const { return Snap(list_); }

private:
    template <class C>
    static ObjectId OwnerOf(const C* object) {
        if constexpr (std::is_base_of_v<Object, C>) {
            return object ? static_cast<const Object*>(object)->Id() : ObjectId{};
        } else if constexpr (std::is_polymorphic_v<C>) {
            const Object* o = dynamic_cast<const Object*>(object);
            return o ? o->Id() : ObjectId{};
        } else {
            return {};
        }
    }

    EventToken Add(detail::MemberKey key, ObjectId owner, std::function<void(Args...)> handler) {
        auto next = list_ ? std::make_shared<List>(*list_) : std::make_shared<List>();
        EventToken token{detail::NextEventToken()};
        next->push_back(Entry{token, key, owner, std::move(handler)});
        list_ = std::move(next);
        return token;
    }

    template <class Match>
    bool RemoveLast(Match match) {
        if (!list_) return false;
        for (size_t i = list_->size(); i-- > 0;) {
            if (!match((*list_)[i])) continue;
            auto next = std::make_shared<List>(*list_);
            next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
            list_ = std::move(next);
            return true;
        }
        return false;
    }

    std::shared_ptr<const List> list_;
};

template <class... Args>
void EventSnapshot<Args...>::Raise(Args... args) const {
    if (!list_) return;
    // Holding the shared list keeps this snapshot alive even if the event is cleared mid-raise.
    std::shared_ptr<const List> keep = list_;
    for (const Entry& e : *keep) {
        if (e.owner && !Object::Find(e.owner)) continue;
        e.handler(args...);
    }
}

}  // namespace engine
