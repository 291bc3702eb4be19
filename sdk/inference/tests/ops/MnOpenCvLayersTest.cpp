// The element-wise operators beside OpenCV's DNN layers of the same meaning, run on the same values
// and weights: Eltwise (sum, product, maximum), Scale with and without bias, and Softmax.
#include "CMnTestOps.h"
#include "OperatorRun.h"
#include "SeededValues.h"
#include "TestElementTypes.h"

#include <gtest/gtest.h>
#include <opencv2/dnn.hpp>

#include <cmath>

namespace {

using MnNet::OpParameter;
using MnNet::OpType;

// Batch 2, 5 channels, 3 x 4: 120 values, the number each test draws. The 5 scales and biases
// follow the channel count.
const std::vector<int> kOpenCvShape = { 2, 5, 3, 4 };

// Copies into a matrix with its own memory, so the blob does not depend on the vector's life. The
// copy follows the vector's length, not the blob's, so there must be exactly 120 values.
cv::Mat openCvBlob(const std::vector<float>& values)
{
    cv::Mat blob(static_cast<int>(kOpenCvShape.size()), kOpenCvShape.data(), CV_32F);
    std::copy(values.begin(), values.end(), blob.ptr<float>());
    return blob;
}

// One layer over named inputs, forwarded on OpenCV's own CPU back end.
std::vector<float> openCvLayer(
    const std::string& type, cv::dnn::LayerParams params, const std::vector<std::vector<float>>& inputs)
{
    // On the calling thread: OpenCV's TBB workers are not built for the thread sanitizer, which
    // would report their own synchronisation.
    cv::setNumThreads(0);
    cv::dnn::Net net;
    std::vector<cv::String> names;
    for (std::size_t i = 0; i < inputs.size(); ++i)
        names.push_back("in" + std::to_string(i));
    // The names have to be set before setInput can address an input by name.
    net.setInputsNames(names);
    params.name = "layer";
    params.type = type;
    const int id = net.addLayer(params.name, type, params);
    // Layer 0 is the net's own input layer; its output i goes to input i of the tested layer,
    // which keeps the inputs in order.
    for (std::size_t i = 0; i < inputs.size(); ++i)
        net.connect(0, static_cast<int>(i), id, static_cast<int>(i));
    for (std::size_t i = 0; i < inputs.size(); ++i)
        net.setInput(openCvBlob(inputs[i]), names[i]);
    net.setPreferableBackend(cv::dnn::DNN_BACKEND_OPENCV);
    const cv::Mat out = net.forward("layer");
    // The values are copied out while the net, whose memory the matrix may share, still lives.
    return std::vector<float>(out.ptr<float>(), out.ptr<float>() + out.total());
}

std::vector<float> engineOp(const CMnParameterOp& op, const std::vector<std::vector<float>>& inputs)
{
    // Declared first so that it is destroyed last, after the execution created on it.
    CMnRefPtr<CMnCpuBackend> backend = makeCpuBackend(2);
    std::vector<CMnRefPtr<CMnTensor>> owned;
    std::vector<CMnTensor*> tensors;
    for (const std::vector<float>& values : inputs) {
        // The owning references keep the tensors alive while plain pointers to them are passed on.
        // When the vector grows, the references move and the tensors stay where they are.
        owned.push_back(valuesTensor(kOpenCvShape, values, kFloat));
        tensors.push_back(owned.back().get());
    }
    CMnRefPtr<CMnTensor> out = valuesTensor<float>(kOpenCvShape, {}, kFloat);
    CMnRefPtr<CMnExecution> execution = createExecution(op, *backend, tensors, { out.get() });
    EXPECT_TRUE(execution);
    if (!execution)
        return {};
    EXPECT_EQ(resizeAndRun(*execution, tensors, { out.get() }), CMnErrorCode::NoError);
    return valuesOf<float>(*out);
}

// The bound is absolute and does not grow with the values, so inputs of a much larger size would
// need a wider one.
void expectClose(const std::vector<float>& ours, const std::vector<float>& theirs, double tolerance, const char* what)
{
    ASSERT_EQ(ours.size(), theirs.size()) << what;
    for (std::size_t i = 0; i < ours.size(); ++i)
        ASSERT_NEAR(ours[i], theirs[i], tolerance) << what << " at " << i;
}

TEST(MnOpenCvLayersTest, EltwiseSumsProductsAndMaximaAgree)
{
    // Three inputs, so the operators must also fold a third one into the result of the first two.
    const std::vector<std::vector<float>> inputs
        = { seededFloats(120, 61), seededFloats(120, 62), seededFloats(120, 63) };
    const std::pair<MnNet::EltwiseType, const char*> types[] = { { MnNet::EltwiseType::SUM, "sum" },
        { MnNet::EltwiseType::PROD, "prod" }, { MnNet::EltwiseType::MAXIMUM, "max" } };
    for (const auto& [type, operation] : types) {
        // C++17 does not let a lambda capture a structured binding directly, hence the copy made
        // in the capture.
        const CMnParameterOp op(OpType::Eltwise, OpParameter::Eltwise,
            [type = type](flatbuffers::FlatBufferBuilder& b) { return MnNet::CreateEltwise(b, type).Union(); });
        cv::dnn::LayerParams params;
        params.set("operation", operation);
        expectClose(engineOp(op, inputs), openCvLayer("Eltwise", params, inputs), 1e-5, operation);
    }
}

TEST(MnOpenCvLayersTest, PerChannelScaleWithAndWithoutBiasAgrees)
{
    const std::vector<float> input = seededFloats(120, 64);
    const std::vector<float> scales = seededFloats(5, 65);
    const std::vector<float> biases = seededFloats(5, 66);
    for (bool withBias : { true, false }) {
        const CMnParameterOp op(OpType::Scale, OpParameter::Scale, [&](flatbuffers::FlatBufferBuilder& b) {
            // A null offset leaves the bias field out of the table. OpenCV learns the same from
            // bias_term and from the missing second blob.
            return MnNet::CreateScale(b, b.CreateVector(scales), withBias ? b.CreateVector(biases) : 0).Union();
        });
        cv::dnn::LayerParams params;
        params.set("axis", 1);
        params.set("bias_term", withBias);
        // The matrix merely points at the vector's values; clone gives the layer a 1 x 5 blob of
        // its own. The scales must be the first blob and the biases the second.
        params.blobs.push_back(cv::Mat(1, 5, CV_32F, const_cast<float*>(scales.data())).clone());
        if (withBias)
            params.blobs.push_back(cv::Mat(1, 5, CV_32F, const_cast<float*>(biases.data())).clone());
        expectClose(engineOp(op, { input }), openCvLayer("Scale", params, { input }), 1e-5, "scale");
    }
}

TEST(MnOpenCvLayersTest, SoftmaxAlongChannelsAgrees)
{
    // Values within a unit of each other, where the kernels' exponential is accurate to 1e-6.
    const std::vector<float> input = seededFloats(120, 67, -0.5f, 0.5f);
    // Both sides normalise over axis 1, so the five channel results at one position add up to 1.
    const CMnParameterOp op(OpType::Softmax, OpParameter::Axis,
        [](flatbuffers::FlatBufferBuilder& b) { return MnNet::CreateAxis(b, 1).Union(); });
    cv::dnn::LayerParams params;
    params.set("axis", 1);
    expectClose(engineOp(op, { input }), openCvLayer("Softmax", params, { input }), 1e-5, "softmax");
}

} // namespace
