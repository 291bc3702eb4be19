// Reads arbitrary text as a character timing list at a few times, ordinary and extreme. What must
// hold for any input: no crash and no undefined arithmetic, and a finite time gives a finite
// fraction.
#include "VxCharTimingList.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > (1u << 16))
        return 0;
    const CVxString text = CVxString::fromUtf8(reinterpret_cast<const char*>(data), int(size));
    for (const double time : { 0.0, 250.0, 1000.0, -40.0, 1e12, -1e12, std::numeric_limits<double>::max() }) {
        int unit = 0;
        double fraction = 0;
        if (ParseCharTimingList(time, text, unit, fraction) && std::fabs(time) < 1e13 && !std::isfinite(fraction))
            std::abort();
    }
    return 0;
}
