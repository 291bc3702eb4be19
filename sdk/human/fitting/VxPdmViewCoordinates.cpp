#include "VxPdmViewCoordinates.h"

void toViewCoordinates(std::vector<float>& points, std::array<float, 3>& translation, std::array<float, 3>& rotation)
{
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (i % 3 != 0)
            points[i] = -points[i];
    }
    translation[1] = -translation[1];
    translation[2] = -translation[2];
    rotation[1] = -rotation[1];
    rotation[2] = -rotation[2];
}
