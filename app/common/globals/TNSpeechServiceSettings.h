#pragma once

#include <QString>

// Where and as whom the speech-recognition client connects: the service's "wss" address (path
// "/v2/iat"), the application id (8 lower-case hexadecimal characters), the API key (32 lower-case
// hexadecimal characters) and the API secret (32 letters and digits). The installation supplies
// them in the settings store; none has a built-in value. Key and secret are secrets: never log them.
struct STNSpeechServiceSettings {
    QString endpoint;
    QString appId;
    QString apiKey;
    QString apiSecret;
};

// Read from the settings store on every call, so that a changed installation needs no rebuild.
STNSpeechServiceSettings speechServiceSettings();
