#pragma once
// What a token-shop or revive row of the login or invite action type opens: an on-screen
// simulator of the request's outcome, whose buttons run the row's success or failure action.
// The developers' tools fill it; empty, such a row opens nothing.
#include <functional>
#include <string>

namespace CallbackSimulatorHook {

using Action = std::function<void()>;
inline std::function<void(Action success, Action fail, const std::string& title, const std::string& successCaption,
                          const std::string& failedCaption)>
    Show;

}  // namespace CallbackSimulatorHook
