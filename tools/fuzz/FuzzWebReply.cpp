// Reads arbitrary bytes as a web server's reply to a region reader's request for one slice: the
// resource's size and the slice asked for, whether the reply has a "Content-Range" value and what
// it says, and the body. No crash, and a slice taken is exactly the one asked for, copied from the
// place in the body that the reply's claim gives.
#include "VxParseContentRange_p.h"
#include "VxWebReplySlice_p.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

constexpr std::int64_t kSliceSize = 1024; // small, so that slices fit in what the fuzzer makes

std::int64_t readNumber(const std::uint8_t*& data, std::size_t& size, std::size_t bytes)
{
    std::int64_t value = 0;
    for (std::size_t i = 0; i < bytes && size > 0; ++i, ++data, --size)
        value = value << 8 | *data;
    return value;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Size of the resource, index of the slice, then a line that is the "Content-Range" value
    // unless it is exactly "-", then the body.
    const std::int64_t resourceSize = 1 + readNumber(data, size, 3);
    const std::int64_t sliceCount = (resourceSize + kSliceSize - 1) / kSliceSize;
    const std::int64_t index = readNumber(data, size, 1) % sliceCount;
    const std::uint8_t* const lineEnd = static_cast<const std::uint8_t*>(std::memchr(data, '\n', size));
    const std::size_t lineLength = lineEnd ? std::size_t(lineEnd - data) : size;
    const CVxByteArray line(reinterpret_cast<const char*>(data), int(lineLength));
    const std::size_t bodyStart = std::min(size, lineLength + 1);
    const CVxByteArray body(reinterpret_cast<const char*>(data + bodyStart), int(size - bodyStart));
    const bool hasRange = line != "-";

    const std::int64_t sliceStart = index * kSliceSize;
    const std::int64_t sliceLength = std::min(kSliceSize, resourceSize - sliceStart);
    CVxByteArray slice;
    if (VxSliceOfWebReply(body, hasRange ? &line : nullptr, resourceSize, sliceStart, sliceLength, &slice)
        != EVxWebReplySlice::Held)
        return 0;
    SVxContentRange range;
    if (hasRange && !VxParseContentRange(line, &range))
        std::abort();
    const std::int64_t bodyOffset = sliceStart - (hasRange ? range.first : 0);
    if (slice.size() != sliceLength || bodyOffset < 0 || bodyOffset + sliceLength > body.size()
        || std::memcmp(slice.constData(), body.constData() + bodyOffset, std::size_t(sliceLength)) != 0)
        std::abort();
    return 0;
}
