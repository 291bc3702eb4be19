// Reads arbitrary text as the boolean and float-list values of description attributes. What must
// hold for any input: the slice forms read as the whole-string forms do, and formatting what was read
// reads back the same values to six significant digits.
#include "VxDescriptionValues.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {

void expectClose(float written, float read)
{
    if (!std::isfinite(written) || std::fabs(written) > 1e37f)
        return;
    if (std::fabs(written - read) > std::fabs(written) * 1e-5f + 1e-37f)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > (1u << 16))
        return 0;
    const CVxString text = CVxString::fromUtf8(reinterpret_cast<const char*>(data), int(size));
    const CVxString framed = CVxString("1,") + text + CVxString(",1");
    const CVxStringRef slice(&framed, 2, text.size());

    if (ParseBooleanString(text) != ParseBooleanString(slice))
        std::abort();
    const CVxVector4D four = ParseFloat4String(text);
    const CVxVector4D fourSlice = ParseFloat4String(slice);
    const CVxVector3D three = ParseFloat3String(slice);
    const CVxPointF two = ParseFloat2String(slice);
    const auto same = [](float a, float b) { return a == b || (std::isnan(a) && std::isnan(b)); };
    if (!same(four.x, fourSlice.x) || !same(four.w, fourSlice.w) || !same(three.z, four.z) || !same(two.y, four.y))
        std::abort();

    const float values[4] = { four.x, four.y, four.z, four.w };
    const CVxVector4D back = ParseFloat4String(FormatFloat4String(values));
    expectClose(values[0], back.x);
    expectClose(values[1], back.y);
    expectClose(values[2], back.z);
    expectClose(values[3], back.w);
    const bool flag = ParseBooleanString(text);
    if (ParseBooleanString(FormatBooleanString(flag)) != flag)
        std::abort();
    return 0;
}
