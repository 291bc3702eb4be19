/*
 * Maps times between the stream and a clip's source. deriveSpeed reduces the clip to one of three
 * cases, constant speed, linear ramp or model curve, and the two mapping methods branch on the
 * fields it leaves. The sequence and trim points and the callback must therefore be set before it
 * runs.
 */
#include "CVxEngineClip.h"

#include "SVxClipCallback.h"

#include <cmath>

namespace {

// Using floor keeps the rounding direction the same below zero, where a plain cast would truncate:
// 2.5 gives 3 and -2.5 gives -2.
std::int64_t roundHalfUp(double x)
{
    return std::int64_t(std::floor(x + 0.5));
}

} // namespace

CVxVariant CVxEngineClip::attribute(const char* key) const
{
    CVxVariant value;
    if (clipCallback)
        clipCallback->getAttribute(&value, CVxString::fromLatin1(key));
    return value;
}

void CVxEngineClip::deriveSpeed()
{
    // A trim length of 8000000 over a sequence length of 4000000 gives speed 2.
    const std::int64_t length = sequenceOut - sequenceIn;
    const std::int64_t trimLength = trimOut - trimIn;
    hasSpeed = length != trimLength;
    speed = hasSpeed ? double(trimLength) / double(length) : 1.0;
    ramped = 0;
    startSpeed = speed;
    speedSlope = 0.0;
    curveSpeed = 0;
    if (!clipCallback)
        return;
    const CVxVariant curve = attribute("enable-curves-variable-speed");
    if (curve.isValid())
        curveSpeed = curve.toBool();
    // A curve takes precedence, so the ramp attributes are not read.
    if (curveSpeed) {
        // The average speed stands for the curve wherever a single figure is asked for.
        hasSpeed = 1;
        speed = double(trimLength) / double(length);
        return;
    }
    const CVxVariant start = attribute("clip-start-speed");
    const CVxVariant end = attribute("clip-end-speed");
    if (!start.isValid() || !end.isValid())
        return;
    const double a = start.toDouble();
    const double b = end.toDouble();
    // Nearly equal ends count as constant speed and keep the average set above.
    if (std::fabs(a - b) <= 0.001)
        return;
    ramped = 1;
    startSpeed = a;
    speedSlope = (b - a) / double(length);
}

bool CVxEngineClip::isFreezeFrameEnabled() const
{
    if (!clipCallback || mediaKind != 0)
        return false;
    return attribute("enable-video-freeze-frame").toBool();
}

std::int64_t CVxEngineClip::timelineToSourceTime(std::int64_t t) const
{
    if (isFreezeFrameEnabled())
        return attribute("video-freeze-frame-pos").toLongLong();
    // The model applies reversal itself along the curve.
    if (curveSpeed && clipCallback)
        return clipCallback->mapTimelineToFile(t);
    std::int64_t offset = 0;
    // The offset is the integral of the speed. Going from 1 to 3 over 4000000 gives slope
    // 0.0000005, so 2000000 in, the offset is 2000000 + 1000000 = 3000000. Outside the clip the
    // start or end speed continues.
    if (ramped) {
        const double d = double(t - sequenceIn);
        const double length = double(sequenceOut - sequenceIn);
        double x = 0.0;
        if (t < sequenceIn)
            x = d * startSpeed;
        else if (t < sequenceOut)
            x = d * speedSlope * d * 0.5 + d * startSpeed;
        else
            x = length * speedSlope * length * 0.5 + startSpeed * length
                + double(t - sequenceOut) * (startSpeed + length * speedSlope);
        offset = roundHalfUp(x);
    } else if (!hasSpeed) {
        // Exact: no rounding at speed 1.
        return reversed ? sequenceIn + trimOut - t - 1 : trimIn + t - sequenceIn;
    } else {
        offset = roundHalfUp(double(t - sequenceIn) * speed);
    }
    // trimOut is exclusive, so a reversed clip starts at trimOut - 1.
    return reversed ? trimOut - offset - 1 : trimIn + offset;
}

std::int64_t CVxEngineClip::sourceToTimelineTime(std::int64_t s) const
{
    if (isFreezeFrameEnabled() || curveSpeed || ramped)
        return -1;
    if (!hasSpeed)
        return reversed ? sequenceIn + trimOut - s - 1 : sequenceIn + s - trimIn;
    const double offset = reversed ? double(trimOut - 1 - s) : double(s - trimIn);
    return sequenceIn + roundHalfUp(offset / speed);
}
