#include "SVxRational.h"

#include <cstdlib>

namespace {

std::uint32_t magnitude(int v)
{
    return v < 0 ? 0u - std::uint32_t(v) : std::uint32_t(v);
}

SVxRational reduced(const SVxRational& r)
{
    const std::int64_t divisor = VxGcd(r.num, r.den);
    if (divisor <= 1)
        return r;
    return { int(r.num / divisor), int(r.den / divisor) };
}

} // namespace

std::int64_t VxGcd(int a, int b)
{
    // On magnitudes, so that INT_MIN % -1 cannot trap; the result is the same.
    std::uint32_t x = magnitude(a);
    std::uint32_t y = magnitude(b);
    while (y != 0) {
        const std::uint32_t remainder = x % y;
        x = y;
        y = remainder;
    }
    return x;
}

void VxReduceRational(SVxRational* rational)
{
    if (rational)
        *rational = reduced(*rational);
}

bool VxRationalEquals(const SVxRational& a, const SVxRational& b)
{
    if (a.den == 0 || b.den == 0)
        return false;
    if (a.num == b.num && a.den == b.den)
        return true;
    if (a.num == 0 && b.num == 0)
        return true;
    const SVxRational x = reduced(a);
    const SVxRational y = reduced(b);
    return x.num == y.num && x.den == y.den;
}
