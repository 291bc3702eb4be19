#include "CMnSizeComputer.h"
#include "CMnTensor.h"
#include "CMnTestTensors.h"
#include "LogCapture.h"
#include "NetBuilder.h"

#include <gtest/gtest.h>

namespace {

using Format = CMnDimensionFormat;

// A net's bytes and its ops, read in place.
class CNet {
public:
    explicit CNet(std::vector<std::uint8_t> bytes)
        : m_bytes(std::move(bytes))
    {
    }
    const MnNet::Op* op(int index) const { return MnNet::GetNet(m_bytes.data())->oplists()->Get(index); }

private:
    std::vector<std::uint8_t> m_bytes;
};

CMnRefPtr<CMnTensor> unshaped()
{
    return CMnRefPtr<CMnTensor>(new CMnTensor(0, Format::NCHW));
}

TEST(CMnSizeComputerTest, OpsWithoutARuleTakeTheirInputsShape)
{
    const CNet net(NetBuilder()
                       .op(MnNet::OpType::Sigmoid, { "in" }, { "out" })
                       .op(MnNet::OpType::Split, { "in" }, { "a", "b" })
                       .finish());
    auto input = shapedTensor({ 1, 3, 8, 8 }, Format::NC4HW4, kInt8);
    auto output = unshaped();
    EXPECT_TRUE(CMnSizeComputer::computeOutputSize(net.op(0), { input.get() }, { output.get() }));
    EXPECT_EQ(output->shape(), (std::vector<int> { 1, 3, 8, 8 }));
    EXPECT_EQ(output->format(), Format::NC4HW4);
    EXPECT_EQ(output->elementType(), kInt8);
    EXPECT_TRUE(CMnSizeComputer::computeOutputSize(net.op(0), { input.get() }, { input.get() })) << "in place";
    EXPECT_EQ(input->shape(), (std::vector<int> { 1, 3, 8, 8 }));

    auto second = unshaped();
    bool computed = true;
    const std::string log = engineLogOf([&] {
        computed = CMnSizeComputer::computeOutputSize(net.op(1), { input.get() }, { output.get(), second.get() });
    });
    EXPECT_FALSE(computed);
    EXPECT_EQ(log, "Can't compute size for 88, name=op1!\n");
}

TEST(CMnSizeComputerTest, ShapeOnlyInputsNeedNoContent)
{
    using MnNet::OpType;
    struct SCase {
        OpType type;
        int input;
        bool needed;
    } cases[] = { { OpType::Const, 0, false }, { OpType::Shape, 0, false }, { OpType::Rank, 3, false },
        { OpType::ZeroGrad, 1, false }, { OpType::Reshape, 1, false }, { OpType::Reshape, 0, true },
        { OpType::Transpose, 1, false }, { OpType::Interp, 2, true }, { OpType::ReLU, 0, true },
        { OpType::ConvertTensor, 0, true }, { OpType::BinaryOp, 1, true } };
    for (const SCase& c : cases) {
        EXPECT_EQ(CMnSizeComputer::opNeedContent(static_cast<int>(c.type), c.input), c.needed)
            << MnNet::EnumNameOpType(c.type) << " " << c.input;
    }
}

TEST(CMnSizeComputerTest, ConversionsMoveTheChannelWithTheFormat)
{
    using MnNet::MnNetDataFormat;
    const CNet net(NetBuilder()
                       .convertTensor("a", "b", MnNetDataFormat::NC4HW4, MnNetDataFormat::NHWC)
                       .convertTensor("b", "c", MnNetDataFormat::NHWC, MnNetDataFormat::NC4HW4)
                       .convertTensor("c", "d", MnNetDataFormat::NCHW, MnNetDataFormat::NHWC4)
                       .finish());
    struct SCase {
        int op;
        std::vector<int> shape;
        Format from;
        std::vector<int> expected;
        Format to;
    } cases[] = {
        { 0, { 1, 3, 4, 5 }, Format::NC4HW4, { 1, 4, 5, 3 }, Format::NHWC },
        { 0, { 3, 4 }, Format::NC4HW4, { 3, 4 }, Format::NHWC },
        { 0, { 2, 3, 4, 5, 6 }, Format::NCHW, { 2, 4, 5, 6, 3 }, Format::NHWC },
        { 0, { 1, 4, 5, 3 }, Format::NHWC4, { 1, 4, 5, 3 }, Format::NHWC },
        { 1, { 1, 4, 5, 3 }, Format::NHWC, { 1, 3, 4, 5 }, Format::NC4HW4 },
        { 1, { 7, 2, 9 }, Format::NHWC, { 7, 9, 2 }, Format::NC4HW4 },
        { 2, { 1, 3, 4, 5 }, Format::NCHW, { 1, 4, 5, 3 }, Format::NHWC4 },
    };
    for (const SCase& c : cases) {
        auto input = shapedTensor(c.shape, c.from, kInt8);
        auto output = unshaped();
        ASSERT_TRUE(CMnSizeComputer::computeOutputSize(net.op(c.op), { input.get() }, { output.get() }));
        EXPECT_EQ(output->shape(), c.expected) << testing::PrintToString(c.shape);
        EXPECT_EQ(output->format(), c.to);
        EXPECT_EQ(output->elementType(), kInt8);
    }
    auto flat = shapedTensor({ 6 }, Format::NCHW);
    auto output = unshaped();
    EXPECT_EQ(engineLogOf([&] {
        EXPECT_FALSE(CMnSizeComputer::computeOutputSize(net.op(0), { flat.get() }, { output.get() }));
    }),
        "")
        << "a rank of 1 fails without a message";
}

TEST(CMnSizeComputerTest, AConversionWithoutItsTableIsRefused)
{
    NetBuilder net;
    const auto wrongTable = MnNet::CreateInputDirect(net.builder());
    const CNet bare(
        net.op(MnNet::OpType::ConvertTensor, { "a" }, { "b" })
            .op(MnNet::OpType::ConvertTensor, { "a" }, { "b" }, MnNet::OpParameter::Input, wrongTable.Union())
            .finish());
    auto input = shapedTensor({ 1, 3, 4, 5 }, Format::NCHW);
    auto output = unshaped();
    for (int op : { 0, 1 }) {
        bool computed = true;
        const std::string log = engineLogOf(
            [&] { computed = CMnSizeComputer::computeOutputSize(bare.op(op), { input.get() }, { output.get() }); });
        EXPECT_FALSE(computed);
        EXPECT_EQ(log, "Op op" + std::to_string(op) + " has no TensorConvertInfo parameters for its shape!\n");
    }
    // A table without a destination converts to the schema's default, NCHW.
    NetBuilder defaults;
    const auto empty = MnNet::CreateTensorConvertInfo(defaults.builder());
    const CNet withDefaults(
        defaults
            .op(MnNet::OpType::ConvertTensor, { "a" }, { "b" }, MnNet::OpParameter::TensorConvertInfo, empty.Union())
            .finish());
    auto nhwc = shapedTensor({ 1, 4, 5, 3 }, Format::NHWC);
    ASSERT_TRUE(CMnSizeComputer::computeOutputSize(withDefaults.op(0), { nhwc.get() }, { output.get() }));
    EXPECT_EQ(output->format(), Format::NCHW);
    EXPECT_EQ(output->shape(), (std::vector<int> { 1, 3, 4, 5 }));
}

} // namespace
