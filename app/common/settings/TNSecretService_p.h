#pragma once

#include <QString>

// The application's entries in the desktop's Secret Service, reached through libsecret under the
// schema "org.zelvan.Tarnelo.Password" with the one attribute "entry". Every call waits for the
// service's answer on the calling thread. A failure is logged without the secret and answered as
// the result; nothing is kept anywhere else.

struct STNSecretLookup {
    // The service answered; false when there is no session bus or no Secret Service on it.
    bool reached = false;
    bool found = false;
    QString secret;
};

STNSecretLookup lookupSecret(const char* entry);
// Replaces an earlier secret of the entry. True when the service kept it.
bool storeSecret(const char* entry, const QString& secret);
// True when the entry is gone (or was never there).
bool clearSecret(const char* entry);
