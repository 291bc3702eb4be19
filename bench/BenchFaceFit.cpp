// The face fit's numeric kernels and the fit itself beside Eigen's dense solvers, one thread:
// the 212 x 6 normal matrix, 6 x 6 and 30 x 30 Cholesky solves and a 3 x 3 SVD; then fitFace of
// the 106-point template with three modes against the same Gauss-Newton fit (same start, steps,
// prior and stopping rule) written with Eigen. OpenCV's iterative solvePnP (pose only, on the same
// points) is printed beside it for reference.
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

using BenchRowMatrix = Eigen::Matrix<float, Eigen::Dynamic, Eigen::Dynamic, Eigen::RowMajor>;

constexpr int kBenchModes = 3;
const std::array<unsigned, 2> kBenchImage = { 1280, 720 };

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
    CVxFloatMatrix out;
    out.createFrom(int(m.rows()), int(m.cols()), 1, m.data());
    return out;
}

BenchRowMatrix benchPositiveDefinite(int n)
{
    const BenchRowMatrix a = benchRandom(n, n, unsigned(n));
    BenchRowMatrix spd = a.transpose() * a;
    spd.diagonal().array() += float(n);
    return spd;
}

void BM_FaceFit_JtJ_Ours(benchmark::State& state)
{
    const CVxFloatMatrix j = ourMatrix(benchRandom(212, 6, 1));
    const CVxFloatMatrix jt = j.transposed();
    for (auto _ : state)
        benchmark::DoNotOptimize(VxMatMultiply(jt, j).ptr());
}

void BM_FaceFit_JtJ_Eigen(benchmark::State& state)
{
    const Eigen::MatrixXf j = benchRandom(212, 6, 1);
    const Eigen::MatrixXf jt = j.transpose();
    for (auto _ : state) {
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
    static const SBenchFaceModel model = [] {
        SBenchFaceModel m;
        m.mean = FaceModelFiles::builtinTemplate(1);
        const std::size_t n = m.mean.size() / 3;
        m.basis.assign(n * 3 * kBenchModes, 0.0f);
        for (std::size_t i = 0; i < n; ++i) {
            for (std::size_t axis = 0; axis < 3; ++axis)
                m.basis[(axis * n + i) * kBenchModes + axis] = m.mean[i * 3 + axis] / 50.0f;
        }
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
        const float values[kBenchModes] = { 1.0f, -0.8f, 0.5f };
        params.createFrom(kBenchModes, 1, 1, values);
        SVxPdmFaceState pose;
        pose.rotation = { 0.12f, -0.25f, 0.08f };
        pose.translation = { 30.0f, -20.0f, 850.0f };
        const CVxFloatMatrix planar = model.project(params, pose, cameraFromFov(kBenchImage, 45.0f));
        std::vector<float> points;
        const int n = planar.rows() / 2;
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
    model.cacheExtents();
    const std::vector<float>& landmarks = benchLandmarks();
    const std::vector<float> weights(landmarks.size() / 2, 1.0f);
    std::vector<float> points;
    for (auto _ : state) {
        SVxPdmFaceState faceState;
        std::array<float, 3> translation, rotation;
        points.clear();
        model.fitFace(
            points, translation, rotation, faceState, landmarks, weights, { 0, 0, 0 }, kBenchImage, SVxPdmFitOptions());
        benchmark::DoNotOptimize(points.data());
    }
}

// The same fit with Eigen's dense types and solvers.
class CEigenFaceFit {
public:
    CEigenFaceFit()
    {
        const SBenchFaceModel& source = benchFaceModel();
        m_n = int(source.mean.size() / 3);
        m_mean.resize(3 * m_n);
        for (int i = 0; i < m_n; ++i) {
            for (int axis = 0; axis < 3; ++axis)
                m_mean(axis * m_n + i) = source.mean[std::size_t(i * 3 + axis)];
        }
        m_basis = Eigen::Map<const BenchRowMatrix>(source.basis.data(), 3 * m_n, kBenchModes);
        m_precision = Eigen::Map<const Eigen::VectorXf>(source.variances.data(), kBenchModes).cwiseInverse();
        const auto xs = m_mean.head(m_n);
        const auto ys = m_mean.segment(m_n, m_n);
        m_width = std::fabs(xs.maxCoeff() - xs.minCoeff());
        m_height = std::fabs(ys.maxCoeff() - ys.minCoeff());
        const float height = float(kBenchImage[1]);
        m_f = height * 0.5f / std::tan(45.0f * 0.5f * 3.1415927f / 180.0f);
        m_cx = float(kBenchImage[0]) * 0.5f;
        m_cy = height * 0.5f;
    }

    // Pose: tx, ty, tz, a0, a1, a2.
    void fit(const Eigen::VectorXf& target, Eigen::Matrix<float, 6, 1>& pose, Eigen::VectorXf& params) const
    {
        params = Eigen::VectorXf::Zero(kBenchModes);
        initPose(target, pose);
        refine(target, pose, params, true, 10);
        const float depth = pose(2);
        Eigen::Matrix<float, 6, 1> reseeded = pose;
        initPose(target, reseeded);
        const float ratio = std::fabs(depth / reseeded(2));
        if (!(ratio > 0.2f && ratio < 5.0f)) {
            pose = reseeded;
            refine(target, pose, params, true, 10);
        }
        refine(target, pose, params, false, 10);
    }

private:
    static Eigen::Matrix3f rotation(const Eigen::Matrix<float, 6, 1>& pose)
    {
        return (Eigen::AngleAxisf(pose(3), Eigen::Vector3f::UnitX())
            * Eigen::AngleAxisf(pose(4), Eigen::Vector3f::UnitY())
            * Eigen::AngleAxisf(pose(5), Eigen::Vector3f::UnitZ()))
            .toRotationMatrix();
    }

    static Eigen::Vector3f euler(const Eigen::Matrix3f& r)
    {
        const float w = std::max(0.001f, 0.5f * std::sqrt(std::fabs(1.0f + r.trace())));
        const float qx = (r(2, 1) - r(1, 2)) / (4 * w), qy = (r(0, 2) - r(2, 0)) / (4 * w),
                    qz = (r(1, 0) - r(0, 1)) / (4 * w);
        return { std::atan2(2 * (qx * w - qz * qy), w * w - qx * qx - qy * qy + qz * qz),
            std::asin(std::clamp(2 * (qz * qx + qy * w), -1.0f, 1.0f)),
            std::atan2(2 * (qz * w - qy * qx), qx * qx + w * w - qy * qy - qz * qz) };
    }

    Eigen::Vector3f point(const Eigen::VectorXf& shape, int i) const
    {
        return { shape(i), shape(m_n + i), shape(2 * m_n + i) };
    }

    void initPose(const Eigen::VectorXf& target, Eigen::Matrix<float, 6, 1>& pose) const
    {
        const auto xs = target.head(m_n);
        const auto ys = target.segment(m_n, m_n);
        const float z = m_f
            / (0.5f
                * (std::fabs(ys.maxCoeff() - ys.minCoeff()) / m_height
                    + std::fabs(xs.maxCoeff() - xs.minCoeff()) / m_width));
        pose << ((xs.minCoeff() + xs.maxCoeff()) * 0.5f - m_cx) / m_f * z,
            ((ys.minCoeff() + ys.maxCoeff()) * 0.5f - m_cy) / m_f * z, z, 0, 0, 0;
    }

    void refine(const Eigen::VectorXf& target, Eigen::Matrix<float, 6, 1>& pose, Eigen::VectorXf& params, bool rigid,
        int iterations) const
    {
        const int columns = rigid ? 6 : 6 + kBenchModes;
        Eigen::MatrixXf j(2 * m_n, columns);
        Eigen::VectorXf projected(2 * m_n), previous(2 * m_n);
        for (int k = 0; k < iterations; ++k) {
            const Eigen::VectorXf shape = m_mean + m_basis * params;
            const Eigen::Matrix3f r = rotation(pose);
            const auto camera = [&](int i) { return Eigen::Vector3f(r * point(shape, i) + pose.head<3>()); };
            for (int i = 0; i < m_n; ++i) {
                const Eigen::Vector3f c = camera(i);
                projected(i) = c.x() / c.z() * m_f + m_cx;
                projected(m_n + i) = c.y() / c.z() * m_f + m_cy;
            }
            if (k > 0 && (projected - previous).norm() < 2.0f)
                break;
            previous = projected;
            for (int i = 0; i < m_n; ++i) {
                const Eigen::Vector3f x = point(shape, i);
                const Eigen::Vector3f c = camera(i);
                const float zz = c.z() * c.z();
                const auto setColumn = [&](int column, const Eigen::Vector3f& d) {
                    j(i, column) = m_f * (d.x() * c.z() - c.x() * d.z()) / zz;
                    j(m_n + i, column) = m_f * (d.y() * c.z() - c.y() * d.z()) / zz;
                };
                setColumn(0, x.y() * r.col(2) - x.z() * r.col(1));
                setColumn(1, x.z() * r.col(0) - x.x() * r.col(2));
                setColumn(2, x.x() * r.col(1) - x.y() * r.col(0));
                setColumn(3, Eigen::Vector3f::UnitX());
                setColumn(4, Eigen::Vector3f::UnitY());
                setColumn(5, Eigen::Vector3f::UnitZ());
                for (int mode = 0; !rigid && mode < kBenchModes; ++mode)
                    setColumn(6 + mode,
                        r * Eigen::Vector3f(m_basis(i, mode), m_basis(m_n + i, mode), m_basis(2 * m_n + i, mode)));
            }
            const Eigen::VectorXf residual = target - projected;
            Eigen::VectorXf gradient = j.transpose() * residual;
            Eigen::MatrixXf hessian = j.transpose() * j;
            if (!rigid) {
                gradient.tail(kBenchModes) -= m_precision.cwiseProduct(params);
                hessian.diagonal().tail(kBenchModes) += m_precision;
            }
            const Eigen::LLT<Eigen::MatrixXf> llt(hessian);
            if (llt.info() != Eigen::Success)
                continue;
            const Eigen::VectorXf delta = llt.solve(gradient);
            pose.head<3>() += delta.segment<3>(3);
            Eigen::Matrix3f increment = Eigen::Matrix3f::Identity();
            increment(2, 1) = delta(0), increment(1, 2) = -delta(0);
            increment(0, 2) = delta(1), increment(2, 0) = -delta(1);
            increment(1, 0) = delta(2), increment(0, 1) = -delta(2);
            const Eigen::JacobiSVD<Eigen::Matrix3f> svd(increment, Eigen::ComputeFullU | Eigen::ComputeFullV);
            Eigen::Matrix3f d = Eigen::Matrix3f::Identity();
            d(2, 2) = (svd.matrixU() * svd.matrixV().transpose()).determinant();
            pose.tail<3>() = euler(rotation(pose) * svd.matrixU() * d * svd.matrixV().transpose());
            if (!rigid)
                params += delta.tail(kBenchModes);
        }
    }

    int m_n = 0;
    Eigen::VectorXf m_mean;
    Eigen::MatrixXf m_basis;
    Eigen::VectorXf m_precision;
    float m_width = 0, m_height = 0, m_f = 0, m_cx = 0, m_cy = 0;
};

Eigen::VectorXf benchPlanarTarget()
{
    const std::vector<float>& landmarks = benchLandmarks();
    const int n = int(landmarks.size() / 2);
    Eigen::VectorXf target(2 * n);
    for (int i = 0; i < n; ++i) {
        target(i) = landmarks[std::size_t(2 * i)];
        target(n + i) = landmarks[std::size_t(2 * i + 1)];
    }
    return target;
}

void BM_FaceFit_FitFace_Eigen(benchmark::State& state)
{
    const CEigenFaceFit fit;
    const Eigen::VectorXf target = benchPlanarTarget();
    for (auto _ : state) {
        Eigen::Matrix<float, 6, 1> pose;
        Eigen::VectorXf params;
        fit.fit(target, pose, params);
        benchmark::DoNotOptimize(pose.data());
    }
}

void BM_FaceFit_SolvePnP_OpenCvReference(benchmark::State& state)
{
    cv::setNumThreads(1);
    const std::vector<float>& mean = benchFaceModel().mean;
    const std::vector<float>& landmarks = benchLandmarks();
    std::vector<cv::Point3f> objectPoints;
    std::vector<cv::Point2f> imagePoints;
    for (std::size_t i = 0; i < landmarks.size() / 2; ++i) {
        objectPoints.emplace_back(mean[i * 3], mean[i * 3 + 1], mean[i * 3 + 2]);
        imagePoints.emplace_back(landmarks[i * 2], landmarks[i * 2 + 1]);
    }
    const SVxPinholeCamera camera = cameraFromFov(kBenchImage, 45.0f);
    const cv::Matx33d intrinsics(camera.fx, 0, camera.cx, 0, camera.fy, camera.cy, 0, 0, 1);
    for (auto _ : state) {
        cv::Mat rvec, tvec;
        cv::solvePnP(objectPoints, imagePoints, intrinsics, cv::noArray(), rvec, tvec, false, cv::SOLVEPNP_ITERATIVE);
        benchmark::DoNotOptimize(tvec.data);
    }
}

} // namespace

BENCHMARK(BM_FaceFit_JtJ_Ours);
BENCHMARK(BM_FaceFit_JtJ_Eigen);
BENCHMARK(BM_FaceFit_Cholesky_Ours)->Arg(6)->Arg(30);
BENCHMARK(BM_FaceFit_Cholesky_Eigen)->Arg(6)->Arg(30);
BENCHMARK(BM_FaceFit_Svd3x3_Ours);
BENCHMARK(BM_FaceFit_Svd3x3_Eigen);
BENCHMARK(BM_FaceFit_FitFace_Ours);
BENCHMARK(BM_FaceFit_FitFace_Eigen);
BENCHMARK(BM_FaceFit_SolvePnP_OpenCvReference);
