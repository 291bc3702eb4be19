#pragma once

// The processor count by which host effects slice their work: set before main from the system's
// count, and by tests that take one road or the other. Read by rendering threads afterwards.
int VxEffectProcessorCount();
void VxSetEffectProcessorCount(int count);
