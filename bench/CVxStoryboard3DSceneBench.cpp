// A generated 1 MB "storyboard3d" description of 2,000 animated, linked layers read into its scene
// beside QXmlStreamReader reading the same document with every attribute copied and every number
// converted; ours also builds the objects, their parameter sets and animations, and the links. And
// the quaternion helpers beside glm's on the same million inputs.
#include "CVxQuaternion.h"
#include "CVxStoryboard3DSceneStore.h"
#include "CVxXmlStreamReader.h"
#include "VxBenchFigures.h"
#include "VxBenchXmlCopy.h"


#include <benchmark/benchmark.h>

#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

#include <random>
#include <string>
#include <vector>

namespace {

// Each pair of rows works on input that is built once in a function's static and shared by both
// sides, so generating it is never timed. The Vx row of a pair records its processor seconds per
// iteration under a name, and its rival records its own and then asks for the ratio, so the Vx
// rows are registered first. The quaternion rows take the helper as their argument: the number
// picks the case in vxRun or glmRun and the name of the figure.
constexpr int kSceneLayers = 2000;
// Has to divide kSceneLayers: 2000 / 20 gives 100 axes, one for the head of each chain. With a
// remainder, the last chain's head would have no axis above it.
constexpr int kSceneLayersPerAxis = 20;
constexpr int kQuaternionInputs = 1000000;

std::string sceneParam(const char* name, double value)
{
    return std::string("<param name=\"") + name + "\" value=\"" + std::to_string(value) + "\"/>";
}

std::string sceneKeys(const char* name, int layer)
{
    std::string keys = std::string("<animation paramName=\"") + name + "\">";
    // Four keys at 0, 250, 500 and 750, inside the scene's duration of 1000, alternating linear
    // and inOutQuad. For layer 2 the values are 2.5, 3.75, 5 and 6.25.
    for (int k = 0; k < 4; ++k) {
        keys += "<key time=\"" + std::to_string(k * 250) + "\" value=\"" + std::to_string((layer + k) * 1.25)
            + "\" curveMode=\"" + (k % 2 ? "inOutQuad" : "linear") + "\"/>";
    }
    return keys + "</animation>";
}

// Axes carry chains of layers: each layer of a chain is linked under the one before it.
std::string generatedScene()
{
    std::string objects = "<camera id=\"camera\"><paramSet>" + sceneParam("transZ", 2000) + "</paramSet></camera>"
        + "<light id=\"key\" type=\"directional\"/><light id=\"fill\"/>";
    std::string links;
    for (int axis = 0; axis < kSceneLayers / kSceneLayersPerAxis; ++axis) {
        const std::string axisId = "axis" + std::to_string(axis);
        objects += "<axis id=\"" + axisId + "\"><paramSet>" + sceneKeys("rotZ", axis) + "</paramSet></axis>";
        // An axis is linked to the first layer of its chain only: axis 3 to layer 60.
        links += "<linker id=\"" + axisId + "\"><target id=\"layer" + std::to_string(axis * kSceneLayersPerAxis)
            + "\"/></linker>";
    }
    for (int layer = 0; layer < kSceneLayers; ++layer) {
        const std::string id = "layer" + std::to_string(layer);
        // Every third layer, from layer 0 on, is a cube with a width of its own; the planes get an
        // empty geometryParamSet.
        objects += "<layer id=\"" + id + "\" geometryType=\"" + (layer % 3 ? "plane" : "cube")
            + "\" source=\"picture\" shadingMode=\"standard\" expectedAR=\"16v9\"><paramSet>"
            + sceneParam("transX", layer * 0.5) + sceneParam("transY", -layer * 0.25) + sceneKeys("rotY", layer)
            + "</paramSet><geometryParamSet>" + (layer % 3 ? "" : sceneParam("width", 40)) + "</geometryParamSet></layer>";
        // Layer 21 goes under layer 20, while layer 20 starts a chain and already hangs under axis
        // 1. So each layer is the target of exactly one link, 2000 in all.
        if (layer % kSceneLayersPerAxis)
            links += "<linker id=\"layer" + std::to_string(layer - 1) + "\"><target id=\"" + id + "\"/></linker>";
    }
    return "<storyboard3d sceneHeight=\"720\" duration=\"1000\" zBuffer=\"true\"><imageSourceTable>"
           "<imageSource id=\"picture\" path=\"picture.png\"/></imageSourceTable><objectTable>"
        + objects + "</objectTable><linkTable>" + links + "</linkTable></storyboard3d>";
}

const std::string& sceneDocument()
{
    static const std::string document = generatedScene();
    return document;
}

void BM_Storyboard3DScene_Vx(benchmark::State& state)
{
    const std::string& document = sceneDocument();
    const CVxByteArray bytes = CVxByteArray::fromRawData(document.data(), int(document.size()));
    CVxStoryboard3DSceneStore store;
    const CBenchClock clock;
    for (auto _ : state) {
        // Reading uses a reader up, so each round needs a new one over the same bytes; the store
        // serves all rounds.
        CVxXmlStreamReader reader(bytes);
        const std::unique_ptr<CVxStoryboard3DSceneDescription> description = store.ReadDescription(reader, 1000);
        // Guards the figure against a read that stops early and looks fast for having done less.
        if (!description || description->layers().size() != std::size_t(kSceneLayers))
            state.SkipWithError("the description lost layers");
        benchmark::DoNotOptimize(description.get());
    }
    state.SetBytesProcessed(state.iterations() * std::int64_t(document.size()));
    state.counters["document_bytes"] = double(document.size());
    benchRecordFigure("storyboard3d-scene-vx", clock.cpuSeconds() / double(state.iterations()));
}

void BM_Storyboard3DScene_Qt(benchmark::State& state)
{
    benchRunQtXmlCopyRow(state, sceneDocument(), "storyboard3d-scene-qt");
    benchReportRatio(state, "vx/qt", "storyboard3d-scene-vx", "storyboard3d-scene-qt");
}

// The same seeded inputs for both sides: angles in degrees, directions, and interpolation weights.
struct SQuaternionInputs {
    std::vector<glm::vec3> angles;
    std::vector<glm::vec3> from;
    std::vector<glm::vec3> to;
    std::vector<float> weights;
    // The same rotations as the glm list, index by index, so both sides work on equal values.
    std::vector<CVxQuaternion> vx;
    std::vector<glm::quat> glm;
};

const SQuaternionInputs& quaternionInputs()
{
    static const SQuaternionInputs inputs = [] {
        SQuaternionInputs made;
        // The fixed seed repeats the inputs from run to run of one build.
        std::mt19937 random(146);
        std::uniform_real_distribution<float> angle(-180, 180);
        std::uniform_real_distribution<float> unit(-1, 1);
        std::uniform_real_distribution<float> weight(0, 1);
        for (int i = 0; i < kQuaternionInputs; ++i) {
            made.angles.emplace_back(angle(random), angle(random), angle(random));
            made.from.emplace_back(unit(random), unit(random), unit(random));
            made.to.emplace_back(unit(random), unit(random), unit(random));
            made.weights.push_back(weight(random));
            const glm::quat q = glm::normalize(glm::quat(unit(random), unit(random), unit(random), unit(random)));
            made.glm.push_back(q);
            // Scalar part first, as in the sum and the doubling below.
            made.vx.push_back(CVxQuaternion { q.w, q.x, q.y, q.z });
        }
        return made;
    }();
    return inputs;
}

// The values index kQuaternionHelperNames and are the benchmark argument, so a new helper needs
// its name at the same position, before the count. It also needs a case in both run functions, or
// their default would run it as RotationTo.
enum EQuaternionHelper { FromEuler, ToEuler, Nlerp, Normalised, RotationTo, QuaternionHelperCount };
const char* const kQuaternionHelperNames[] = { "from-euler", "to-euler", "nlerp", "normalized", "rotation-to" };

std::string quaternionFigure(std::int64_t helper, const char* side)
{
    // Nlerp on the side vx gives quaternion-nlerp-vx.
    return std::string("quaternion-") + kQuaternionHelperNames[helper] + "-" + side;
}

CVxVector3D vxVector(const glm::vec3& v)
{
    return { v.x, v.y, v.z };
}

// Every component counts, so that neither side computes less than a whole rotation.
float vxSum(const CVxQuaternion& q)
{
    return q.scalar + q.x + q.y + q.z;
}

float vxRun(std::int64_t helper, const SQuaternionInputs& in, int i)
{
    switch (helper) {
    case FromEuler:
        return vxSum(CVxQuaternion::fromEulerAngles(in.angles[i].x, in.angles[i].y, in.angles[i].z));
    case ToEuler: {
        float pitch = 0;
        float yaw = 0;
        float roll = 0;
        in.vx[i].getEulerAngles(&pitch, &yaw, &roll);
        return pitch + yaw + roll;
    }
    case Nlerp:
        // Each input is mixed with its neighbour; the remainder pairs the last, 999999, with input
        // 0.
        return vxSum(CVxQuaternion::nlerp(in.vx[i], in.vx[(i + 1) % kQuaternionInputs], in.weights[i]));
    case Normalised: {
        const CVxQuaternion q = in.vx[i];
        // Doubled to a length of 2, so that normalising has something to correct; the inputs are
        // unit quaternions already.
        return vxSum(CVxQuaternion { q.scalar * 2, q.x * 2, q.y * 2, q.z * 2 }.normalized());
    }
    default:
        return vxSum(CVxQuaternion::rotationTo(vxVector(in.from[i]), vxVector(in.to[i])));
    }
}

// glm's forms of the same helpers: its Euler conversions, normalisation and rotation between
// directions; nlerp as glm writes it, a normalised mix on the shorter arc.
float glmSum(const glm::quat& q)
{
    return q.w + q.x + q.y + q.z;
}

float glmRun(std::int64_t helper, const SQuaternionInputs& in, int i)
{
    switch (helper) {
    case FromEuler:
        // glm takes radians where the other side is handed degrees, so the conversion is part of
        // the timed work.
        return glmSum(glm::quat(glm::radians(in.angles[i])));
    case ToEuler: {
        const glm::vec3 angles = glm::degrees(glm::eulerAngles(in.glm[i]));
        return angles.x + angles.y + angles.z;
    }
    case Nlerp: {
        const glm::quat& a = in.glm[i];
        // A copy, since it may be negated below.
        glm::quat b = in.glm[(i + 1) % kQuaternionInputs];
        // A quaternion and its negative are the same rotation. Where the dot product is negative,
        // say -0.8, flipping b makes it 0.8 and the mix takes the shorter way round.
        if (glm::dot(a, b) < 0)
            b = -b;
        const float t = in.weights[i];
        return glmSum(glm::normalize(a * (1 - t) + b * t));
    }
    case Normalised:
        return glmSum(glm::normalize(in.glm[i] * 2.0f));
    default:
        // glm::rotation expects unit vectors, and the drawn directions have arbitrary lengths, so
        // normalising them counts towards glm's time.
        return glmSum(glm::rotation(glm::normalize(in.from[i]), glm::normalize(in.to[i])));
    }
}

void BM_Quaternion_Vx(benchmark::State& state)
{
    const SQuaternionInputs& inputs = quaternionInputs();
    const CBenchClock clock;
    for (auto _ : state) {
        float sum = 0;
        for (int i = 0; i < kQuaternionInputs; ++i)
            sum += vxRun(state.range(0), inputs, i);
        // Keeps the sum in use; without it the optimiser could drop the whole loop.
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kQuaternionInputs);
    benchRecordFigure(quaternionFigure(state.range(0), "vx"), clock.cpuSeconds() / double(state.iterations()));
}

void BM_Quaternion_Glm(benchmark::State& state)
{
    const SQuaternionInputs& inputs = quaternionInputs();
    const CBenchClock clock;
    for (auto _ : state) {
        float sum = 0;
        for (int i = 0; i < kQuaternionInputs; ++i)
            sum += glmRun(state.range(0), inputs, i);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kQuaternionInputs);
    benchRecordFigure(quaternionFigure(state.range(0), "glm"), clock.cpuSeconds() / double(state.iterations()));
    // Compares with the Vx figure of the same helper, recorded when that row ran.
    benchReportRatio(
        state, "vx/glm", quaternionFigure(state.range(0), "vx"), quaternionFigure(state.range(0), "glm"));
}

} // namespace

BENCHMARK(BM_Storyboard3DScene_Vx)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Storyboard3DScene_Qt)->Unit(benchmark::kMillisecond);
// DenseRange includes both ends, hence the count less one: 0 to 4, one row per helper.
BENCHMARK(BM_Quaternion_Vx)->DenseRange(0, QuaternionHelperCount - 1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Quaternion_Glm)->DenseRange(0, QuaternionHelperCount - 1)->Unit(benchmark::kMillisecond);
