#include "VxWebReplySlice_p.h"

#include "VxParseContentRange_p.h"

#include <algorithm>

EVxWebReplySlice VxSliceOfWebReply(const CVxByteArray& body, const CVxByteArray* contentRange,
    std::int64_t resourceSize, std::int64_t sliceStart, std::int64_t sliceLength, CVxByteArray* slice)
{
    if (body.isEmpty())
        return EVxWebReplySlice::EmptyBody;
    std::int64_t start = 0;
    std::int64_t length = body.size();
    if (contentRange) {
        SVxContentRange range;
        if (!VxParseContentRange(*contentRange, &range) || (range.total >= 0 && range.total != resourceSize))
            return EVxWebReplySlice::BadContentRange;
        start = range.first;
        length = std::min<std::int64_t>(range.last - range.first + 1, body.size());
    }
    if (start > sliceStart || start + length < sliceStart + sliceLength)
        return EVxWebReplySlice::Short;
    const int offset = int(sliceStart - start);
    *slice = offset == 0 && sliceLength == body.size() ? body : body.mid(offset, int(sliceLength));
    return EVxWebReplySlice::Held;
}
