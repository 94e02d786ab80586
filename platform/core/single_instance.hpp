// The one instance of a manager class, held in the class's static handle `instance` and claimed in Awake.
#pragma once

#include "platform/core/game_object.hpp"
#include "platform/core/object.hpp"
#include "platform/core/world.hpp"

namespace engine {

enum class InstanceLife {
    Scene,       // lives with its scene; while one is live, a later one stays but is not the instance
    Persistent,  // survives scene loads; the copy that a reloaded scene brings removes itself
};

// True when `self` is now the instance: the handle was empty or its holder destroyed.
template <class T>
bool ClaimInstance(Ref<T>& instance, T& self, InstanceLife life) {
    if (instance && instance.get() != &self) {
        if (life == InstanceLife::Persistent) Destroy(self);
        return false;
    }
    instance = self;
    if (life == InstanceLife::Persistent) DontDestroyOnLoad(self.gameObject());
    return true;
}

}  // namespace engine
