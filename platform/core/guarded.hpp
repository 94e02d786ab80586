// Calls into game code so that no exception crosses a frame callback: it is logged, and the frame goes on.
#pragma once

#include <exception>

#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"

namespace engine {

template <class F>
void Guarded(const char* moment, const GameObject& object, F&& call) {
    try {
        call();
    } catch (const std::exception& e) {
        Log::Error(moment, " of \"", object.name, "\" threw: ", e.what());
    } catch (...) {
        Log::Error(moment, " of \"", object.name, "\" threw an unknown exception");
    }
}

}  // namespace engine
