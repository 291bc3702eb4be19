#pragma once

#include "IVxAudioSamples.h"

// Copies the source's actual samples behind the target's and adds their count to the target's.
// False, with both buffers unchanged, for a null buffer, formats, channel counts or rates that
// differ, planes that cannot be had, or a target without room for the sum.
bool VxAppendAudioSamples(IVxAudioSamples* source, IVxAudioSamples* target);

// The same for count of the source's actual samples from offset on; also false when that range
// does not lie within what the source holds.
bool VxAppendAudioSampleRange(IVxAudioSamples* source, int offset, int count, IVxAudioSamples* target);
