#pragma once

#include "STNLoginInfo.h"

#include <QString>

// What the login dialog asks of the network services' login. The network services implement it
// and install it when they are made; while none is installed no login can be made.
class ITNAccountLogin {
public:
    virtual ~ITNAccountLogin() = default;

    // Keeps the account for the next login; the record's password is plain.
    virtual void setLoginInfo(const STNLoginInfo& info) = 0;
    // Logs in and answers whether it succeeded; the caller's events keep flowing meanwhile.
    virtual bool userLogin() = 0;
    // The reason of the last failure, for the user.
    virtual QString lastError() const = 0;
    // Whether the last failed login was refused by the server, rather than never answered.
    virtual bool lastLoginRefused() const = 0;
    // The account's id from the last successful login.
    virtual QString getAccountOnlyId() const = 0;
};

// GUI thread only; null removes it before its owner goes.
void installAccountLogin(ITNAccountLogin* login);
ITNAccountLogin* accountLogin();
