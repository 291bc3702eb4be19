#include "VxPdmViewCoordinates.h"

void toViewCoordinates(std::vector<float>& points, std::array<float, 3>& translation, std::array<float, 3>& rotation)
{
    // A triple at a time, where a remainder for every value cost more than the negations.
    for (std::size_t i = 1; i < points.size(); i += 3) {
        points[i] = -points[i];
        if (i + 1 < points.size())
            points[i + 1] = -points[i + 1];
    }
    translation[1] = -translation[1];
    translation[2] = -translation[2];
    rotation[1] = -rotation[1];
    rotation[2] = -rotation[2];
}
