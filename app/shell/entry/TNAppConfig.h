#pragma once

#include <QByteArray>

// Reads "config.json" from the application folder and sets the test-server switch from its
// "isTest" (isTestServer). A missing or empty file leaves the switch as it is. Main thread, before
// any window exists.
void loadAppConfig();

// The switch after reading a config file's bytes, given the switch before: a whole non-zero JSON
// number under "isTest" of an object turns it on; any other value, a missing key and text that is
// not JSON turn it off; empty text and a document that is not an object leave it.
bool testServerSwitchAfter(const QByteArray& text, bool before);
