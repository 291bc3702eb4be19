// detectAll's post-processing of five scripted faces of a 1280 x 720 frame in video (orientation,
// landmark smoothing, the rigid mesh fit on the template's runner with two threads, the pose
// correction, and the detector's own expression model with its filter), against the same steps
// written with Eigen, the faces spread over two threads by cv::parallel_for_; then the two sides'
// hand-offs to their two threads alone.
#include "BenchEigenFaceFit.h"
#include "CBenchFolder.h"
#include "CVxBaseHumanDetector.h"
#include "CVxHostVideoFrameAllocator.h"
#include "CVxParallelRunner.h"
#include "CVxThread.h"
#include "FaceModelFiles.h"
#include "VxPixelFormat.h"

#include <benchmark/benchmark.h>
#include <opencv2/core.hpp>

#include <fstream>

namespace {

constexpr int kDetectBenchFaces = 5;
constexpr int kDetectBenchPoints = 106;
constexpr int kDetectBenchModes = 37;
const std::array<unsigned, 2> kDetectBenchImage = { 1280, 720 };
constexpr float kDetectBenchFov = 45.0f;

// A linear expression model over the template: 7 expression and 30 shape modes, each moving one
// coordinate of one point.
struct SDetectBenchExpression {
    // All x come first, then all y, then all z: 3 * 106 = 318 floats.
    std::vector<float> mean; // planar
    // Row r of mode k sits at r * 37 + k, with the expression modes in the first 7 columns and the
    // shape modes in the last 30.
    std::vector<float> basis; // planar rows by modes
    std::vector<float> variances;
};

// Built on the first call and shared from then on, so that both sides fit the same numbers.
const SDetectBenchExpression& detectBenchExpression()
{
    static const SDetectBenchExpression model = [] {
        SDetectBenchExpression m;
        const std::vector<float> triples = FaceModelFiles::builtinTemplate(1);
        m.mean.resize(3 * kDetectBenchPoints);
        for (int i = 0; i < kDetectBenchPoints; ++i) {
            m.mean[std::size_t(i)] = triples[std::size_t(3 * i)];
            // y and z change sign here, the same flip that run() applies to the template, so that
            // the mean and the fitted mesh share one set of axes.
            m.mean[std::size_t(kDetectBenchPoints + i)] = -triples[std::size_t(3 * i + 1)];
            m.mean[std::size_t(2 * kDetectBenchPoints + i)] = -triples[std::size_t(3 * i + 2)];
        }
        // Mode k moves planar row 8k by 5 per unit: mode 14 moves row 112, the y of point 6. The
        // last mode, 36, reaches row 288 of 318, so no two modes share a row and the columns are
        // orthogonal.
        m.basis.assign(std::size_t(3 * kDetectBenchPoints * kDetectBenchModes), 0.0f);
        for (int k = 0; k < kDetectBenchModes; ++k)
            m.basis[std::size_t(((k * 8) % (3 * kDetectBenchPoints)) * kDetectBenchModes + k)] = 5.0f;
        m.variances.assign(kDetectBenchModes, 100.0f);
        return m;
    }();
    return model;
}

// Five faces of the template across the frame, slightly turned, as the core would report them.
std::vector<SVxFaceDetection> detectBenchFaces()
{
    CVxPointDistributionModel model;
    model.loadModel(1);
    std::vector<SVxFaceDetection> faces;
    for (int i = 0; i < kDetectBenchFaces; ++i) {
        SVxPdmFaceState pose;
        // i - 2 centres the row of faces: this component runs from -0.2 to 0.2 and the x
        // translation from -440 to 440.
        pose.rotation = { 0.05f, 0.1f * float(i - 2), 0.02f };
        pose.translation = { 220.0f * float(i - 2), 0, 1100 };
        const CVxFloatMatrix planar = model.project(CVxFloatMatrix(), pose, cameraFromFov(kDetectBenchImage, kDetectBenchFov));
        SVxFaceDetection face;
        face.id = i + 1;
        // The projection holds the 106 x and then the 106 y, while a detection carries x, y pairs.
        for (int p = 0; p < kDetectBenchPoints; ++p)
            face.landmarks.insert(face.landmarks.end(), { planar.ptr()[p], planar.ptr()[kDetectBenchPoints + p] });
        face.landmarkScores.assign(kDetectBenchPoints, 1.0f);
        faces.push_back(std::move(face));
    }
    return faces;
}

// The overrides load nothing and report the scripted faces, which leaves detectAll with the steps
// that follow detection.
class CDetectBenchDetector : public CVxBaseHumanDetector {
public:
    std::vector<SVxFaceDetection> faces = detectBenchFaces();
    bool initModel(const CVxString&, const CVxString&, std::uint64_t, std::uint64_t) override { return true; }
    void applyImplementationDefaults() override { }
    bool detectFaces(SVxHumanDetectionData& result, IVxVideoFrame*, const SVxHumanDetectionRequest&) override
    {
        // A fresh copy for each call, so that whatever detectAll does to its result cannot feed
        // into the next frame's input.
        result.faces = faces;
        return true;
    }
};

void BM_HumanDetect_PostProcess_Ours(benchmark::State& state)
{
    CBenchFolder folder("human-detect");
    const SDetectBenchExpression& expression = detectBenchExpression();
    const std::string path = folder.path() + "/expression.model";
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before loadExpressionModel opens it. The records go out as mean, basis, variances.
    std::ofstream(path, std::ios::binary) << FaceModelFiles::record({ 3 * kDetectBenchPoints, 1, 5, expression.mean })
        << FaceModelFiles::record({ 3 * kDetectBenchPoints, kDetectBenchModes, 5, expression.basis })
        << FaceModelFiles::record({ 1, kDetectBenchModes, 5, expression.variances });
    CDetectBenchDetector detector;
    // Matches the two threads that cv::setNumThreads gives the Eigen side.
    detector.setFitThreadCount(2);
    detector.setup("", "", 0x1 | 0x8 | 0x20, nullptr);
    if (!detector.loadExpressionModel(0, CVxString::fromUtf8(path.c_str()))) {
        state.SkipWithError("the expression model does not load");
        return;
    }
    IVxVideoFrameAllocator* allocator = nullptr;
    VxCreateHostVideoFrameAllocator(nullptr, 64, &allocator);
    IVxVideoFrame* frame = nullptr;
    // No pixels are written to this frame, and the detectFaces override does not look at it.
    allocator->AllocateVideoFrame(
        VxPixelFormatNV12, { kDetectBenchImage[0], kDetectBenchImage[1], 0, 0 }, { 1, 1 }, { 1, 1 }, 0, &frame);
    SVxHumanDetectionRequest request;
    request.faceBits = 0x2;
    request.avatarBits = 0x1;
    SVxHumanDetectionData result;
    for (auto _ : state) {
        detector.detectAll(result, frame, request);
        benchmark::DoNotOptimize(result.faces.data());
    }
    frame->Release();
    allocator->Release();
}

// The same steps for one face in Eigen, with the state a tracked face carries.
class CEigenDetectFace {
public:
    // Keeps a reference to the fit, which must outlive this object, but copies the model's
    // numbers. The basis is mapped row by row, as it is stored, before its columns are split.
    CEigenDetectFace(const CEigenFaceFit& fit, const SDetectBenchExpression& expression)
        : m_fit(fit)
        , m_mean(Eigen::Map<const Eigen::VectorXf>(expression.mean.data(), 3 * kDetectBenchPoints))
        , m_be(Eigen::Map<const BenchRowMatrix>(expression.basis.data(), 3 * kDetectBenchPoints, kDetectBenchModes)
                  .leftCols(7))
        , m_bs(Eigen::Map<const BenchRowMatrix>(expression.basis.data(), 3 * kDetectBenchPoints, kDetectBenchModes)
                  .rightCols(30))
    {
        const Eigen::Map<const Eigen::VectorXf> variances(expression.variances.data(), kDetectBenchModes);
        // The normal matrices depend on the model alone, as in the SDK's model.
        m_normalE = m_be.transpose() * m_be + Eigen::MatrixXf(variances.head(7).cwiseInverse().asDiagonal());
        // The inverse variances on the diagonal keep both matrices positive definite, as llt()
        // needs, and hold back modes of small variance. With this model each diagonal entry is 5 *
        // 5 + 1 / 100 = 25.01.
        m_normalS = m_bs.transpose() * m_bs + Eigen::MatrixXf(variances.tail(30).cwiseInverse().asDiagonal());
        const std::vector<float> triples = FaceModelFiles::builtinTemplate(1);
        m_template.resize(3, kDetectBenchPoints);
        for (int i = 0; i < kDetectBenchPoints; ++i)
            m_template.col(i) << triples[std::size_t(3 * i)], triples[std::size_t(3 * i + 1)],
                triples[std::size_t(3 * i + 2)];
    }

    // Takes one frame of one face. History and pose carry over to the next call, so an object must
    // be given a single face's frames in order and never run on two threads at once.
    void run(const SVxFaceDetection& face)
    {
        const int n = kDetectBenchPoints;
        // Orientation (a frame of rotation 0 keeps the points) and smoothing.
        Eigen::VectorXf points = Eigen::Map<const Eigen::VectorXf>(face.landmarks.data(), 2 * n);
        // The history is empty on the first frame, whose points then pass unsmoothed.
        if (m_history.size() == points.size()) {
            // The blend is the mean squared movement per point over 47. If every point moves 1
            // pixel it is 1/47 and the history dominates; at 7 pixels, 49/47 is cut to 1 and the
            // new points are taken whole.
            const float blend = std::min(1.0f, (points - m_history).squaredNorm() / (47.0f * float(n)));
            points = (1 - blend) * m_history + blend * points;
        }
        m_history = points;
        Eigen::VectorXf target(2 * n);
        for (int i = 0; i < n; ++i) {
            target(i) = points(2 * i);
            target(n + i) = points(2 * i + 1);
        }
        // The rigid fit from the tracked pose, reseeded when the depth is far off.
        Eigen::VectorXf params;
        // Only the first frame starts from an estimate; later ones refine the pose left by the
        // frame before.
        if (!m_tracked) {
            m_fit.initPose(target, m_pose);
            m_tracked = true;
        }
        m_fit.refine(target, m_pose, params, true, 2);
        Eigen::Matrix<float, 6, 1> seeded;
        m_fit.initPose(target, seeded);
        const float ratio = std::fabs(m_pose(2) / seeded(2));
        // Written as a negation so that a NaN ratio also reseeds. A tracked depth of 1100 against
        // a seeded 200 gives 5.5, and the seeded pose replaces the tracked one without another
        // refinement.
        if (!(ratio > 0.2f && ratio < 5.0f))
            m_pose = seeded;
        // The mesh in view coordinates, onto the landmarks' rays in the plane facing the camera.
        const Eigen::Matrix3f r = CEigenFaceFit::rotation(m_pose);
        const Eigen::Vector3f t = m_pose.head<3>();
        // Negates y and z and is its own inverse, so flip * r * flip is the same rotation
        // expressed in view axes, where the camera looks along -z.
        const Eigen::Matrix3f flip = Eigen::Vector3f(1, -1, -1).asDiagonal();
        const Eigen::Matrix3f view = flip * r * flip;
        const Eigen::Vector3f viewT = flip * t;
        const Eigen::Vector3f forward = view.col(2);
        // fov * pi / 360 is half the angle in radians: 360 / tan(22.5 degrees) is about 869
        // pixels.
        const float focal = float(kDetectBenchImage[1]) * 0.5f / std::tan(kDetectBenchFov * 3.1415927f / 360.0f);
        Eigen::Matrix3Xf mesh(3, n);
        for (int i = 0; i < n; ++i) {
            const Eigen::Vector3f v = flip * m_template.col(i);
            const Eigen::Vector3f x = view * v + viewT;
            const Eigen::Vector3f d(points(2 * i) - 640.0f, 360.0f - points(2 * i + 1), -focal);
            // Scales the ray d until it meets the plane through x at right angles to forward. The
            // point moves sideways onto its landmark's ray but keeps its depth along forward.
            const float s = forward.dot(x) / forward.dot(d);
            // The transpose undoes the rotation, which brings the point back to model axes. Its z
            // stays that of the flipped template, up to rounding.
            mesh.col(i) = view.transpose() * (s * d - viewT);
        }
        // The expression model: shape modes, then expression modes, two steps each.
        Eigen::VectorXf planar(3 * n);
        for (int i = 0; i < n; ++i) {
            planar(i) = mesh(0, i);
            planar(n + i) = mesh(1, i);
            planar(2 * n + i) = mesh(2, i);
        }
        Eigen::VectorXf s = Eigen::VectorXf::Zero(30), e = Eigen::VectorXf::Zero(7);
        Eigen::VectorXf c = m_mean;
        // Each step solves for what the current shape leaves over. A residual of 10 on one mode's
        // row adds 5 * 10 / 25.01, about 2, to s and moves c by almost 10; the second step then
        // changes next to nothing.
        for (int k = 0; k < 2; ++k) {
            const Eigen::VectorXf previous = c;
            s += m_normalS.llt().solve(m_bs.transpose() * (planar - c));
            c = m_mean + m_bs * s;
            if ((c - previous).norm() < 2.0f)
                break;
        }
        // Expression is fitted on top of the finished shape, so it explains only the remainder.
        const Eigen::VectorXf base = c;
        for (int k = 0; k < 2; ++k) {
            const Eigen::VectorXf previous = c;
            e += m_normalE.llt().solve(m_be.transpose() * (planar - c));
            c = base + m_be * e;
            if ((c - previous).norm() < 2.0f)
                break;
        }
        // The filter: clamp, then boosts of the eyes, smiles and brows.
        Eigen::Array<float, 58, 1> values = Eigen::Array<float, 58, 1>::Zero();
        // Coefficient k lands in channel channels[k]; the other 51 of the 58 stay 0.
        const int channels[7] = { 17, 7, 0, 50, 49, 26, 25 };
        for (int k = 0; k < 7; ++k)
            values(channels[k]) = e(k);
        // Must come before the logarithms, whose arguments are then at least 0.9.
        values = values.max(0.0f).min(1.0f);
        // Stretches 0.1 to 0.7 over the full range: 0.1 gives log(1) = 0, 0.4 gives about 0.56 and
        // 0.7 gives 1. Lower values come out negative and are clamped to 0.
        for (int channel : { 0, 7 })
            values(channel) = std::clamp(std::log(values(channel) + 0.9f) / std::log(1.6f), 0.0f, 1.0f);
        for (int channel : { 25, 26 })
            values(channel) = std::clamp(std::log(values(channel) + 1.0f) / std::log(1.6f), 0.0f, 1.0f);
        // Reaches 1 at an input of 0.7, where the pair above does so at 0.6.
        for (int channel : { 49, 50 })
            values(channel) = std::clamp(std::log(values(channel) + 1.0f) / std::log(1.7f), 0.0f, 1.0f);
        m_expression = values;
        m_mesh = mesh;
    }

    const Eigen::Matrix3Xf& mesh() const { return m_mesh; }

private:
    const CEigenFaceFit& m_fit;
    Eigen::VectorXf m_mean;
    Eigen::MatrixXf m_be;
    Eigen::MatrixXf m_bs;
    Eigen::MatrixXf m_normalE;
    Eigen::MatrixXf m_normalS;
    Eigen::Matrix3Xf m_template;
    // Smoothed landmarks of the last frame, as x, y pairs.
    Eigen::VectorXf m_history;
    // Translation in the first three entries, with the depth at index 2.
    Eigen::Matrix<float, 6, 1> m_pose = Eigen::Matrix<float, 6, 1>::Zero();
    bool m_tracked = false;
    Eigen::Matrix3Xf m_mesh;
    Eigen::Array<float, 58, 1> m_expression = Eigen::Array<float, 58, 1>::Zero();
};

void BM_HumanDetect_PostProcess_Eigen(benchmark::State& state)
{
    cv::setNumThreads(2);
    const CEigenFaceFit fit(FaceModelFiles::builtinTemplate(1), {}, {}, kDetectBenchImage);
    // Every face gets its own copy of the state, while all share the one fit, declared first so
    // that it is destroyed last.
    std::vector<CEigenDetectFace> tracked(kDetectBenchFaces, CEigenDetectFace(fit, detectBenchExpression()));
    const std::vector<SVxFaceDetection> faces = detectBenchFaces();
    for (auto _ : state) {
        // Each index falls in one range only, so no two threads touch the same face and no lock is
        // needed.
        cv::parallel_for_(cv::Range(0, kDetectBenchFaces), [&](const cv::Range& range) {
            for (int i = range.start; i < range.end; ++i)
                tracked[std::size_t(i)].run(faces[std::size_t(i)]);
        });
        benchmark::DoNotOptimize(tracked[0].mesh().data());
    }
    // The thread count is global to OpenCV; a negative value restores its default for benchmarks
    // that run later.
    cv::setNumThreads(-1);
}

// The hand-off alone, beneath both rows above: the fit's runner with its two threads and a callback
// that does nothing, beside cv::parallel_for_ over two threads with an empty body.
void BM_HumanDetect_RunnerHandOff_Ours(benchmark::State& state)
{
    // Started outside the loop, so that the row times the hand-off and not the creation of
    // threads.
    CVxParallelRunner runner;
    runner.startup(2, 0x20000, CVxThread::InheritPriority);
    for (auto _ : state)
        runner.run([](void*, int, int) {}, nullptr);
}

void BM_HumanDetect_RunnerHandOff_OpenCV(benchmark::State& state)
{
    cv::setNumThreads(2);
    // Two indices, so that there is one for each thread.
    for (auto _ : state)
        cv::parallel_for_(cv::Range(0, 2), [](const cv::Range&) {});
    cv::setNumThreads(-1);
}

} // namespace

// Wall time, because the calling thread's CPU time would miss the work done on the other threads.
BENCHMARK(BM_HumanDetect_PostProcess_Ours)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_HumanDetect_PostProcess_Eigen)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_HumanDetect_RunnerHandOff_Ours)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_HumanDetect_RunnerHandOff_OpenCV)->Unit(benchmark::kMicrosecond)->UseRealTime();
