#pragma once

// Whether the network services talk to the test servers instead of the production ones. Decided
// once at start-up, from "config.json", before any window or other thread exists; read-only after.
bool isTestServer();
void setTestServer(bool on);
