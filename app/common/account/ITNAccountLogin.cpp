#include "ITNAccountLogin.h"

namespace {

ITNAccountLogin* s_login = nullptr;

} // namespace

void installAccountLogin(ITNAccountLogin* login)
{
    s_login = login;
}

ITNAccountLogin* accountLogin()
{
    return s_login;
}
