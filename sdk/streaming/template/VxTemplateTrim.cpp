/*
 * Fits a clip's trim window to the file and stream that play it, settling a zero out point first,
 * then the in point, then the stream's end.
 */
#include "VxTemplateTrim.h"

#include <algorithm>

SVxTemplateTrim VxFitTemplateTrim(const SVxTemplateTrim& trim, std::int64_t length, std::int64_t fileDuration,
    std::int64_t streamDuration, bool isStill)
{
    SVxTemplateTrim fitted = trim;
    if (isStill) {
        if (fitted.trimOut == 0)
            fitted.trimOut = length;
        return fitted;
    }
    if (fitted.trimOut == 0)
        fitted.trimOut = fileDuration;
    if (fitted.trimOut > fitted.trimIn)
        fitted.trimIn = std::max<std::int64_t>(fitted.trimIn, 0);
    else
        fitted.trimIn = std::max<std::int64_t>(fitted.trimOut - length, 0);
    // With a stream of 8, a window 4 to 10 moves back to 2 to 8.
    if (streamDuration < fitted.trimOut) {
        const std::int64_t earlierIn = fitted.trimIn - (fitted.trimOut - streamDuration);
        if (earlierIn >= 0) {
            fitted.trimIn = earlierIn;
            fitted.trimOut = streamDuration;
        } else {
            fitted.trimOut -= fitted.trimIn;
            fitted.trimIn = 0;
        }
    }
    return fitted;
}
