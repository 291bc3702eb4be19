#include "CVxExpressionShapeModel.h"

#include <array>
#include <utility>

namespace {

constexpr int kExpressionModes = 7;
constexpr int kExpressionMeshPoints = 106;
constexpr std::size_t kExpressionExtraValues = 402;
constexpr float kExpressionConvergence = 2.0f;

// The expression channel each expression mode writes.
constexpr std::array<int, kExpressionModes> kExpressionModeChannels = { 17, 7, 0, 50, 49, 26, 25 };

// Mesh points whose x and y come from the 240-point model's eye and mouth template points, which
// follow the eyelids and lips more closely: mesh point, extra point.
constexpr std::array<std::pair<int, int>, 12> kExpressionExtraPoints = { { { 53, 14 }, { 54, 19 }, { 56, 7 },
    { 57, 2 }, { 72, 16 }, { 73, 5 }, { 59, 41 }, { 60, 36 }, { 62, 24 }, { 63, 29 }, { 75, 39 }, { 76, 27 } } };

// Columns first to last of m.
CVxFloatMatrix expressionColumns(const CVxFloatMatrix& m, int first, int last)
{
    return m.region({ first, 0, last, m.rows() - 1 }).clone();
}

// The prior of a mode range: the diagonal of the inverse variances.
CVxFloatMatrix expressionPrior(const CVxFloatMatrix& variances, int first, int last)
{
    CVxFloatMatrix inverse;
    VxMatDivideScalar(1.0f, expressionColumns(variances, first, last), inverse);
    return VxMatDiagonal(inverse);
}

// Moves c from base along the modes B with coefficients x until c settles.
void expressionPhase(CVxFloatMatrix& c, CVxFloatMatrix& x, const CVxFloatMatrix& base, const CVxFloatMatrix& b,
    const CVxFloatMatrix& prior, const CVxFloatMatrix& target, int iterations)
{
    const CVxFloatMatrix bt = b.transposed().clone();
    const CVxFloatMatrix normal = VxMatAdd(VxMatMultiply(bt, b), prior);
    for (int i = 0; i < iterations; ++i) {
        const CVxFloatMatrix previous = c;
        CVxFloatMatrix system = normal.clone();
        CVxFloatMatrix delta;
        // A system that is not positive definite still gives its partial step: the shape
        // distance below ends the loop whatever it held.
        system.solve(VxMatMultiply(bt, VxMatSubtract(target, c)), delta, VxMatDecompositionCholesky);
        x.addInPlace(delta);
        c = VxMatAdd(base, VxMatMultiply(b, x));
        if (c.distance(previous) < kExpressionConvergence)
            break;
    }
}

} // namespace

bool CVxExpressionShapeModel::load(int source, const CVxString& path)
{
    m_source = source;
    return source == 0 && readExpressionModelFile(path, m_model);
}

bool CVxExpressionShapeModel::loadBytes(const unsigned char* data, std::size_t size)
{
    m_source = 0;
    return readExpressionModelBytes(data, size, m_model);
}

void CVxExpressionShapeModel::fitAll(std::vector<SVxFaceDetection>& faces, int iterations)
{
    for (SVxFaceDetection& face : faces)
        fitExpression(face, iterations);
}

void CVxExpressionShapeModel::fitExpression(SVxFaceDetection& face, int iterations)
{
    if (m_model.mean.rows() < 3 || m_source != 0 || face.meshVertices.size() != 3 * kExpressionMeshPoints)
        return;
    CVxFloatMatrix params;
    params.zeros(m_model.basis.cols(), 1);
    CVxFloatMatrix target;
    target.create(3 * kExpressionMeshPoints, 1);
    float* planar = target.ptr();
    for (int i = 0; i < kExpressionMeshPoints; ++i) {
        for (int axis = 0; axis < 3; ++axis)
            planar[axis * kExpressionMeshPoints + i] = face.meshVertices[std::size_t(3 * i + axis)];
    }
    if (face.extraVertices.size() == kExpressionExtraValues) {
        for (const auto& [mesh, extra] : kExpressionExtraPoints) {
            planar[mesh] = face.extraVertices[std::size_t(3 * extra)];
            planar[kExpressionMeshPoints + mesh] = face.extraVertices[std::size_t(3 * extra + 1)];
        }
    }
    solveCoefficients(params, target, iterations);
    for (int mode = 0; mode < kExpressionModes; ++mode)
        face.expression[std::size_t(kExpressionModeChannels[std::size_t(mode)])] = params.ptr()[mode];
}

void CVxExpressionShapeModel::solveCoefficients(CVxFloatMatrix& params, const CVxFloatMatrix& target, int iterations)
{
    const int modes = m_model.basis.cols();
    CVxFloatMatrix e = params.region({ 0, 0, 0, kExpressionModes - 1 }).clone();
    CVxFloatMatrix s = params.region({ 0, kExpressionModes, 0, modes - 1 }).clone();
    const CVxFloatMatrix be = expressionColumns(m_model.basis, 0, kExpressionModes - 1);
    const CVxFloatMatrix bs = expressionColumns(m_model.basis, kExpressionModes, modes - 1);

    CVxFloatMatrix c = m_model.mean.clone();
    expressionPhase(c, s, m_model.mean, bs, expressionPrior(m_model.variances, kExpressionModes, modes - 1), target,
        iterations);
    const CVxFloatMatrix shape = c.clone();
    expressionPhase(
        c, e, shape, be, expressionPrior(m_model.variances, 0, kExpressionModes - 1), target, iterations);

    e.copyInto(params, 0, 0);
    s.copyInto(params, 0, kExpressionModes);
}
