#pragma once

// How long a test waits for what the code under test must bring about: long enough never to run out
// when the code is right, on a busy machine and under ThreadSanitizer too, so that a wait that runs
// out fails its test instead of hanging it.
constexpr int kBoundedWaitMs = 30000;
