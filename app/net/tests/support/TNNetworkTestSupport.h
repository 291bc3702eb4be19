#pragma once

#include <QString>

struct STNSpeechServiceSettings;

class CTNLoopbackHttpsServer;

// Makes every request of the process trust the loopback server's test authority, through the
// setting the program reads (the run's own settings file), or trust it no more.
void trustTestAuthority(const CTNLoopbackHttpsServer& server);
// The same for the authority of another test server, a PEM file.
void trustTestAuthority(const QString& authorityFile);
void forgetTestAuthority();

// Writes the speech service's settings as an installation supplies them (empty texts unset them).
void configureSpeechService(const STNSpeechServiceSettings& service);
