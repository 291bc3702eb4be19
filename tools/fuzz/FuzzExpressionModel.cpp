// Reads arbitrary bytes as an expression model file; whatever loads is fitted to a face with and
// without the 240-point vertices, and the coefficients are filtered as in video.
#include "CVxExpressionModel.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CVxExpressionShapeModel model;
    if (!model.loadBytes(data, size))
        return 0;
    std::vector<SVxFaceDetection> faces(2);
    for (int i = 0; i < 318; ++i)
        faces[0].meshVertices.push_back(float(i % 7) * 3.0f - 9.0f);
    faces[1] = faces[0];
    faces[1].id = 1;
    faces[1].extraVertices.assign(402, 1.5f);
    model.fitAll(faces, 2);
    CVxExpressionModel filter(true);
    filter.filterCoefficients(faces);
    filter.filterCoefficients(faces);
    return 0;
}
