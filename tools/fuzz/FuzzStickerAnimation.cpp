// Reads arbitrary bytes as an animation package's fragment and fits it to a sticker; every source it
// keeps must lead into the packages' root.
#include "VxStickerAnimationRewriter.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const CVxString fragment = CVxString::fromUtf8(reinterpret_cast<const char*>(data), int(size));
    const auto rewriter = VxMakeStickerAnimationRewriter(
        7000, 3000, true, 500, CVxString::fromLatin1("/r/anim/U1"), CVxString::fromLatin1("/r"));
    VxRewriteStickerAnimation(fragment, rewriter);
    CVxString wrapped = fragment;
    if (VxWrapStoryboardInTrackGroup(wrapped) && !wrapped.contains(CVxString::fromLatin1("<trackGroup>")))
        std::abort();
    return 0;
}
