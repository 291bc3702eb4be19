#include "VxPlatformFloatingPoint.h"

#include <xmmintrin.h>

namespace {

constexpr unsigned kFlushToZero = 0x8000;
constexpr unsigned kDenormalsAreZero = 0x0040;

} // namespace

void VxPlatformClearFlushToZero()
{
    _mm_setcsr(_mm_getcsr() & ~(kFlushToZero | kDenormalsAreZero));
}

CVxPlatformFlushToZeroScope::CVxPlatformFlushToZeroScope()
    : m_saved(_mm_getcsr())
{
    _mm_setcsr(m_saved | kFlushToZero | kDenormalsAreZero);
}

CVxPlatformFlushToZeroScope::~CVxPlatformFlushToZeroScope()
{
    _mm_setcsr(m_saved);
}
