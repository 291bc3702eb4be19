#include "CVxMonoOrStereoAudioEffect_p.h"

void CVxMonoOrStereoAudioEffect::GetSupportedChannelCounts(std::vector<std::int32_t>* out)
{
    *out = { 1, 2 };
}
