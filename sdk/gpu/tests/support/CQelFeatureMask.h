#pragma once

#include <cstdint>
#include <vector>

// Turns features of the real OpenGL back end off while it lives (CQelContext::IsFeatureSupported
// ids 0 to 63), so that what is written for devices without them runs on llvmpipe, which has them
// all. Masks nest: each adds its features to those already off and gives back the mask it found.
// Make it before the code under test asks (effects ask when their renderer starts); a fixture that
// holds one as a member has it for the whole test. Not for tests that run side by side in threads.
class CQelFeatureMask {
public:
    explicit CQelFeatureMask(const std::vector<std::int32_t>& features);
    ~CQelFeatureMask();
    CQelFeatureMask(const CQelFeatureMask&) = delete;
    CQelFeatureMask& operator=(const CQelFeatureMask&) = delete;

private:
    std::uint64_t m_previous;
};
