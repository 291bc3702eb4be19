#include "ITNLoginState.h"

#include <atomic>

namespace {

std::atomic<ITNLoginState*> s_loginState { nullptr };

} // namespace

void installLoginState(ITNLoginState* state)
{
    s_loginState.store(state);
}

QString loggedInAccountName()
{
    const ITNLoginState* state = s_loginState.load();
    if (!state || !state->isLoggedIn())
        return QString();
    return state->loginName();
}
