#pragma once

// How patient an object-store client is. Both limits count time without progress, so that a large
// file is never cut off by a total limit.
struct STNObjectStoreSettings {
    // From the start of a connection until it is encrypted.
    int connectTimeoutMs = 15000;
    // Between two steps of a request once connected: bytes sent or bytes of the answer read.
    int requestTimeoutMs = 15000;
};
