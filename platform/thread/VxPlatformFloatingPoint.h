#pragma once

// The SSE unit's flush-to-zero and denormals-are-zero modes. A library built with fast-math turns
// both on for the whole process when it loads, and every thread started later inherits them: a
// subnormal number then reads as zero in every comparison and sum. The SDK clears them at its
// initialisation and at the start of each of its threads; the application's entry does too.

// Clears both modes on the calling thread, keeping the rest of its control register.
void VxPlatformClearFlushToZero();

// Turns both modes on for the calling thread while it lives and then puts the register back as it
// was: for a loop whose decaying feedback would otherwise slow down on subnormal samples.
class CVxPlatformFlushToZeroScope {
public:
    CVxPlatformFlushToZeroScope();
    ~CVxPlatformFlushToZeroScope();
    CVxPlatformFlushToZeroScope(const CVxPlatformFlushToZeroScope&) = delete;
    CVxPlatformFlushToZeroScope& operator=(const CVxPlatformFlushToZeroScope&) = delete;

private:
    unsigned m_saved;
};
