#pragma once

// Destroys the calling thread's thread-local storage values, last slot first, and leaves them
// empty, when the thread has SDK thread data; a thread without any is not adopted for it. SDK
// shut-down calls it so that nothing it stored outlives the context on the GUI thread.
void VxResetCallingThreadStorage();
