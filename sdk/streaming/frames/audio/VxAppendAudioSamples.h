#pragma once

#include "IVxAudioSamples.h"

// Copies the source's actual samples behind the target's and adds their count to the target's.
// False, with both buffers unchanged, for a null buffer, formats, channel counts or rates that
// differ, planes that cannot be had, or a target without room for the sum.
bool VxAppendAudioSamples(IVxAudioSamples* source, IVxAudioSamples* target);
