#pragma once

class IVxHumanDetector;

// A new detector over the detection core with one reference for the caller; nothing when out is
// null.
void VxCreateHumanDetector(IVxHumanDetector** out);
