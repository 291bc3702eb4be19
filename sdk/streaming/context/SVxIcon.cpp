/*
 * Makes a thumbnail record for another time from an existing one's image.
 */
#include "SVxIcon.h"

CVxRefPtr<SVxIcon> SVxIcon::copyAtTime(std::int64_t otherTime) const
{
    return CVxRefPtr<SVxIcon>(new SVxIcon(image, otherTime));
}
