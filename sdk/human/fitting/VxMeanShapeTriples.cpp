/*
 * Regroups the model's mean from separate runs of x, y and z into one triple per point.
 */
#include "VxMeanShapeTriples.h"

std::vector<float> VxMeanShapeTriples(const CVxPointDistributionModel& model)
{
    std::vector<float> triples;
    const int n = model.pointCount();
    if (n == 0)
        return triples;
    // Three rows of n values become n rows of x, y, z.
    const CVxFloatMatrix rows = model.mean().reshape(1, 3).transposed();
    for (int i = 0; i < n; ++i)
        triples.insert(triples.end(), { *rows.at(i, 0), -*rows.at(i, 1), -*rows.at(i, 2) });
    return triples;
}
