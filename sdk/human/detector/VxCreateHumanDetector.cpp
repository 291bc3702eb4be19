/*
 * Creates a detector and takes the caller's reference before handing it out.
 */
#include "VxCreateHumanDetector.h"

#include "CVxZVHumanDetector.h"

void VxCreateHumanDetector(IVxHumanDetector** out)
{
    if (!out)
        return;
    auto* detector = new CVxZVHumanDetector;
    detector->AddRef();
    *out = detector;
}
