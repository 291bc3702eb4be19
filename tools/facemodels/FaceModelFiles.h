#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Writes point-distribution model files: three matrix records (rows, cols, element type as
// little-endian int32, then the values) for the mean, the basis and the variances. The build writes
// the nine built-in templates with it; tests and benchmarks write their own models, broken ones
// included.
namespace FaceModelFiles {

struct SRecord {
    std::int32_t rows = 0;
    std::int32_t cols = 0;
    std::int32_t type = 5; // 32-bit float
    std::vector<float> values; // row by row
};

std::string record(const SRecord& record);
// A 0 x 0 placeholder.
std::string emptyRecord();
// mean: N points given as x, y, z triples, written planar (3N x 1); basis 3N x K (planar rows, K
// columns) and variances 1 x K, or placeholders when K is 0.
std::string modelFile(const std::vector<float>& pointTriples, const std::vector<float>& planarBasis = {},
    const std::vector<float>& variances = {});

// The built-in templates by model type 0 to 8, as x, y, z triples; empty for any other type.
std::vector<float> builtinTemplate(int type);
// "pdm_<name>_default.model" of a type.
std::string builtinFileName(int type);

} // namespace FaceModelFiles
