// Reads arbitrary bytes as the comma-separated number lists of the lens effects (camera matrices and
// distortion coefficients): the list holds at most one number per part, and reading it twice gives
// the same numbers.
#include "VxLensNumberList_p.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > 1 << 16)
        return 0;
    const CVxString text = CVxString::fromUtf8(reinterpret_cast<const char*>(data), int(size));
    const std::vector<float> numbers = VxLensNumberList(text);
    const auto commas = std::count(text.constData(), text.constData() + text.size(), CVxChar(','));
    if (numbers.size() > std::size_t(commas) + 1)
        std::abort();
    const std::vector<float> again = VxLensNumberList(text);
    if (again.size() != numbers.size()
        || (!numbers.empty() && std::memcmp(again.data(), numbers.data(), numbers.size() * sizeof(float)) != 0))
        std::abort();
    return 0;
}
