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
constexpr std::array<std::pair<int, int>, 12> kExpressionExtraPoints = { { { 53, 14 }, { 54, 19 }, { 56, 7 }, { 57, 2 },
    { 72, 16 }, { 73, 5 }, { 59, 41 }, { 60, 36 }, { 62, 24 }, { 63, 29 }, { 75, 39 }, { 76, 27 } } };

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

// The buffers one phase step writes, kept over the steps of both phases.
struct SExpressionStepBuffers {
    CVxFloatMatrix previous;
    CVxFloatMatrix residual;
    CVxFloatMatrix rhs;
    CVxFloatMatrix delta;
    CVxFloatMatrix move;
};

// Moves c from base along the modes B with coefficients x until c settles. Shapes, the target
// and x are rows: r * B and x * Bt take the matrix product's vectorised path, which a column vector
// would not.
// The normal matrix is the same at every step, so its factor is made once with the model.
void expressionPhase(CVxFloatMatrix& c, CVxFloatMatrix& x, const CVxFloatMatrix& base, const CVxFloatMatrix& b,
    const CVxFloatMatrix& bt, const CVxFloatMatrix& normal, const CVxFloatMatrix& normalFactor,
    const CVxFloatMatrix& target, int iterations, SExpressionStepBuffers& buffers)
{
    for (int i = 0; i < iterations; ++i) {
        // c's storage becomes the previous shape's, and the next shape goes into the other buffer.
        std::swap(buffers.previous, c);
        VxMatSubtractInto(target, buffers.previous, buffers.residual);
        VxMatMultiplyInto(buffers.residual, b, buffers.rhs);
        const CVxFloatMatrix rhs = buffers.rhs.reshape(1, b.cols());
        if (!normalFactor.isEmpty()) {
            normalFactor.solveCholeskyFactored(rhs, buffers.delta);
        } else {
            // A system that is not positive definite still gives its partial step: the shape
            // distance below ends the loop whatever it held.
            CVxFloatMatrix system = normal.clone();
            system.solve(rhs, buffers.delta, VxMatDecompositionCholesky);
        }
        x.addInPlace(buffers.delta);
        VxMatMultiplyInto(x, bt, buffers.move);
        VxMatAddInto(base, buffers.move, c);
        if (c.distance(buffers.previous) < kExpressionConvergence)
            break;
    }
}

} // namespace

bool CVxExpressionShapeModel::load(int source, const CVxString& path)
{
    m_source = source;
    if (source != 0 || !readExpressionModelFile(path, m_model))
        return false;
    preparePhases();
    return true;
}

bool CVxExpressionShapeModel::loadBytes(const unsigned char* data, std::size_t size)
{
    m_source = 0;
    if (!readExpressionModelBytes(data, size, m_model))
        return false;
    preparePhases();
    return true;
}

CVxExpressionShapeModel::SPhase CVxExpressionShapeModel::phaseOf(
    const SVxExpressionModelMatrices& model, int first, int last)
{
    SPhase phase;
    phase.basis = expressionColumns(model.basis, first, last);
    phase.transposed = phase.basis.transposed().clone();
    phase.normal
        = VxMatAdd(VxMatMultiply(phase.transposed, phase.basis), expressionPrior(model.variances, first, last));
    phase.normal.choleskyFactor(phase.normalFactor);
    return phase;
}

void CVxExpressionShapeModel::preparePhases()
{
    m_expressionPhase = phaseOf(m_model, 0, kExpressionModes - 1);
    m_shapePhase = phaseOf(m_model, kExpressionModes, m_model.basis.cols() - 1);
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
    CVxFloatMatrix e = params.region({ 0, 0, 0, kExpressionModes - 1 }).clone().reshape(1, 1);
    CVxFloatMatrix s = params.region({ 0, kExpressionModes, 0, modes - 1 }).clone().reshape(1, 1);
    const CVxFloatMatrix meanRow = m_model.mean.reshape(1, 1);
    const CVxFloatMatrix targetRow = target.reshape(1, 1);
    CVxFloatMatrix c = meanRow.clone();
    SExpressionStepBuffers buffers;
    expressionPhase(c, s, meanRow, m_shapePhase.basis, m_shapePhase.transposed, m_shapePhase.normal,
        m_shapePhase.normalFactor, targetRow, iterations, buffers);
    const CVxFloatMatrix shape = c.clone();
    expressionPhase(c, e, shape, m_expressionPhase.basis, m_expressionPhase.transposed, m_expressionPhase.normal,
        m_expressionPhase.normalFactor, targetRow, iterations, buffers);

    e.reshape(1, kExpressionModes).copyInto(params, 0, 0);
    s.reshape(1, modes - kExpressionModes).copyInto(params, 0, kExpressionModes);
}
