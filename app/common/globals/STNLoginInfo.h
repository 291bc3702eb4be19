#pragma once

#include <QString>

// One login: the account as typed, the password (plain in a caller's record, enciphered for
// sending in the one the network services keep), the application's client key, the user id the
// last successful login returned and whether the account is a sub-account. A plain value.
struct STNLoginInfo {
    QString loginName;
    QString password;
    QString appId;
    QString nanoId = QStringLiteral("unname");
    bool isSubAccount = false;
};
