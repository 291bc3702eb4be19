#pragma once

#include "CTNHTTPParameterOutputBase.h"

namespace HTTP {

// The login reply: the token that later requests carry, and the user's id. Fails when the payload
// is not an object; a missing member leaves its field empty. The token is a secret: never logged.
class CTNHTTPLoginOutput : public CTNHTTPParameterOutputBase {
public:
    bool parse(const QString& body) override;

    QString token;
    QString nanoId;
};

} // namespace HTTP
