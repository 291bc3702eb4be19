#pragma once

// Run by the start-up code: its thread gets thread data first and so becomes the SDK's main thread,
// and the storage slots find every thread's values from then on. Released again at exit, which
// destroys the main thread object.
void VxRegisterMainThread();
void VxReleaseMainThread();
