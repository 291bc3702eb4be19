#pragma once

#include <QString>

// What the folder helpers ask of the network services' login: whether the last login succeeded and
// the account it was made with. The network services implement it and install it when they are
// made; while none is installed the program reads as logged out.
class ITNLoginState {
public:
    virtual ~ITNLoginState() = default;

    virtual bool isLoggedIn() const = 0;
    virtual QString loginName() const = 0;
};

// Installed on the GUI thread by the login's owner (null removes it before the owner goes); read
// from any thread.
void installLoginState(ITNLoginState* state);

// The account name while logged in, else the empty string.
QString loggedInAccountName();
