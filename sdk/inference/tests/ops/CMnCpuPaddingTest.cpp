/*
 * Checks CPU padding by running one padding op at a time on small tensors and comparing the stored
 * output with values written by hand or computed by a reference function. Each test builds an op
 * through one shared helper, creates an execution on a single-threaded backend, then resizes and
 * runs it with the same tensors it was created with. The mode travels in the op, while the pad
 * amounts and the optional fill value travel as extra input tensors. Refusals are checked at two
 * points: layouts that yield no execution at creation, and pads, fills or element types that are
 * rejected at resize.
 */
#include "CMnTestOps.h"
#include "CMnTestTensors.h"
#include "LayoutTensors.h"
#include "LogCapture.h"
#include "OperatorRun.h"
#include "TestElementTypes.h"

#include <gtest/gtest.h>

namespace {

using Format = CMnDimensionFormat;
using MnNet::OpParameter;
using MnNet::OpType;
using MnNet::PadValueMode;

// Only the mode is stored in the op; the pad amounts are a separate input tensor. The lambda
// captures mode by value, so it keeps no reference to this function's parameter.
CMnParameterOp paddingOp(PadValueMode mode)
{
    return CMnParameterOp(
        OpType::Padding, OpParameter::PadParam, [mode](auto& b) { return MnNet::CreatePadParam(b, mode).Union(); });
}

// With two pads on each side of 1 2 3 4, REFLECT skips the edge, so positions -1 and -2 read
// indices 1 and 2 and the output starts 3 2. SYMMETRIC repeats the edge, so the same positions
// read indices 0 and 1 and the output starts 2 1.
TEST(CMnCpuPaddingTest, MirrorModesRepeatTheEdgeOrNot)
{
    CMnRefPtr<CMnCpuBackend> backend = makeCpuBackend(1);
    const std::vector<float> abcd = { 1, 2, 3, 4 };
    for (const auto& [mode, expected] :
        { std::pair { PadValueMode::REFLECT, std::vector<float> { 3, 2, 1, 2, 3, 4, 3, 2 } },
            std::pair { PadValueMode::SYMMETRIC, std::vector<float> { 2, 1, 1, 2, 3, 4, 4, 3 } } }) {
        CMnRefPtr<CMnTensor> in = storedTensor({ 4 }, abcd, kFloat);
        // Pads are a before and after pair for each dimension, so { 2, 2 } puts two elements on
        // either side of the single dimension: 2 + 4 + 2 gives the output size of 8.
        CMnRefPtr<CMnTensor> pads = int32Tensor({ 2, 2 });
        CMnRefPtr<CMnTensor> out = outputTensor({ 8 }, kFloat, Format::NCHW);
        const CMnParameterOp op = paddingOp(mode);
        CMnRefPtr<CMnExecution> execution = createExecution(op, *backend, { in.get(), pads.get() }, { out.get() });
        ASSERT_EQ(resizeAndRun(*execution, { in.get(), pads.get() }, { out.get() }), CMnErrorCode::NoError);
        EXPECT_EQ(storedValues<float>(*out), expected);
    }
}

// One row of the table below. The pads hold a before and after pair per dimension in the order of
// shape, so their length is twice that of shape; { 1, 3, 3, 4 } with { 0, 0, 1, 2, 1, 0, 0, 1 }
// grows channels from 3 to 6.
struct SPadCase {
    Format format;
    std::vector<int> shape;
    std::vector<int> pads;
    PadValueMode mode;
    // Adds the fill tensor as a third input; without it the padded positions are expected to be 0.
    bool withFill;
};

// Dense tensors padded in every dimension, packed ones in the plane only (rows of units) and in the
// channels or mirrored (through dense copies).
const SPadCase kPadCases[] = {
    { Format::NCHW, { 2, 3, 3, 4 }, { 1, 0, 0, 2, 2, 1, 3, 0 }, PadValueMode::CONSTANT, false },
    { Format::NCHW, { 2, 3, 3, 4 }, { 1, 0, 0, 2, 2, 1, 3, 0 }, PadValueMode::CONSTANT, true },
    { Format::NHWC, { 1, 3, 4, 5 }, { 0, 0, 2, 2, 3, 3, 1, 1 }, PadValueMode::REFLECT, false },
    { Format::NCHW, { 2, 3, 3, 4 }, { 1, 1, 2, 3, 3, 3, 0, 4 }, PadValueMode::SYMMETRIC, false },
    { Format::NCHW, { 3, 4, 2 }, { 1, 2, 2, 3, 1, 1 }, PadValueMode::REFLECT, false },
    // Unpadded last dimensions: rows of blocks of several elements, or one row of the whole tensor.
    { Format::NCHW, { 2, 3, 4, 3 }, { 0, 0, 1, 2, 2, 1, 0, 0 }, PadValueMode::REFLECT, false },
    { Format::NCHW, { 2, 3, 2, 2 }, { 0, 1, 1, 0, 0, 0, 0, 0 }, PadValueMode::CONSTANT, true },
    { Format::NCHW, { 3, 2, 2 }, { 2, 3, 0, 0, 0, 0 }, PadValueMode::SYMMETRIC, false },
    { Format::NC4HW4, { 1, 5, 3, 4 }, { 0, 0, 0, 0, 1, 2, 2, 1 }, PadValueMode::CONSTANT, false },
    { Format::NC4HW4, { 2, 3, 3, 4 }, { 1, 1, 0, 0, 1, 2, 2, 1 }, PadValueMode::CONSTANT, true },
    { Format::NC4HW4, { 1, 3, 3, 4 }, { 0, 0, 1, 2, 1, 0, 0, 1 }, PadValueMode::CONSTANT, true },
    { Format::NC4HW4, { 1, 8, 3, 4 }, { 0, 0, 0, 0, 2, 2, 3, 3 }, PadValueMode::REFLECT, false },
    { Format::NC4HW4, { 1, 4, 3, 4 }, { 0, 1, 2, 1, 3, 3, 4, 4 }, PadValueMode::SYMMETRIC, false },
};

// Mirrored rows go up to the largest reach a dimension allows: REFLECT pads an extent of 3 by 2
// and one of 4 by 3, while SYMMETRIC pads extents of 3 and 4 by their full size.
TEST(CMnCpuPaddingTest, EveryModeAndLayoutMatchesTheReference)
{
    CMnRefPtr<CMnCpuBackend> backend = makeCpuBackend(1);
    // One fill tensor serves all rows. Its value differs from the default of 0, so an ignored
    // third input shows up in the comparison.
    CMnRefPtr<CMnTensor> fill = storedTensor<float>({ 1 }, { 1.5f }, kFloat);
    for (const SPadCase& c : kPadCases) {
        SCOPED_TRACE(::testing::PrintToString(c.shape) + " padded by " + ::testing::PrintToString(c.pads));
        const std::vector<float> values = countingValues(elementsOf(c.shape));
        const bool packed = c.format == Format::NC4HW4;
        // Packed rows are stored in blocks from the same plain list of values and unpacked again
        // before the comparison, so one reference serves both kinds of layout.
        CMnRefPtr<CMnTensor> in = packed ? packedTensor(c.shape, values, kFloat) : storedTensor(c.shape, values, kFloat, c.format);
        CMnRefPtr<CMnTensor> pads = int32Tensor(c.pads);
        // Each extent grows by its own pair: { 2, 3, 3, 4 } with { 1, 0, 0, 2, 2, 1, 3, 0 }
        // becomes { 3, 5, 6, 7 }.
        CMnRefPtr<CMnTensor> out = outputTensor(paddedShape(c.shape, c.pads), kFloat, c.format);
        std::vector<CMnTensor*> inputs = { in.get(), pads.get() };
        if (c.withFill)
            inputs.push_back(fill.get());
        const CMnParameterOp op = paddingOp(c.mode);
        CMnRefPtr<CMnExecution> execution = createExecution(op, *backend, inputs, { out.get() });
        // The execution is dereferenced in the loop below, so a missing one has to end the test
        // here.
        ASSERT_TRUE(execution);
        // Twice: a second run starts from the first one's output.
        for (int run = 0; run < 2; ++run) {
            ASSERT_EQ(resizeAndRun(*execution, inputs, { out.get() }), CMnErrorCode::NoError);
            EXPECT_EQ(packed ? unpackedValues<float>(*out) : storedValues<float>(*out),
                paddedReference(values, c.shape, c.pads, c.mode, c.withFill ? 1.5f : 0.0f));
        }
    }
}

// Covers one-byte and two-byte elements. Pads { 1, 2 } around three values give one fill before
// and two after, six elements in all.
TEST(CMnCpuPaddingTest, NarrowIntegersAreFilledElementByElement)
{
    CMnRefPtr<CMnCpuBackend> backend = makeCpuBackend(1);
    CMnRefPtr<CMnTensor> pads = int32Tensor({ 1, 2 });
    const CMnParameterOp op = paddingOp(PadValueMode::CONSTANT);
    {
        CMnRefPtr<CMnTensor> in = storedTensor<std::int8_t>({ 3 }, { 1, 2, 3 }, kInt8);
        // The fill has the element type of the input, which the refusal test below shows to be
        // required.
        CMnRefPtr<CMnTensor> fill = storedTensor<std::int8_t>({ 1 }, { -7 }, kInt8);
        CMnRefPtr<CMnTensor> out = outputTensor({ 6 }, kInt8, Format::NCHW);
        const std::vector<CMnTensor*> inputs = { in.get(), pads.get(), fill.get() };
        CMnRefPtr<CMnExecution> execution = createExecution(op, *backend, inputs, { out.get() });
        ASSERT_EQ(resizeAndRun(*execution, inputs, { out.get() }), CMnErrorCode::NoError);
        EXPECT_EQ(storedValues<std::int8_t>(*out), (std::vector<std::int8_t> { -7, 1, 2, 3, -7, -7 }));
    }
    {
        CMnRefPtr<CMnTensor> in = storedTensor<std::int16_t>({ 3 }, { 1, 2, 3 }, kInt16);
        // 300 needs both bytes of an int16. A fill that repeated just its low byte, 44, would
        // store 11308 instead, so the expected values catch a bytewise fill.
        CMnRefPtr<CMnTensor> fill = storedTensor<std::int16_t>({ 1 }, { 300 }, kInt16);
        CMnRefPtr<CMnTensor> out = outputTensor({ 6 }, kInt16, Format::NCHW);
        const std::vector<CMnTensor*> inputs = { in.get(), pads.get(), fill.get() };
        CMnRefPtr<CMnExecution> execution = createExecution(op, *backend, inputs, { out.get() });
        ASSERT_EQ(resizeAndRun(*execution, inputs, { out.get() }), CMnErrorCode::NoError);
        EXPECT_EQ(storedValues<std::int16_t>(*out), (std::vector<std::int16_t> { 300, 1, 2, 3, 300, 300 }));
    }
}

// Pads of one before and two after make the two sides differ, so swapped sides would also fail.
TEST(CMnCpuPaddingTest, NarrowIntegersAreMirroredElementByElement)
{
    CMnRefPtr<CMnCpuBackend> backend = makeCpuBackend(1);
    CMnRefPtr<CMnTensor> pads = int32Tensor({ 1, 2 });
    // The output less the first input value, which differs for each type.
    const auto mirrored = [&](PadValueMode mode, CMnElementType type, auto first) {
        using Element = decltype(first);
        // The sums are computed as int, and converting them back inside a braced list would be a
        // narrowing error without the explicit Element casts.
        CMnRefPtr<CMnTensor> in = storedTensor<Element>({ 3 }, { first, Element(first + 1), Element(first + 2) }, type);
        CMnRefPtr<CMnTensor> out = outputTensor({ 6 }, type, Format::NCHW);
        const CMnParameterOp op = paddingOp(mode);
        CMnRefPtr<CMnExecution> execution = createExecution(op, *backend, { in.get(), pads.get() }, { out.get() });
        // EXPECT and not ASSERT, because ASSERT returns without a value and this lambda returns a
        // vector.
        EXPECT_EQ(resizeAndRun(*execution, { in.get(), pads.get() }, { out.get() }), CMnErrorCode::NoError);
        std::vector<int> values;
        // Subtracting first promotes to int and leaves the input index that each output element
        // came from, so both types can be compared with plain index lists.
        for (const Element value : storedValues<Element>(*out))
            values.push_back(value - first);
        return values;
    };
    // Position -1 reads index 1, and the two positions past the end read indices 1 and 0.
    // SYMMETRIC on the next line reads index 0 before the start, and 2 and 1 after the end.
    EXPECT_EQ(mirrored(PadValueMode::REFLECT, kInt8, std::int8_t(-5)), (std::vector<int> { 1, 0, 1, 2, 1, 0 }));
    EXPECT_EQ(mirrored(PadValueMode::SYMMETRIC, kInt16, std::int16_t(1000)), (std::vector<int> { 0, 0, 1, 2, 2, 1 }));
}

// These combinations still get an execution; it is OnResize that rejects them, with an error code
// and a log message.
TEST(CMnCpuPaddingTest, PaddingsThatDoNotFitAreRefusedBeforeAnyCopy)
{
    CMnRefPtr<CMnCpuBackend> backend = makeCpuBackend(1);
    constexpr CMnElementType kUint8 { CMnElementType::UnsignedInt, 8, 1 };
    CMnRefPtr<CMnTensor> in = storedTensor<float>({ 3 }, { 1, 2, 3 }, kFloat);
    CMnRefPtr<CMnTensor> bytes = storedTensor<std::uint8_t>({ 3 }, { 1, 2, 3 }, kUint8);
    CMnRefPtr<CMnTensor> byteFill = storedTensor<std::uint8_t>({ 1 }, { 9 }, kUint8);
    CMnRefPtr<CMnTensor> int8Fill = storedTensor<std::int8_t>({ 1 }, { 9 }, kInt8);
    CMnRefPtr<CMnTensor> out6 = outputTensor({ 6 }, kFloat, Format::NCHW);
    CMnRefPtr<CMnTensor> out5 = outputTensor({ 5 }, kFloat, Format::NCHW);
    CMnRefPtr<CMnTensor> out4 = outputTensor({ 4 }, kFloat, Format::NCHW);
    CMnRefPtr<CMnTensor> byteOut = outputTensor({ 5 }, kUint8, Format::NCHW);
    CMnRefPtr<CMnTensor> threeBefore = int32Tensor({ 3, 0 });
    CMnRefPtr<CMnTensor> oneOne = int32Tensor({ 1, 1 });
    CMnRefPtr<CMnTensor> negative = int32Tensor({ -1, 2 });
    CMnRefPtr<CMnTensor> shortPads = int32Tensor({ 1 });
    // The pointers are borrowed from the reference-counted tensors above, which must stay alive
    // until the loop over the table has finished.
    struct SRefusal {
        PadValueMode mode;
        std::vector<CMnTensor*> inputs;
        CMnTensor* output;
        CMnErrorCode code;
    };
    // Rows are built so that one thing is wrong at a time. Pads { -1, 2 } on 3 elements would give
    // exactly the 4 of the output, leaving the negative pad as the cause. Pads { 1, 1 } give 5,
    // not 6; one pad value cannot form a pair; an int8 fill does not match a float input. The last
    // row has matching sizes and types, so the unsigned element type itself is refused.
    const SRefusal refusals[] = {
        // REFLECT reaches two positions past the edge of 3, SYMMETRIC three.
        { PadValueMode::REFLECT, { in.get(), threeBefore.get() }, out6.get(), CMnErrorCode::SizeError },
        { PadValueMode::REFLECT, { in.get(), negative.get() }, out4.get(), CMnErrorCode::SizeError },
        { PadValueMode::CONSTANT, { in.get(), oneOne.get() }, out6.get(), CMnErrorCode::SizeError },
        { PadValueMode::CONSTANT, { in.get(), shortPads.get() }, out4.get(), CMnErrorCode::SizeError },
        { PadValueMode::CONSTANT, { in.get(), oneOne.get(), int8Fill.get() }, out5.get(), CMnErrorCode::SizeError },
        { PadValueMode::CONSTANT, { bytes.get(), oneOne.get(), byteFill.get() }, byteOut.get(),
            CMnErrorCode::NotSupported },
    };
    for (const SRefusal& r : refusals) {
        const CMnParameterOp op = paddingOp(r.mode);
        CMnRefPtr<CMnExecution> execution = createExecution(op, *backend, r.inputs, { r.output });
        CMnErrorCode code = CMnErrorCode::NoError;
        // OnResize runs inside the log capture, so its result leaves through the captured code
        // variable. An empty log fails the test even when the code is right.
        EXPECT_NE(engineLogOf([&] { code = execution->OnResize(r.inputs, { r.output }); }), "");
        EXPECT_EQ(code, r.code);
    }
    // The pads that REFLECT was refused are accepted here, since SYMMETRIC may reach as far as the
    // whole extent: positions -3, -2 and -1 read indices 2, 1 and 0.
    const CMnParameterOp symmetric = paddingOp(PadValueMode::SYMMETRIC);
    CMnRefPtr<CMnExecution> execution = createExecution(symmetric, *backend, { in.get(), threeBefore.get() }, { out6.get() });
    ASSERT_EQ(resizeAndRun(*execution, { in.get(), threeBefore.get() }, { out6.get() }), CMnErrorCode::NoError);
    EXPECT_EQ(storedValues<float>(*out6), (std::vector<float> { 3, 2, 1, 1, 2, 3 }));
}

TEST(CMnCpuPaddingTest, PackedInputsOfFiveDimensionsOrNarrowElementsHaveNoExecution)
{
    CMnRefPtr<CMnCpuBackend> backend = makeCpuBackend(1);
    CMnRefPtr<CMnTensor> five = outputTensor({ 1, 4, 2, 2, 2 }, kFloat, Format::NC4HW4);
    CMnRefPtr<CMnTensor> bytes = outputTensor({ 1, 4, 2, 2 }, kInt8, Format::NC4HW4);
    // Ten zeros are a pair for each of the five dimensions. With no padding the output shape
    // equals the input shape, which lets the same tensor stand as input and output below.
    CMnRefPtr<CMnTensor> pads = int32Tensor(std::vector<int>(10, 0));
    const CMnParameterOp op = paddingOp(PadValueMode::CONSTANT);
    // The whole log is compared, including the trailing newline, so a change to either message has
    // to be repeated here.
    for (const auto& [in, message] : { std::pair { five.get(), "Currently padding only support 4 dimension for NC4HW4\n" },
             std::pair { bytes.get(), "Currently padding NC4HW4 only support 32 bit padding\n" } }) {
        CMnRefPtr<CMnExecution> execution;
        // Before C++20 a lambda cannot portably capture a structured binding, hence the copy made
        // by in = in.
        EXPECT_EQ(engineLogOf([&, in = in] { execution = createExecution(op, *backend, { in, pads.get() }, { in }); }),
            message);
        EXPECT_FALSE(execution);
    }
}

} // namespace
