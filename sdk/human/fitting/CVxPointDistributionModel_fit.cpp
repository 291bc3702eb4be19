/*
 * Fits the point distribution model to one face's 2D landmarks and returns the 3D points and the
 * pose. fitFace has initPose estimate a pose from the landmarks' extents, refines it with the
 * shape held, checks its depth, and then lets the shape modes move too. The caller's
 * SVxPdmFaceState carries pose and shape parameters from one frame to the next, so a tracked face
 * starts where it ended. initPose has to run before refine, which only improves the pose it is
 * given. Columns are planar here: all x, then all y, then all z.
 */
#include "CVxPointDistributionModel.h"

#include "VxPdmRotation.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <xmmintrin.h>

namespace {

constexpr int kFitVideoIterations = 2;
constexpr int kFitImageIterations = 10;
constexpr float kFitConvergedPixels = 2.0f;
constexpr float kFitPoseSmoothing = 0.99f;
constexpr int kFace106Type = 1;
constexpr float kContourTurnScale = 0.6f;
constexpr float kContourWeightFloor = 0.2f;

// The planar column x0 .. x(N-1), y0 .. y(N-1) of interleaved x, y pairs.
CVxFloatMatrix planarFromInterleaved(const std::vector<float>& pairs)
{
    const int points = int(pairs.size()) / 2;
    CVxFloatMatrix planar;
    planar.create(2 * points, 1, 1);
    float* values = planar.ptr();
    for (int i = 0; i < points && values; ++i) {
        values[i] = pairs[std::size_t(2 * i)];
        values[points + i] = pairs[std::size_t(2 * i + 1)];
    }
    return planar;
}

struct SValueRange {
    float min, max;
};

// Four lanes at a time, where std::minmax_element branched on every value and mispredicted on
// landmarks that go up and down; the same extremes for finite values.
SValueRange valueRange(const float* values, int count)
{
    // Fewer than four values cannot fill a register. At least one is needed, as the results are
    // dereferenced.
    if (count < 4) {
        const auto [low, high] = std::minmax_element(values, values + count);
        return { *low, *high };
    }
    __m128 low = _mm_loadu_ps(values);
    __m128 high = low;
    int i = 4;
    for (; i + 4 <= count; i += 4) {
        const __m128 next = _mm_loadu_ps(values + i);
        // Both instructions return their second operand when either one is NaN, so a NaN read here
        // leaves the running extreme as it was.
        low = _mm_min_ps(next, low);
        high = _mm_max_ps(next, high);
    }
    // The last four overlap what was read, which changes no extreme.
    if (i < count) {
        // With 106 values the loop stops at i = 104, and this load covers 102 to 105.
        const __m128 last = _mm_loadu_ps(values + count - 4);
        low = _mm_min_ps(last, low);
        high = _mm_max_ps(last, high);
    }
    float lows[4], highs[4];
    _mm_storeu_ps(lows, low);
    _mm_storeu_ps(highs, high);
    return { *std::min_element(lows, lows + 4), *std::max_element(highs, highs + 4) };
}

// Limits a contour side's gain to the range 0.2 to 1, so that its points never lose all their
// pull.
float contourGain(float turn)
{
    const float gain = std::min(1.0f, turn);
    return gain <= kContourWeightFloor ? kContourWeightFloor : gain;
}

void scaleWeights(CVxFloatMatrix& weights, int first, int last, float gain)
{
    for (int i = first; i <= last && i < weights.cols(); ++i)
        weights.ptr()[i] *= gain;
}

// Translation comes first, then rotation; setPoseValues relies on the same order.
std::array<float, 6> poseValues(const SVxPdmFaceState& state)
{
    return { state.translation[0], state.translation[1], state.translation[2], state.rotation[0], state.rotation[1],
        state.rotation[2] };
}

void setPoseValues(SVxPdmFaceState& state, const std::array<float, 6>& values)
{
    state.translation = { values[0], values[1], values[2] };
    state.rotation = { values[3], values[4], values[5] };
}

// Holds a nearly still pose: below the threshold only a hundredth of the change gets through, so x
// going from 10 to 11 becomes about 10.01. The distance is taken over translation and rotation
// together.
void smoothPose(SVxPdmFaceState& state, const std::array<float, 6>& saved, float threshold)
{
    const std::array<float, 6> current = poseValues(state);
    float squared = 0;
    for (std::size_t i = 0; i < current.size(); ++i)
        squared += (saved[i] - current[i]) * (saved[i] - current[i]);
    // Written as a negation so that a NaN distance also leaves the pose unsmoothed, as a threshold
    // of 0 does.
    if (!(std::sqrt(squared) < threshold))
        return;
    // The current pose's weight is the single-precision difference, not exactly 0.01.
    const float currentWeight = 1.0f - kFitPoseSmoothing;
    std::array<float, 6> blended;
    for (std::size_t i = 0; i < current.size(); ++i)
        blended[i] = kFitPoseSmoothing * saved[i] + currentWeight * current[i];
    setPoseValues(state, blended);
}

} // namespace

// Stores the mean shape's width and height, which initPose divides by to get the depth.
void CVxPointDistributionModel::cacheExtents()
{
    const int n = pointCount();
    if (m_extentsCached || n == 0)
        return;
    const float* mean = m_mean.ptr();
    const SValueRange x = valueRange(mean, n);
    const SValueRange y = valueRange(mean + n, n);
    m_extents[2] = std::fabs(x.max - x.min);
    m_extents[3] = std::fabs(y.max - y.min);
    m_extentsCached = true;
}

void CVxPointDistributionModel::fitFace(std::vector<float>& points, std::array<float, 3>& translation,
    std::array<float, 3>& rotation, SVxPdmFaceState& state, const std::vector<float>& landmarks,
    const std::vector<float>& weights, const std::array<float, 3>& initialRotation,
    const std::array<unsigned, 2>& imageSize, const SVxPdmFitOptions& options)
{
    const int n = pointCount();
    // Input of the wrong size leaves the outputs and the state untouched.
    if (m_mean.rows() < 3 || int(landmarks.size()) != 2 * n || int(weights.size()) != n)
        return;
    const CVxFloatMatrix target = planarFromInterleaved(landmarks);
    CVxFloatMatrix weightRow;
    weightRow.createFrom(1, n, 1, weights.data());
    const SVxPinholeCamera camera = cameraFromFov(imageSize, options.verticalFov);

    float gainLeft = 1;
    float gainRight = 1;
    if (m_type == kFace106Type) {
        // A turn of 0.3 gives 0.5 on the left and 1 on the right. The smaller gain also decides
        // how much shape the next frame inherits: here 1 - 0.5, so half, and nothing for a frontal
        // face.
        gainLeft = contourGain(1 - initialRotation[1] / kContourTurnScale);
        gainRight = contourGain(1 + initialRotation[1] / kContourTurnScale);
        scaleWeights(weightRow, 0, 13, gainLeft);
        scaleWeights(weightRow, 19, 32, gainRight);
    }

    initPose(target, initialRotation, camera, state, false);
    // For a tracked face this is the last frame's pose, and for a new one the fresh estimate;
    // smoothing pulls towards it.
    const std::array<float, 6> saved = poseValues(state);
    const int iterations = options.video ? kFitVideoIterations : kFitImageIterations;
    refine(state, target, weightRow, true, iterations, camera);
    const float depth = state.translation[2];
    // The forced call checks the refined depth and usually changes nothing. If it does reset the
    // pose, the depth moves, and the test below then repeats the rigid pass.
    initPose(target, initialRotation, camera, state, true);
    if (std::fabs(state.translation[2] - depth) > 1e-5f)
        refine(state, target, weightRow, true, iterations, camera);
    if (options.smoothPose)
        smoothPose(state, saved, options.smoothThreshold);
    // Runs after smoothing, so the shape is fitted from the held pose; these steps still move the
    // pose as well.
    if (!options.rigidOnly && modeCount() > 0)
        refine(state, target, weightRow, false, iterations, camera);

    rotation = state.rotation;
    translation = state.translation;
    // Planar x, y and z rows become x, y, z triples.
    const CVxFloatMatrix shape = shape3D(state.params);
    const float* planar = shape.ptr();
    // The points are appended, so whatever the vector already held stays in front.
    const std::size_t first = points.size();
    points.resize(first + std::size_t(3 * n));
    for (int i = 0; i < n && planar; ++i) {
        for (int axis = 0; axis < 3; ++axis)
            points[first + std::size_t(3 * i + axis)] = planar[axis * n + i];
    }

    // Damps only what the next frame starts from; this frame's outputs are written.
    if (m_type == kFace106Type && !state.params.isEmpty())
        state.params = VxMatScale(1 - std::min(gainLeft, gainRight), state.params);
}

void CVxPointDistributionModel::initPose(const CVxFloatMatrix& landmarks, const std::array<float, 3>& initialRotation,
    const SVxPinholeCamera& camera, SVxPdmFaceState& state, bool force)
{
    // An unforced call keeps the pose of a face that is already tracked.
    if (!force && state.initialized)
        return;
    const int n = pointCount();
    const float* values = landmarks.ptr();
    const SValueRange x = valueRange(values, n);
    const SValueRange y = valueRange(values + n, n);
    cacheExtents();
    // A pinhole camera shows a size s at depth z as fx * s / z pixels. Landmarks 5 times the mean
    // shape's extents with fx 1000 therefore give z = 200.
    const float z
        = camera.fx / (0.5f * (std::fabs(y.max - y.min) / m_extents[3] + std::fabs(x.max - x.min) / m_extents[2]));
    // Accepts a refined depth within a factor of five of the estimate: against 200, a depth of 300
    // gives 1.5 and stays, while 1100 gives 5.5 and is replaced.
    if (force) {
        const float ratio = std::fabs(state.translation[2] / z);
        if (ratio > 0.2f && ratio < 5.0f)
            return;
    }
    state.rotation = initialRotation;
    state.translation[2] = z;
    // Projects the centre of the landmarks' bounding box back to depth z: 100 pixels right of cx,
    // with fx 1000 and z 200, is 20 units.
    state.translation[0] = ((x.min + x.max) * 0.5f - camera.cx) * (1 / camera.fx) * z;
    state.translation[1] = ((y.min + y.max) * 0.5f - camera.cy) * (1 / camera.fy) * z;
    // A reset drops the earlier shape too and starts again from the mean.
    if (modeCount() > 0)
        state.params.zeros(modeCount(), 1, 1);
    state.initialized = true;
}

// Gauss-Newton steps on the six pose values and, unless rigid, the shape parameters. It works on
// copies and writes the state once at the end.
void CVxPointDistributionModel::refine(SVxPdmFaceState& state, const CVxFloatMatrix& landmarks,
    const CVxFloatMatrix& weights, bool rigid, int iterations, const SVxPinholeCamera& camera) const
{
    const int n = pointCount();
    const int modes = rigid ? 0 : modeCount();
    SVxPdmFaceState pose;
    pose.rotation = state.rotation;
    pose.translation = state.translation;
    CVxFloatMatrix params = state.params.clone();

    CVxFloatMatrix prior;
    CVxFloatMatrix regularisation;
    if (modes > 0) {
        // Read through the pointer: a handle of the model's variances would count its storage from
        // every fitting thread at once.
        prior.create(modes, 1, 1);
        // The inverse variance holds rarely used modes closer to zero: a variance of 4 gives 0.25,
        // one of 0.5 gives 2.
        for (int mode = 0; mode < modes; ++mode)
            *prior.at(mode, 0) = 1.0f / m_eigenvalues.ptr()[mode];
        CVxFloatMatrix padded;
        // The six leading zeros leave rotation and translation free of the prior.
        padded.zeros(6 + modes, 1, 1);
        prior.copyInto(padded, 0, 6);
        regularisation = VxMatDiagonal(padded);
    } else {
        regularisation.zeros(6, 6, 1);
    }

    // Every step writes into these, so that only the first step allocates; projected and previous
    // trade storage rather than share it.
    CVxFloatMatrix projected, previous;
    CVxFloatMatrix j, jt, residual, gradient, hessian, delta;
    // Only the non-rigid steps change the shape.
    CVxFloatMatrix shape = shape3D(params);
    for (int k = 0; k < iterations; ++k) {
        projectShape(shape, pose, camera, projected);
        // Needs an earlier projection, so the first step is always tried. With 2 iterations, the
        // second is dropped when the first barely moved the points.
        if (k > 0 && projected.distance(previous) < kFitConvergedPixels)
            break;
        // From here on previous holds this step's projection, which is why the residual is taken
        // from it.
        std::swap(previous, projected);
        // The rigid Hessian is read from Jt's rows alone, so J is not written.
        fillJacobian(shape, pose, camera, modes, modes > 0 ? &j : nullptr, jt);
        VxMatSubtractInto(landmarks, previous, residual);
        // A point's x and y share one weight; at 0.2 it pulls with a fifth of its residual.
        for (int i = 0; i < n; ++i) {
            residual.ptr()[i] *= weights.ptr()[i];
            residual.ptr()[n + i] *= weights.ptr()[i];
        }
        VxMatMultiplyInto(jt, residual, gradient);
        // The prior's own gradient pulls each parameter to zero: a value of 2 with prior 0.25
        // takes off 0.5.
        for (int mode = 0; mode < modes; ++mode)
            gradient.ptr()[6 + mode] -= prior.ptr()[mode] * params.ptr()[mode];
        if (modes > 0)
            VxMatMultiplyInto(jt, j, hessian);
        else
            VxMatGramInto(jt, hessian);
        hessian.addInPlace(regularisation);
        // Left open by the method: a step the Hessian cannot give is skipped.
        if (!hessian.solve(gradient, delta, VxMatDecompositionCholesky))
            continue;
        // When the step was skipped instead, nothing has moved, so the next projection equals
        // previous and the loop ends.
        updateParameters(delta, params, pose);
        if (modes > 0)
            shape = shape3D(params);
    }
    state.rotation = pose.rotation;
    state.translation = pose.translation;
    state.params = params.clone();
}

// Applies one solved step, laid out as rotation in 0 to 2, translation in 3 to 5 and the shape
// modes from 6 on.
void CVxPointDistributionModel::updateParameters(
    const CVxFloatMatrix& delta, CVxFloatMatrix& params, SVxPdmFaceState& pose)
{
    const float* d = delta.ptr();
    pose.translation[0] += d[3];
    pose.translation[1] += d[4];
    pose.translation[2] += d[5];
    const SVxRotationRows current = rotationRowsFromEuler(pose.rotation);
    // This small-angle matrix is only nearly a rotation: d[2] = 0.1 gives columns of length about
    // 1.005. nearestRotation corrects that before the product, so no scale builds up over the
    // steps.
    const SVxRotationRows increment { { { 1, -d[2], d[1] }, { d[2], 1, -d[0] }, { -d[1], d[0], 1 } } };
    pose.rotation = eulerFromRotation(multiplyRotationRows(current, nearestRotation(increment)));
    // A rigid step has just six rows and leaves the shape parameters alone.
    if (delta.rows() > 6 && !params.isEmpty()) {
        for (int mode = 0; mode < params.rows() && 6 + mode < delta.rows(); ++mode)
            params.ptr()[mode] += d[6 + mode];
    }
}
