#pragma once

#include <cstdint>

// Features (CQelContext::IsFeatureSupported ids 0 to 63) that the OpenGL back end answers as
// absent whatever the driver can do, bit n for feature n. Zero unless a test turns features off
// (sdk_gpu_testing's CQelFeatureMask) so that the fallbacks written for devices without them run
// on llvmpipe, which has them all. Read from any thread.
std::uint64_t QelMaskedFeatures();
void QelSetMaskedFeatures(std::uint64_t mask);
bool QelIsFeatureMasked(std::int32_t feature);
