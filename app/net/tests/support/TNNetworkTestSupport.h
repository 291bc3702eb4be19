#pragma once

#include <QString>

class CTNLoopbackHttpsServer;

// Makes every request of the process trust the loopback server's test authority, through the
// setting the program reads (the run's own settings file), or trust it no more.
void trustTestAuthority(const CTNLoopbackHttpsServer& server);
void forgetTestAuthority();
