// The face fit's numeric kernels and the fit itself beside Eigen's dense solvers, one thread:
// the 212 x 6 normal matrix, 6 x 6 and 30 x 30 Cholesky solves and a 3 x 3 SVD; then fitFace of
// the 106-point template with three modes against the same Gauss-Newton fit (same start, steps,
// prior and stopping rule) written with Eigen. OpenCV's iterative solvePnP (pose only, on the same
// points) is printed beside it for reference.
#include "BenchEigenFaceFit.h"
#include "CVxPointDistributionModel.h"
#include "FaceModelFiles.h"
#include "VxPdmRotation.h"

#include <Eigen/Dense>
#include <benchmark/benchmark.h>
#include <opencv2/calib3d.hpp>
#include <opencv2/core.hpp>

#include <cmath>
#include <random>

namespace {

constexpr int kBenchModes = 3;
// Shared by the landmarks, both fits and the OpenCV camera. CEigenFaceFit has its 45 degree view
// built in, so the cameraFromFov calls here must keep the same angle.
const std::array<unsigned, 2> kBenchImage = { 1280, 720 };

// The fixed seed gives both sides of a comparison the same numbers, filled row by row.
BenchRowMatrix benchRandom(int rows, int cols, unsigned seed)
{
    std::mt19937 generator(seed);
    std::uniform_real_distribution<float> values(-1.0f, 1.0f);
    BenchRowMatrix m(rows, cols);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c)
            m(r, c) = values(generator);
    }
    return m;
}

CVxFloatMatrix ourMatrix(const BenchRowMatrix& m)
{
    // m.data() runs row by row only because BenchRowMatrix is row-major; a default Eigen matrix
    // would arrive transposed in memory.
    CVxFloatMatrix out;
    out.createFrom(int(m.rows()), int(m.cols()), 1, m.data());
    return out;
}

BenchRowMatrix benchPositiveDefinite(int n)
{
    // The transpose product has no negative eigenvalues, and adding n to the diagonal lifts them
    // to about n or more, so the Cholesky factorisation succeeds. Seeding with n gives both
    // libraries the same matrix for a size.
    const BenchRowMatrix a = benchRandom(n, n, unsigned(n));
    BenchRowMatrix spd = a.transpose() * a;
    spd.diagonal().array() += float(n);
    return spd;
}

void BM_FaceFit_JtJ_Ours(benchmark::State& state)
{
    const CVxFloatMatrix j = ourMatrix(benchRandom(212, 6, 1));
    // Transposed ahead of the loop, so that the multiplication alone is timed.
    const CVxFloatMatrix jt = j.transposed();
    for (auto _ : state)
        benchmark::DoNotOptimize(VxMatMultiply(jt, j).ptr());
}

void BM_FaceFit_JtJ_Eigen(benchmark::State& state)
{
    const Eigen::MatrixXf j = benchRandom(212, 6, 1);
    // Stored as a plain matrix, so Eigen multiplies two ready operands as the other row does.
    const Eigen::MatrixXf jt = j.transpose();
    for (auto _ : state) {
        // Assigning to a MatrixXf forces the product to be computed; with auto it would stay an
        // unevaluated expression.
        Eigen::MatrixXf h = jt * j;
        benchmark::DoNotOptimize(h.data());
    }
}

// Each solve factorises a fresh copy, as the fit does with its Hessian.
void BM_FaceFit_Cholesky_Ours(benchmark::State& state)
{
    const int n = int(state.range(0));
    const CVxFloatMatrix a = ourMatrix(benchPositiveDefinite(n));
    const CVxFloatMatrix b = ourMatrix(benchRandom(n, 1, 2));
    for (auto _ : state) {
        CVxFloatMatrix work = a.clone();
        CVxFloatMatrix x;
        benchmark::DoNotOptimize(work.solve(b, x, VxMatDecompositionCholesky));
        benchmark::DoNotOptimize(x.ptr());
    }
}

void BM_FaceFit_Cholesky_Eigen(benchmark::State& state)
{
    const int n = int(state.range(0));
    const Eigen::MatrixXf a = benchPositiveDefinite(n);
    const Eigen::VectorXf b = benchRandom(n, 1, 2);
    for (auto _ : state) {
        // llt() factorises into its own storage and leaves a intact, so no clone is needed here.
        Eigen::VectorXf x = a.llt().solve(b);
        benchmark::DoNotOptimize(x.data());
    }
}

void BM_FaceFit_Svd3x3_Ours(benchmark::State& state)
{
    const CVxFloatMatrix m = ourMatrix(benchRandom(3, 3, 5));
    for (auto _ : state) {
        CVxFloatMatrix w, u, vt;
        m.svd(w, u, vt);
        benchmark::DoNotOptimize(vt.ptr());
    }
}

void BM_FaceFit_Svd3x3_Eigen(benchmark::State& state)
{
    // Sized at run time, unlike the fixed Matrix3f that CEigenFaceFit decomposes.
    const Eigen::MatrixXf m = benchRandom(3, 3, 5);
    for (auto _ : state) {
        Eigen::JacobiSVD<Eigen::MatrixXf> svd(m, Eigen::ComputeFullU | Eigen::ComputeFullV);
        benchmark::DoNotOptimize(svd.matrixV().data());
    }
}

// The 106-point template with three smooth modes (wider, longer, deeper) and unit variances.
struct SBenchFaceModel {
    std::vector<float> mean; // x, y, z triples
    std::vector<float> basis; // planar rows, kBenchModes columns
    std::vector<float> variances;
};

const SBenchFaceModel& benchFaceModel()
{
    // Built on the first call and shared afterwards, so every row works from the same model.
    static const SBenchFaceModel model = [] {
        SBenchFaceModel m;
        m.mean = FaceModelFiles::builtinTemplate(1);
        const std::size_t n = m.mean.size() / 3;
        m.basis.assign(n * 3 * kBenchModes, 0.0f);
        for (std::size_t i = 0; i < n; ++i) {
            // Mode number axis moves points along that axis alone, by a fiftieth of their
            // coordinate, so a weight of 1 stretches it by 2 percent. With 106 points, point 2's y
            // lands at row 108, index 108 * 3 + 1 = 325.
            for (std::size_t axis = 0; axis < 3; ++axis)
                m.basis[(axis * n + i) * kBenchModes + axis] = m.mean[i * 3 + axis] / 50.0f;
        }
        // In the Eigen fit's prior a variance of 4 becomes a precision of 0.25 per mode.
        m.variances.assign(kBenchModes, 4.0f);
        return m;
    }();
    return model;
}

// Landmarks of the deformed template at a turned pose, as interleaved pixels.
const std::vector<float>& benchLandmarks()
{
    static const std::vector<float> landmarks = [] {
        CVxPointDistributionModel model;
        const std::string file
            = FaceModelFiles::modelFile(benchFaceModel().mean, benchFaceModel().basis, benchFaceModel().variances);
        model.readModelBytes(reinterpret_cast<const unsigned char*>(file.data()), file.size());
        CVxFloatMatrix params;
        // These weights scale x by 1.02, y by 0.984 and z by 1.01. No noise is added to the
        // projected points.
        const float values[kBenchModes] = { 1.0f, -0.8f, 0.5f };
        params.createFrom(kBenchModes, 1, 1, values);
        SVxPdmFaceState pose;
        pose.rotation = { 0.12f, -0.25f, 0.08f };
        pose.translation = { 30.0f, -20.0f, 850.0f };
        const CVxFloatMatrix planar = model.project(params, pose, cameraFromFov(kBenchImage, 45.0f));
        std::vector<float> points;
        const int n = planar.rows() / 2;
        // The projection holds all x values, then all y values; they are paired up here, and
        // benchPlanarTarget() splits them again for Eigen.
        for (int i = 0; i < n; ++i)
            points.insert(points.end(), { planar.ptr()[i], planar.ptr()[n + i] });
        return points;
    }();
    return landmarks;
}

void BM_FaceFit_FitFace_Ours(benchmark::State& state)
{
    CVxPointDistributionModel model;
    const SBenchFaceModel& source = benchFaceModel();
    const std::string file = FaceModelFiles::modelFile(source.mean, source.basis, source.variances);
    model.readModelBytes(reinterpret_cast<const unsigned char*>(file.data()), file.size());
    // Loading and caching stay outside the timed loop, as building CEigenFaceFit does in the Eigen
    // row.
    model.cacheExtents();
    const std::vector<float>& landmarks = benchLandmarks();
    // One equal weight per landmark, since the Eigen fit has no weights.
    const std::vector<float> weights(landmarks.size() / 2, 1.0f);
    std::vector<float> points;
    for (auto _ : state) {
        // A new state on each pass keeps one fit from starting at the last one's result.
        SVxPdmFaceState faceState;
        std::array<float, 3> translation, rotation;
        points.clear();
        model.fitFace(
            points, translation, rotation, faceState, landmarks, weights, { 0, 0, 0 }, kBenchImage, SVxPdmFitOptions());
        benchmark::DoNotOptimize(points.data());
    }
}

Eigen::VectorXf benchPlanarTarget()
{
    const std::vector<float>& landmarks = benchLandmarks();
    const int n = int(landmarks.size() / 2);
    Eigen::VectorXf target(2 * n);
    for (int i = 0; i < n; ++i) {
        // With 106 points, landmark 3's pixel moves from indices 6 and 7 to 3 and 109.
        target(i) = landmarks[std::size_t(2 * i)];
        target(n + i) = landmarks[std::size_t(2 * i + 1)];
    }
    return target;
}

void BM_FaceFit_FitFace_Eigen(benchmark::State& state)
{
    const SBenchFaceModel& source = benchFaceModel();
    const CEigenFaceFit fit(source.mean, source.basis, source.variances, kBenchImage);
    const Eigen::VectorXf target = benchPlanarTarget();
    for (auto _ : state) {
        // Both may start unset, because fit() writes pose and params before reading them.
        Eigen::Matrix<float, 6, 1> pose;
        Eigen::VectorXf params;
        fit.fit(target, pose, params);
        benchmark::DoNotOptimize(pose.data());
    }
}

void BM_FaceFit_SolvePnP_OpenCvReference(benchmark::State& state)
{
    // This setting is global to OpenCV and stays in force after the row ends.
    cv::setNumThreads(1);
    // The template is undeformed while the landmarks come from the stretched one, so a pose alone
    // cannot match them exactly.
    const std::vector<float>& mean = benchFaceModel().mean;
    const std::vector<float>& landmarks = benchLandmarks();
    std::vector<cv::Point3f> objectPoints;
    std::vector<cv::Point2f> imagePoints;
    for (std::size_t i = 0; i < landmarks.size() / 2; ++i) {
        objectPoints.emplace_back(mean[i * 3], mean[i * 3 + 1], mean[i * 3 + 2]);
        imagePoints.emplace_back(landmarks[i * 2], landmarks[i * 2 + 1]);
    }
    const SVxPinholeCamera camera = cameraFromFov(kBenchImage, 45.0f);
    // Row by row, the pinhole matrix with zero skew.
    const cv::Matx33d intrinsics(camera.fx, 0, camera.cx, 0, camera.fy, camera.cy, 0, 0, 1);
    for (auto _ : state) {
        cv::Mat rvec, tvec;
        // No lens distortion, and false means no starting guess is taken from rvec and tvec, so
        // each pass solves afresh.
        cv::solvePnP(objectPoints, imagePoints, intrinsics, cv::noArray(), rvec, tvec, false, cv::SOLVEPNP_ITERATIVE);
        benchmark::DoNotOptimize(tvec.data);
    }
}

} // namespace

BENCHMARK(BM_FaceFit_JtJ_Ours);
BENCHMARK(BM_FaceFit_JtJ_Eigen);
// Arg sets state.range(0), the matrix size; both Cholesky rows need the same sizes to be
// comparable.
BENCHMARK(BM_FaceFit_Cholesky_Ours)->Arg(6)->Arg(30);
BENCHMARK(BM_FaceFit_Cholesky_Eigen)->Arg(6)->Arg(30);
BENCHMARK(BM_FaceFit_Svd3x3_Ours);
BENCHMARK(BM_FaceFit_Svd3x3_Eigen);
BENCHMARK(BM_FaceFit_FitFace_Ours);
BENCHMARK(BM_FaceFit_FitFace_Eigen);
BENCHMARK(BM_FaceFit_SolvePnP_OpenCvReference);
