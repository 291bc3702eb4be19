/*
 * Checks how the wrapper brings inputs to the backend of the execution it wraps. During a resize
 * it decides which inputs live elsewhere, takes buffers for copies of them and hands those copies
 * to the wrapped execution; each run then refreshes the copies before it passes on the call. The
 * recording execution shows what arrives, and the counters of the second backend show which side
 * took buffers and made copies. Constant inputs, two foreign backends and refused buffers change
 * that path, and each has its own test.
 */
#include "CMnExecutionWrapper.h"
#include "CMnCpuBackend.h"
#include "CMnTestBackend.h"
#include "CMnTestOps.h"
#include "CMnTestTensors.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

// Another kind of backend: buffers of its own, copies byte for byte, and a record of what it did.
class COtherBackend : public CMnTestBackend {
public:
    COtherBackend()
        : CMnTestBackend(CMnForwardType::OpenCl)
    {
    }
    bool refuse = false;
    int separateAcquisitions = 0;
    int dynamicAcquisitions = 0;
    int releases = 0;
    int copies = 0;

    bool OnAcquireBuffer(CMnTensor* tensor, CMnStorageType storage) override
    {
        if (refuse)
            return false;
        // Only buffers that were granted are counted. Whatever is not a separate request counts as
        // dynamic.
        ++(storage == CMnStorageType::DynamicSeparate ? separateAcquisitions : dynamicAcquisitions);
        // When the outer vector grows, it moves the inner ones and their data stays in place, so
        // addresses given out earlier remain valid.
        m_buffers.emplace_back(static_cast<std::size_t>(tensor->size()));
        tensor->setHost(m_buffers.back().data());
        return true;
    }
    // Only counts. The bytes stay until the backend ends, so a copy whose block went back after
    // the resize can still be filled and read during a run.
    bool OnReleaseBuffer(CMnTensor*, CMnStorageType) override
    {
        ++releases;
        return true;
    }
    CMnErrorCode OnCopyBuffer(const CMnTensor& source, CMnTensor& destination) override
    {
        ++copies;
        // Copies the source's size without any conversion, so both tensors need the same format
        // and shape.
        std::memcpy(destination.host(), source.host(), static_cast<std::size_t>(source.size()));
        return CMnErrorCode::NoError;
    }

private:
    std::vector<std::vector<std::uint8_t>> m_buffers;
};

// Remembers the inputs it was handed and the first value of input 0 at each run.
class CRecordingExecution : public CMnExecution {
public:
    using CMnExecution::CMnExecution;
    // Holds the addresses as they were passed, including copies that belong to the wrapper, so it
    // is read only while the wrapper lives.
    std::vector<CMnTensor*> resized;
    std::vector<float> seen;
    CMnErrorCode OnResize(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>&) override
    {
        resized = inputs;
        return CMnErrorCode::NoError;
    }
    CMnErrorCode OnExecute(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>&) override
    {
        seen.push_back(inputs[0]->host<float>()[0]);
        return CMnErrorCode::NoError;
    }
};

class CMnExecutionWrapperTest : public testing::Test {
protected:
    CMnRefPtr<CMnCpuBackend> cpu = makeCpuBackend(1);
    CMnRefPtr<COtherBackend> other { new COtherBackend };

    // An input on the backend, holding value at every element.
    CMnRefPtr<CMnTensor> inputOn(CMnBackend* backend, float value, CMnTensorUsage usage = CMnTensorUsage::Normal)
    {
        CMnRefPtr<CMnTensor> tensor = shapedTensor({ 1, 2, 2, 2 }, CMnDimensionFormat::NCHW);
        // A separate buffer keeps the input out of the dynamic plan. On the second backend it also
        // counts as a separate acquisition, so every dynamic one in these tests comes from the
        // wrapper.
        EXPECT_TRUE(backend->OnAcquireBuffer(tensor.get(), CMnStorageType::DynamicSeparate));
        // This tells the wrapper where the input lives; without it the input would count as the
        // CPU's.
        tensor->setBackend(backend);
        tensor->setUsage(usage);
        std::fill(tensor->host<float>(), tensor->host<float>() + 8, value);
        return tensor;
    }
};

TEST_F(CMnExecutionWrapperTest, InputsOnTheExecutionsBackendPassUnchanged)
{
    // The test never releases this execution: the wrapper takes it over, and the plain pointer
    // serves only to read the records.
    auto* recording = new CRecordingExecution(cpu.get());
    CMnRefPtr<CMnExecutionWrapper> wrapper(new CMnExecutionWrapper(cpu.get(), recording));
    EXPECT_EQ(wrapper->backend(), cpu.get());
    EXPECT_TRUE(wrapper->valid());
    CMnRefPtr<CMnTensor> onCpu = inputOn(cpu.get(), 3.0f);
    CMnRefPtr<CMnTensor> withoutBackend = shapedTensor({ 2 });
    ASSERT_EQ(wrapper->OnResize({ onCpu.get(), withoutBackend.get() }, {}), CMnErrorCode::NoError);
    EXPECT_EQ(recording->resized, (std::vector<CMnTensor*> { onCpu.get(), withoutBackend.get() }))
        << "a tensor without a backend counts as the CPU's";
    ASSERT_EQ(wrapper->OnExecute({ onCpu.get(), withoutBackend.get() }, {}), CMnErrorCode::NoError);
    EXPECT_EQ(recording->seen, (std::vector<float> { 3.0f }));
}

TEST_F(CMnExecutionWrapperTest, InputsFromTheCpuAreCopiedBeforeEachRun)
{
    auto* recording = new CRecordingExecution(other.get());
    CMnRefPtr<CMnExecutionWrapper> wrapper(new CMnExecutionWrapper(cpu.get(), recording));
    CMnRefPtr<CMnTensor> input = inputOn(cpu.get(), 1.0f);
    ASSERT_EQ(wrapper->OnResize({ input.get() }, {}), CMnErrorCode::NoError);
    ASSERT_EQ(recording->resized.size(), 1u);
    CMnTensor* copy = recording->resized[0];
    EXPECT_NE(copy, input.get());
    EXPECT_EQ(copy->shape(), input->shape());
    EXPECT_EQ(other->dynamicAcquisitions, 1);
    EXPECT_EQ(other->releases, 1) << "the copy's block goes back to the plan after the resize";
    // The resize moves no data. The block may be reused by then, so a copy made here might not
    // last until the run.
    EXPECT_EQ(other->copies, 0);
    wrapper->OnExecute({ input.get() }, {});
    // Changes the input in place without another resize; the second run must still see the 2.
    std::fill(input->host<float>(), input->host<float>() + 8, 2.0f);
    wrapper->OnExecute({ input.get() }, {});
    EXPECT_EQ(recording->seen, (std::vector<float> { 1.0f, 2.0f }));
    EXPECT_EQ(other->copies, 2);
}

TEST_F(CMnExecutionWrapperTest, ConstantInputsAreCopiedOncePerResize)
{
    auto* recording = new CRecordingExecution(other.get());
    CMnRefPtr<CMnExecutionWrapper> wrapper(new CMnExecutionWrapper(cpu.get(), recording));
    CMnRefPtr<CMnTensor> constant = inputOn(cpu.get(), 5.0f, CMnTensorUsage::Constant);
    ASSERT_EQ(wrapper->OnResize({ constant.get() }, {}), CMnErrorCode::NoError);
    // The constant itself sits on the CPU, so this one acquisition is the wrapper's copy. It is
    // separate because a planned block could be overwritten between runs, and the content has to
    // last for all of them.
    EXPECT_EQ(other->separateAcquisitions, 1);
    EXPECT_EQ(other->copies, 1) << "filled during the resize";
    EXPECT_EQ(recording->resized[0]->usage(), CMnTensorUsage::Constant);
    wrapper->OnExecute({ constant.get() }, {});
    wrapper->OnExecute({ constant.get() }, {});
    EXPECT_EQ(other->copies, 1) << "runs copy only inputs that change";
    EXPECT_EQ(recording->seen, (std::vector<float> { 5.0f, 5.0f }));
    // A new resize fills the copy again, so a constant that has changed is picked up there and not
    // during a run.
    ASSERT_EQ(wrapper->OnResize({ constant.get() }, {}), CMnErrorCode::NoError);
    EXPECT_EQ(other->copies, 2);
}

TEST_F(CMnExecutionWrapperTest, InputsFromAnotherBackendReachTheCpu)
{
    auto* recording = new CRecordingExecution(cpu.get());
    CMnRefPtr<CMnExecutionWrapper> wrapper(new CMnExecutionWrapper(cpu.get(), recording));
    CMnRefPtr<CMnTensor> input = inputOn(other.get(), 4.0f);
    ASSERT_EQ(wrapper->OnResize({ input.get() }, {}), CMnErrorCode::NoError);
    EXPECT_EQ(other->dynamicAcquisitions, 0) << "the CPU keeps the copy";
    wrapper->OnExecute({ input.get() }, {});
    EXPECT_EQ(other->copies, 1) << "the source's backend copies it out";
    EXPECT_EQ(recording->seen, (std::vector<float> { 4.0f }));
}

TEST_F(CMnExecutionWrapperTest, BetweenTwoOtherBackendsInputsPassThroughTheCpu)
{
    // Both foreign backends report the same forward type. The copies below show that the wrapper
    // tells backends apart by object and not by type.
    CMnRefPtr<COtherBackend> third(new COtherBackend);
    auto* recording = new CRecordingExecution(other.get());
    CMnRefPtr<CMnExecutionWrapper> wrapper(new CMnExecutionWrapper(cpu.get(), recording));
    CMnRefPtr<CMnTensor> input = inputOn(third.get(), 6.0f);
    // The path has two copies, from the source to a CPU tensor and from there to the target. Each
    // foreign backend makes the one that touches its own memory, so neither has to know the other.
    ASSERT_EQ(wrapper->OnResize({ input.get() }, {}), CMnErrorCode::NoError);
    EXPECT_EQ(third->dynamicAcquisitions, 0);
    EXPECT_EQ(other->dynamicAcquisitions, 1) << "only the last copy is the target's";
    wrapper->OnExecute({ input.get() }, {});
    EXPECT_EQ(third->copies, 1) << "out of the source's backend";
    EXPECT_EQ(other->copies, 1) << "into the target's";
    EXPECT_EQ(recording->seen, (std::vector<float> { 6.0f }));
}

TEST_F(CMnExecutionWrapperTest, ARefusedCopyGivesBackWhatItTook)
{
    auto* recording = new CRecordingExecution(other.get());
    CMnRefPtr<CMnExecutionWrapper> wrapper(new CMnExecutionWrapper(cpu.get(), recording));
    CMnRefPtr<CMnTensor> input = inputOn(cpu.get(), 1.0f);
    // Set after the input was made; that input lives on the CPU, so the only request refused is
    // the one for the copy.
    other->refuse = true;
    EXPECT_EQ(wrapper->OnResize({ input.get() }, {}), CMnErrorCode::OutOfMemory);
    EXPECT_TRUE(recording->resized.empty()) << "the wrapped execution is not resized";

    // Two inputs, the second refused: the first one's buffer goes back.
    CMnRefPtr<CMnTensor> another = inputOn(cpu.get(), 2.0f);
    class CRefuseAfterOne : public COtherBackend {
    public:
        bool OnAcquireBuffer(CMnTensor* tensor, CMnStorageType storage) override
        {
            // Worked out anew at each request: the count is 0 at the first, which is granted, and
            // 1 at the second, which is refused.
            refuse = dynamicAcquisitions == 1;
            return COtherBackend::OnAcquireBuffer(tensor, storage);
        }
    };
    CMnRefPtr<CRefuseAfterOne> stingy(new CRefuseAfterOne);
    auto* third = new CRecordingExecution(stingy.get());
    CMnRefPtr<CMnExecutionWrapper> refused(new CMnExecutionWrapper(cpu.get(), third));
    EXPECT_EQ(refused->OnResize({ input.get(), another.get() }, {}), CMnErrorCode::OutOfMemory);
    EXPECT_EQ(stingy->dynamicAcquisitions, 1);
    // A resize that fails halfway must not leave the first block marked as used in the backend's
    // plan.
    EXPECT_EQ(stingy->releases, 1) << "the buffer it had taken";
}

} // namespace
