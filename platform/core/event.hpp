// An event with zero or one argument: listeners are called at once, in the order they were added.
#pragma once

#include <functional>
#include <vector>

namespace engine {

template <class... Args>
class Event {
    static_assert(sizeof...(Args) <= 1, "events carry zero or one argument");

public:
    using Listener = std::function<void(Args...)>;

    void AddListener(Listener listener) { listeners_.push_back(std::move(listener)); }
    void RemoveAllListeners() { listeners_.clear(); }
    std::size_t listenerCount() const { return listeners_.size(); }

    void Invoke(Args... args) {
        // A listener may add listeners; those are called from the next Invoke on.
        const std::size_t count = listeners_.size();
        for (std::size_t i = 0; i < count; ++i) listeners_[i](args...);
    }

private:
    std::vector<Listener> listeners_;
};

}  // namespace engine
