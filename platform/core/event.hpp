// An event with zero or one argument: listeners are called at once, in the order they were added.
#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace engine {

template <class... Args>
class Event {
    static_assert(sizeof...(Args) <= 1, "events carry zero or one argument");

public:
    using Listener = std::function<void(Args...)>;

    // Adding and clearing make a new list, so that an Invoke under way keeps the one it started with and calling
    // the listeners copies none of them.
    void AddListener(Listener listener) {
        auto more = listeners_ ? std::make_shared<std::vector<Listener>>(*listeners_)
                               : std::make_shared<std::vector<Listener>>();
        more->push_back(std::move(listener));
        listeners_ = std::move(more);
    }
    void RemoveAllListeners() { listeners_.reset(); }
    std::size_t listenerCount() const { return listeners_ ? listeners_->size() : 0; }

    void Invoke(Args... args) {
        // A listener may add or clear listeners; that counts from the next Invoke on.
        const std::shared_ptr<const std::vector<Listener>> listeners = listeners_;
        if (!listeners) return;
        for (const Listener& listener : *listeners) listener(args...);
    }

private:
    std::shared_ptr<const std::vector<Listener>> listeners_;
};

}  // namespace engine
