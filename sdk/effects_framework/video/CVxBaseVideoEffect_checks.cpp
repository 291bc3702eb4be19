// The frame checks that run before an effect's hooks see the frames.
#include "CVxBaseVideoEffect.h"

#include "CVxMessageLogger.h"
#include "IVxVideoFrame.h"

namespace {

// Exact comparison with no tolerance: two frames of 1920 by 1080 with centerX 0 and centerX 1 do
// not match, although their sizes agree.
bool samePosition(const SVxImagePosition& a, const SVxImagePosition& b)
{
    return a.width == b.width && a.height == b.height && a.centerX == b.centerX && a.centerY == b.centerY;
}

// The output's geometry, read once for the comparisons with every input.
struct SOutputShape {
    // Calls through the frame with no null test, so it must be built only after one.
    // CheckRenderFrames also uses this type for each input, so both sides of a comparison are read
    // the same way.
    explicit SOutputShape(IVxVideoFrame* frame)
        : memoryLocation(frame->GetMemoryLocation())
        , displayRotation(frame->GetDisplayRotation())
    {
        frame->GetImagePosition(&position);
        frame->GetPixelAspectRatio(&pixelAspectRatio);
        frame->GetProxyScale(&proxyScale);
    }

    int memoryLocation;
    int displayRotation;
    SVxImagePosition position = {};
    SVxRational pixelAspectRatio = { 1, 1 };
    SVxRational proxyScale = { 1, 1 };
};

} // namespace

// The check for calls that have no output frame yet: IsPassThrough, GetOutputGeometry and
// GetOutputPixelFormat. It looks at the count and at null pointers only; formats and geometry are
// left to its callers or to CheckRenderFrames.
VxResult CVxBaseVideoEffect::CheckInputFrames(IVxVideoFrame* const* inputs, std::uint32_t count) const
{
    if (!m_binding.countInRange(count)) {
        CVxMessageLogger().error("Invalid input frame number!");
        return VxResultInvalidArgument;
    }
    // Comes before the array test, so an effect whose range admits zero inputs can be called with
    // a null array.
    if (count == 0)
        return VxResultSuccess;
    if (!inputs)
        return VxResultNullPointer;
    // From here null entries can reach the caller, which has to test each one before using it.
    if (m_binding.info().flags & VxVideoEffectAllowsNullInputs)
        return VxResultSuccess;
    for (std::uint32_t i = 0; i < count; ++i) {
        if (!inputs[i]) {
            logInputError(i, " is null! video effect=");
            return VxResultInvalidArgument;
        }
    }
    return VxResultSuccess;
}

// Render's gate, run when renderFlags is not negative. The first failure decides the result, in
// the order output, memory, count, inputs, settings, context.
VxResult CVxBaseVideoEffect::CheckRenderFrames(IVxVideoFrame* const* inputs, std::uint32_t count, IVxVideoFrame* output,
    IVxEffectSettings* settings, IVxEffectContext* context)
{
    if (!output)
        return VxResultNullPointer;
    const SOutputShape shape(output);
    // Asked before the count and the array have been checked, so an implementation can be handed a
    // null array, null entries or a count out of range.
    const bool checkMemory = !AcceptsMixedMemoryLocations(inputs, count, output);
    // The expected location comes from the effect's flag, not from the output. A GPU effect given
    // a host output is refused even when all its inputs are host frames too.
    const int expectedMemory = (m_binding.info().flags & VxVideoEffectGpu) ? VxMemoryLocationGpu : VxMemoryLocationHost;
    if (checkMemory && shape.memoryLocation != expectedMemory) {
        CVxMessageLogger().error(
            "The onput frame's memory location is not matching! video effect=%s", name().constData());
        return VxResultInvalidArgument;
    }
    if (!m_binding.countInRange(count)) {
        CVxMessageLogger().error("Invalid input frame number!");
        return VxResultInvalidArgument;
    }
    if (count > 0 && !inputs)
        return VxResultNullPointer;
    const bool checkRotation = !AcceptsRotatedInputs();
    for (std::uint32_t i = 0; i < count; ++i) {
        IVxVideoFrame* input = inputs[i];
        // An allowed null entry skips every comparison below, while the entries after it are still
        // checked.
        if (!input) {
            if (m_binding.info().flags & VxVideoEffectAllowsNullInputs)
                continue;
            logInputError(i, " is null! video effect=");
            return VxResultInvalidArgument;
        }
        // The chain stops at the first mismatch, so one input gives one message. The position is
        // compared only when the match flag is set and the skip flag is clear; with both set, the
        // skip flag wins.
        const char* mismatch = nullptr;
        const SOutputShape inputShape(input);
        if (!pixelFormatSupported(i, input->GetPixelFormat()))
            mismatch = "'s pixel format is not supported! video effect=";
        else if (checkMemory && inputShape.memoryLocation != expectedMemory)
            mismatch = "'s memory location is not matching! video effect=";
        else if ((m_binding.info().flags & VxVideoEffectMatchPosition)
            && !(m_binding.info().flags & VxVideoEffectSkipPositionCheck)
            && !samePosition(inputShape.position, shape.position))
            mismatch = "'s image position is not equal to that of output frame! video effect=";
        else if ((m_binding.info().flags & VxVideoEffectMatchAspectRatio)
            && !VxRationalEquals(inputShape.pixelAspectRatio, shape.pixelAspectRatio))
            mismatch = "'s pixel apsect ratio is not equal to that of output frame! video effect=";
        else if ((m_binding.info().flags & VxVideoEffectMatchProxyScale)
            && !VxRationalEquals(inputShape.proxyScale, shape.proxyScale))
            mismatch = "'s proxy scale is not equal to that of output frame! video effect=";
        else if (checkRotation && inputShape.displayRotation != shape.displayRotation)
            mismatch = "'s display rotation property is not equal to that of output frame! video effect=";
        if (mismatch) {
            logInputError(i, mismatch);
            return VxResultInvalidArgument;
        }
    }
    // Settings and context come after the frames, so a bad frame is reported first. These two give
    // the null pointer result, not the invalid argument one.
    if (settingsMissing(settings)) {
        CVxMessageLogger().error("Effect settings object is missing! video effect=%s", name().constData());
        return VxResultNullPointer;
    }
    if (contextMissing(context)) {
        CVxMessageLogger().error("Effect context object is missing! video effect=%s", name().constData());
        return VxResultNullPointer;
    }
    return VxResultSuccess;
}
