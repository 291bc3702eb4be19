#pragma once

#include "CVxFloatMatrix.h"
#include "CVxParallelRunner.h"
#include "CVxString.h"
#include "SVxPdmFaceState.h"
#include "SVxPdmFitOptions.h"
#include "SVxPinholeCamera.h"

#include <array>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

// A point-distribution face template: a mean 3D shape of N points (3N x 1, planar x, y, z), and
// optionally K deformation modes (3N x K) with their variances (1 x K). Model coordinates: x to the
// image's right, y down, z away from the camera. Loaded once by model type from the built-in
// resource bundle, then only read, except the extents cache and the per-face states.
//
// Files: model/CVxPointDistributionModel.cpp (loading), fitting/CVxPointDistributionModel_fit.cpp
// (fitFace, initPose, refine), fitting/CVxPointDistributionModel_projection.cpp (shape, projection,
// Jacobians).
//
// Threads: fitFace runs for different faces at once, each with its own state; the extents are
// cached by cacheExtents before that, and faceStates is looked up under the owner's lock. The fits
// read the model's matrices through their pointers and take no handle of them: a handle's count
// is not atomic.
class CVxPointDistributionModel {
public:
    CVxPointDistributionModel();
    ~CVxPointDistributionModel();
    CVxPointDistributionModel(const CVxPointDistributionModel&) = delete;
    CVxPointDistributionModel& operator=(const CVxPointDistributionModel&) = delete;

    // Types 0 to 8 (see VxPdmModelPaths.h). An override resource under the plain name wins over
    // the built-in default file.
    bool loadModel(int type);
    // Reads the three records; false when the file does not open or a record is malformed.
    bool readModelFile(const CVxString& path);
    // The same over the bytes of a file.
    bool readModelBytes(const unsigned char* data, std::size_t size);

    CVxFloatMatrix meanShape() const { return m_mean.clone(); }
    const CVxFloatMatrix& mean() const { return m_mean; }
    const CVxFloatMatrix& basis() const { return m_basis; }
    const CVxFloatMatrix& eigenvalues() const { return m_eigenvalues; }
    int pointCount() const { return m_mean.rows() / 3; }
    // The modes count only when the basis and the variances agree with the mean; a model without
    // them is fitted rigidly.
    int modeCount() const;
    std::optional<int> type() const { return m_type; }
    std::unordered_map<int, SVxPdmFaceState>& faceStates() { return m_faceStates; }
    // Erases every per-face state, so that the next fit of each face starts afresh.
    void resetTracking() { m_faceStates.clear(); }
    // The runner of the parallel fits, started on first use with threadCount threads (the
    // machine's processors when 0 or less); later calls keep it as it is.
    CVxParallelRunner& ensureParallelRunner(int threadCount);

    // Appends the N fitted points (x, y, z, unposed) to points and writes the pose; the state
    // carries the pose and params to the next frame. Nothing happens for a model without points.
    void fitFace(std::vector<float>& points, std::array<float, 3>& translation, std::array<float, 3>& rotation,
        SVxPdmFaceState& state, const std::vector<float>& landmarks, const std::vector<float>& weights,
        const std::array<float, 3>& initialRotation, const std::array<unsigned, 2>& imageSize,
        const SVxPdmFitOptions& options);
    // Seeds the pose from the landmarks' box; without force only an uninitialised state, with
    // force only when the box's depth differs from the tracked one by a factor of 5 or more.
    void initPose(const CVxFloatMatrix& landmarks, const std::array<float, 3>& initialRotation,
        const SVxPinholeCamera& camera, SVxPdmFaceState& state, bool force);
    // The width and height of the mean's x and y ranges, for initPose; call once before fitting
    // in parallel.
    void cacheExtents();

    // mean + basis * params, 3N x 1; the mean alone without a basis.
    CVxFloatMatrix shape3D(const CVxFloatMatrix& params) const;
    // 2N x 1 planar pixels of the posed shape.
    CVxFloatMatrix project(
        const CVxFloatMatrix& params, const SVxPdmFaceState& pose, const SVxPinholeCamera& camera) const;
    // The 2N x 6 Jacobian of the projection by the pose, and its transpose.
    void rigidJacobian(const CVxFloatMatrix& params, const SVxPdmFaceState& pose, const SVxPinholeCamera& camera,
        CVxFloatMatrix& j, CVxFloatMatrix& jt) const;
    // The same with the K modes as further columns: 2N x (6 + K).
    void fullJacobian(const CVxFloatMatrix& params, const SVxPdmFaceState& pose, const SVxPinholeCamera& camera,
        CVxFloatMatrix& j, CVxFloatMatrix& jt) const;
    // Gauss-Newton on the weighted reprojection error, rigid or with the modes under their prior.
    void refine(SVxPdmFaceState& state, const CVxFloatMatrix& landmarks, const CVxFloatMatrix& weights, bool rigid,
        int iterations, const SVxPinholeCamera& camera) const;
    // Applies a step: translation added, rotation composed on the right, modes added.
    static void updateParameters(const CVxFloatMatrix& delta, CVxFloatMatrix& params, SVxPdmFaceState& pose);

private:
    // Into pixels' kept storage, which must not be shared.
    void projectShape(const CVxFloatMatrix& shape, const SVxPdmFaceState& pose, const SVxPinholeCamera& camera,
        CVxFloatMatrix& pixels) const;
    // j may be null where only jt is read.
    void fillJacobian(const CVxFloatMatrix& shape, const SVxPdmFaceState& pose, const SVxPinholeCamera& camera,
        int modes, CVxFloatMatrix* j, CVxFloatMatrix& jt) const;

    CVxFloatMatrix m_mean;
    CVxFloatMatrix m_basis;
    CVxFloatMatrix m_eigenvalues;
    std::array<float, 4> m_extents {};
    bool m_extentsCached = false;
    std::optional<int> m_type;
    std::unordered_map<int, SVxPdmFaceState> m_faceStates;
    // Last, so that its threads stop before anything they fit goes away.
    std::unique_ptr<CVxParallelRunner> m_parallelRunner;
};
