/*
 * Builds point-distribution models as byte strings in memory, leaving disk access to the caller. A
 * template is a flat float vector of x, y, z triples, looked up or computed per type. modelFile
 * regroups such triples by axis and joins three serialised records. Symmetric templates append
 * their left side first and then mirror all of it.
 */
#include "FaceModelFiles.h"

#include "VxFaceTemplate.h"

#include <cmath>
#include <cstring>

namespace FaceModelFiles {

namespace {

constexpr double kPi = 3.14159265358979323846;
// Indexed by model type, so the order must match the cases in builtinTemplate and the range check
// in builtinFileName.
const char* const kTemplateNames[]
    = { "main", "106", "cheek", "240_eye", "240_eyebrow", "240_mouth", "quad", "eyeball_center", "eyeball_contour" };

void appendInt(std::string& out, std::int32_t value)
{
    // Shifting an unsigned copy puts the low byte first on any host: 5 becomes 05 00 00 00.
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof(bits));
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(char((bits >> shift) & 0xff));
}

void appendFloat(std::string& out, float value)
{
    // Keeps the bit pattern instead of converting the number: 1.0f goes out as 00 00 80 3f.
    std::int32_t bits;
    std::memcpy(&bits, &value, sizeof(bits));
    appendInt(out, bits);
}

void addPoint(std::vector<float>& points, double x, double y, double z)
{
    points.insert(points.end(), { float(x), float(y), float(z) });
}

// The right half of a symmetric template: the left points, mirrored in the same order.
void addMirrored(std::vector<float>& points, std::size_t firstValue, std::size_t valueCount)
{
    // Both arguments count floats, not points, and must be multiples of 3. valueCount is passed by
    // value, so the end stays fixed while the vector grows.
    for (std::size_t i = firstValue; i < firstValue + valueCount; i += 3)
        addPoint(points, -points[i], points[i + 1], points[i + 2]);
}

std::vector<float> templatePoints(std::initializer_list<int> indices)
{
    std::vector<float> points;
    for (int index : indices) {
        const auto vertex = VxFaceTemplateVertex(index);
        addPoint(points, vertex[0], vertex[1], vertex[2]);
    }
    return points;
}

// 22 points around each eye, starting at the outer corner and going over the upper lid.
std::vector<float> eyeTemplate()
{
    std::vector<float> points;
    for (int k = 0; k < 22; ++k) {
        // Dividing by 22 stops one step short of the start, so no point repeats. k = 0 gives x =
        // -46, the outer corner, and k = 11 gives x = -18, the inner one. Subtracting the sine
        // makes y smaller, which is upwards here.
        const double angle = 2 * kPi * k / 22;
        addPoint(points, -32 - 14 * std::cos(angle), -15 - 5.5 * std::sin(angle), 15 - 2 * std::sin(angle));
    }
    addMirrored(points, 0, points.size());
    return points;
}

std::vector<float> eyebrowTemplate()
{
    std::vector<float> points;
    for (int k = 0; k < 13; ++k) {
        // Twelve steps for 13 points reach both ends: x runs from -62 to -10, with the arch
        // highest at k = 6, where y = -44.
        const double t = k / 12.0;
        addPoint(points, -62 + 52 * t, -38 - 6 * std::sin(kPi * t), 22 - 8 * t);
    }
    addMirrored(points, 0, points.size());
    return points;
}

// Four lip lines from left to right: upper outer and upper inner with their corners, lower inner
// and lower outer without.
std::vector<float> mouthTemplate()
{
    std::vector<float> points;
    const auto addLine = [&points](int count, bool corners, double halfWidth, double rise) {
        // With corners, 17 points span 16 steps; without, 15 points take the inner positions of
        // the same 16 steps. Upper and lower points thus share their x values, and no corner is
        // written twice.
        const int steps = corners ? count - 1 : count + 1;
        for (int k = 0; k < count; ++k) {
            const double t = double(corners ? k : k + 1) / steps;
            const double x = -halfWidth + 2 * halfWidth * t;
            addPoint(points, x, 52 + rise * std::sin(kPi * t), 2 + 8 * std::fabs(x) / halfWidth);
        }
    };
    addLine(17, true, 26, -8);
    addLine(17, true, 20, -2);
    addLine(15, false, 20, 2);
    addLine(15, false, 26, 12);
    return points;
}

std::vector<float> eyeballContourTemplate()
{
    std::vector<float> points;
    for (int k = 0; k < 19; ++k) {
        // A circle of radius 0.03 around the left centre given for type 7 in builtinTemplate; the
        // two must stay in step.
        const double angle = 2 * kPi * k / 19;
        addPoint(points, -0.27 - 0.03 * std::cos(angle), -0.03 * std::sin(angle), -0.529);
    }
    addMirrored(points, 0, points.size());
    return points;
}

} // namespace

std::string record(const SRecord& r)
{
    // The header is written as given, without comparing rows × cols to the number of values, so
    // deliberately broken records are possible.
    std::string out;
    appendInt(out, r.rows);
    appendInt(out, r.cols);
    appendInt(out, r.type);
    for (float value : r.values)
        appendFloat(out, value);
    return out;
}

std::string emptyRecord()
{
    // Still takes 12 header bytes, which keeps the file at three records.
    return record({ 0, 0, 5, {} });
}

std::string modelFile(
    const std::vector<float>& pointTriples, const std::vector<float>& planarBasis, const std::vector<float>& variances)
{
    const std::size_t n = pointTriples.size() / 3;
    std::vector<float> planar(n * 3);
    // Groups all x, then all y, then all z: (1, 2, 3), (4, 5, 6) becomes 1, 4, 2, 5, 3, 6.
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t axis = 0; axis < 3; ++axis)
            planar[axis * n + i] = pointTriples[i * 3 + axis];
    }
    std::string out = record({ std::int32_t(n * 3), 1, 5, planar });
    // The variances alone decide whether there are modes; a basis passed without them is not
    // written.
    if (variances.empty())
        return out + emptyRecord() + emptyRecord();
    const auto modes = std::int32_t(variances.size());
    return out + record({ std::int32_t(n * 3), modes, 5, planarBasis }) + record({ 1, modes, 5, variances });
}

std::vector<float> builtinTemplate(int type)
{
    switch (type) {
    case 0:
        return templatePoints({ 74, 77, 46 });
    case 1:
        return std::vector<float>(VxFaceTemplate106.begin(), VxFaceTemplate106.end());
    case 2: {
        std::vector<float> points;
        addPoint(points, -55, 20, 35);
        addPoint(points, -48, 38, 28);
        addPoint(points, -38, 52, 22);
        addMirrored(points, 0, points.size());
        return points;
    }
    case 3:
        return eyeTemplate();
    case 4:
        return eyebrowTemplate();
    case 5:
        return mouthTemplate();
    case 6:
        return { -70, -70, 0, 70, -70, 0, 70, 70, 0, -70, 70, 0 };
    case 7:
        return { -0.27f, 0, -0.529f, 0.27f, 0, -0.529f };
    case 8:
        return eyeballContourTemplate();
    default:
        return {};
    }
}

std::string builtinFileName(int type)
{
    // Keeps the table index in range; type 3 gives "pdm_240_eye_default.model".
    if (type < 0 || type > 8)
        return {};
    return std::string("pdm_") + kTemplateNames[type] + "_default.model";
}

} // namespace FaceModelFiles
