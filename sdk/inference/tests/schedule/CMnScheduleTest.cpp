#include "CMnSchedule.h"
#include "LogCapture.h"
#include "MnDag.h"
#include "NetBuilder.h"

#include <gtest/gtest.h>

namespace {

using MnNet::MnNetDataFormat;
using MnNet::OpType;
using Format = CMnDimensionFormat;

// A net's bytes, kept while its schedule points into them.
struct SScheduled {
    std::vector<std::uint8_t> bytes;
    CMnScheduleInfo info;
    std::string log;

    const MnNet::Net* net() const { return MnNet::GetNet(bytes.data()); }
    std::vector<std::string> unitNames(std::size_t pipeline = 0) const
    {
        std::vector<std::string> names;
        for (const CMnUnitInfo& unit : info.pipelines.at(pipeline).second)
            names.push_back(unit.op->name()->str());
        return names;
    }
    std::vector<std::string> names(const std::map<std::string, CMnTensor*>& map) const
    {
        std::vector<std::string> keys;
        for (const auto& entry : map)
            keys.push_back(entry.first);
        return keys;
    }
    int useCount(int tensor) const { return info.allTensors.at(static_cast<std::size_t>(tensor)).first; }
    CMnTensor& tensor(int index) const { return *info.allTensors.at(static_cast<std::size_t>(index)).second; }
};

SScheduled scheduleOf(std::vector<std::uint8_t> bytes, const CMnScheduleConfig& config = {})
{
    SScheduled result;
    result.bytes = std::move(bytes);
    result.log = engineLogOf([&] { result.info = CMnSchedule::schedule(result.net(), { config }); });
    return result;
}

// Input (tensor 0), Convolution (0 to 1), Softmax (1 to 2).
std::vector<std::uint8_t> smallNet(const std::vector<int>& dims = { 1, 3, 8, 8 })
{
    return NetBuilder()
        .input("data", dims, MnNet::DataType::DT_FLOAT, MnNetDataFormat::NC4HW4)
        .op(OpType::Convolution, { "data" }, { "conv" })
        .op(OpType::Softmax, { "conv" }, { "prob" })
        .finish();
}

TEST(CMnScheduleTest, AWholeModelBecomesOnePipeline)
{
    const SScheduled s = scheduleOf(smallNet());
    ASSERT_EQ(s.info.pipelines.size(), 1u);
    EXPECT_EQ(s.info.pipelines[0].first.type, CMnForwardType::Cpu);
    EXPECT_EQ(s.info.pipelines[0].first.threadCount, 4);
    EXPECT_EQ(s.unitNames(), (std::vector<std::string> { "op1", "op2" })) << "the Input op is left out";
    EXPECT_EQ(s.names(s.info.inputs), (std::vector<std::string> { "data" }));
    EXPECT_EQ(s.names(s.info.outputs), (std::vector<std::string> { "prob" }));
    EXPECT_EQ(s.useCount(0), 1);
    EXPECT_EQ(s.useCount(1), 1);
    EXPECT_EQ(s.useCount(2), 1) << "the output's own count";
    EXPECT_EQ(s.tensor(0).usage(), CMnTensorUsage::Input);
    EXPECT_EQ(s.tensor(1).usage(), CMnTensorUsage::Normal);
    EXPECT_EQ(s.tensor(2).usage(), CMnTensorUsage::Output);
    EXPECT_EQ(s.info.inputs.at("data"), &s.tensor(0));
    const CMnUnitInfo& convolution = s.info.pipelines[0].second[0];
    EXPECT_EQ(convolution.inputs, (std::vector<CMnTensor*> { &s.tensor(0) }));
    EXPECT_EQ(convolution.outputs, (std::vector<CMnTensor*> { &s.tensor(1) }));
    EXPECT_TRUE(s.info.validForResize);
    EXPECT_EQ(s.tensor(1).dimensions(), 4) << "other tensors start as four empty NCHW extents";
    EXPECT_EQ(s.tensor(1).format(), Format::NCHW);
}

TEST(CMnScheduleTest, InputsTakeTheirModelShapes)
{
    struct SCase {
        std::vector<int> dims;
        MnNetDataFormat format;
        int width;
        int height;
        std::vector<int> expected;
        bool valid;
    } cases[] = {
        { { -1, 3, 224, 224 }, MnNetDataFormat::NC4HW4, 0, 0, { 1, 3, 224, 224 }, true },
        { { 1, 3, -1, -1 }, MnNetDataFormat::NC4HW4, 0, 0, { 1, 3, -1, -1 }, false },
        { { 1, 224, 224, 3 }, MnNetDataFormat::NHWC, 320, 240, { 1, 240, 320, 3 }, true },
        { { 1, 3, 224, 224 }, MnNetDataFormat::NC4HW4, 320, 240, { 1, 3, 240, 320 }, true },
        { { 3, 224, 224 }, MnNetDataFormat::NCHW, 320, 240, { 3, 224, 224 }, true },
    };
    for (const SCase& c : cases) {
        CMnScheduleConfig config;
        config.inputWidth = c.width;
        config.inputHeight = c.height;
        const SScheduled s = scheduleOf(NetBuilder()
                                            .input("data", c.dims, MnNet::DataType::DT_INT8, c.format)
                                            .op(OpType::ReLU, { "data" }, { "out" })
                                            .finish(),
            config);
        EXPECT_EQ(s.tensor(0).shape(), c.expected) << testing::PrintToString(c.dims);
        EXPECT_EQ(s.info.validForResize, c.valid);
        EXPECT_EQ(s.tensor(0).elementType(), (CMnElementType { 0, 8, 1 }));
        EXPECT_EQ(s.tensor(0).format(), dimensionFormatFromModel(static_cast<int>(c.format)));
    }
}

TEST(CMnScheduleTest, SavedTensorsBecomeOutputs)
{
    CMnScheduleConfig config;
    config.saveTensors = { "conv", "data", "nothing" };
    const SScheduled s = scheduleOf(smallNet(), config);
    EXPECT_EQ(s.log, "Bad output name: nothing\n");
    EXPECT_EQ(s.names(s.info.outputs), (std::vector<std::string> { "conv", "data", "prob" }));
    EXPECT_EQ(s.useCount(1), 2) << "read by Softmax and kept as an output";
    EXPECT_EQ(s.tensor(1).usage(), CMnTensorUsage::Output);
    EXPECT_EQ(s.names(s.info.inputs), (std::vector<std::string> { "data" }));
    EXPECT_EQ(s.tensor(0).usage(), CMnTensorUsage::Output) << "an input also saved ends as an output";
}

TEST(CMnScheduleTest, AnAutomaticBackendFallsBackToTheBackup)
{
    CMnScheduleConfig config;
    config.type = CMnForwardType::Auto;
    config.numThread = 2;
    const SScheduled s = scheduleOf(smallNet(), config);
    EXPECT_EQ(s.log, "Can't find type=1 backend, use 0 instead\n");
    EXPECT_EQ(s.info.pipelines[0].first.type, CMnForwardType::Cpu);
    EXPECT_EQ(s.info.pipelines[0].first.threadCount, 2);
}

// Seven ReLU ops in a chain after the Input: op0 Input, op1 .. op7.
std::vector<std::uint8_t> chain()
{
    NetBuilder builder;
    builder.input("t0", { 1, 4 });
    for (int i = 1; i <= 7; ++i)
        builder.op(OpType::ReLU, { "t" + std::to_string(i - 1) }, { "t" + std::to_string(i) });
    return builder.outputs({ "t7" }).finish();
}

TEST(CMnScheduleTest, PathsScheduleThePartBetweenTheirOps)
{
    CMnScheduleConfig config;
    config.pathInputs = { "op2" };
    config.pathOutputs = { "op5" };
    SScheduled s = scheduleOf(chain(), config);
    EXPECT_EQ(s.unitNames(), (std::vector<std::string> { "op2", "op3", "op4", "op5" }));
    EXPECT_EQ(s.names(s.info.inputs), (std::vector<std::string> { "t1" })) << "produced outside the path";
    EXPECT_EQ(s.names(s.info.outputs), (std::vector<std::string> { "t5", "t7" })) << "and the model's named output";

    config.pathInputs = { "op5", "op1" };
    config.pathOutputs = { "op3", "op4" };
    s = scheduleOf(chain(), config);
    EXPECT_EQ(s.log, "op order incorrect end op 'op3' before begin op 'op5', please check!\n");
    EXPECT_EQ(s.unitNames(), (std::vector<std::string> { "op1", "op2", "op3", "op4" }));

    config.pathInputs = { "op5" };
    config.pathOutputs = { "op3" };
    s = scheduleOf(chain(), config);
    EXPECT_TRUE(s.unitNames().empty()) << "no path left";

    config.pathInputs = { "op1", "op3" };
    config.pathOutputs = { "op4", "op6" };
    s = scheduleOf(chain(), config);
    EXPECT_EQ(s.unitNames(), (std::vector<std::string> { "op1", "op2", "op3", "op4", "op5", "op6" }))
        << "shared ops once, in an order both paths keep";

    config.pathInputs = { "missing" };
    config.pathOutputs = { "gone", "op2" };
    s = scheduleOf(chain(), config);
    EXPECT_EQ(s.log, "Can't find op 'missing' as start op!\nCan't find op 'gone' as end op!\n");
    EXPECT_EQ(s.unitNames().size(), 7u);
}

TEST(CMnScheduleTest, UnsoundModelsGiveNoSchedule)
{
    flatbuffers::FlatBufferBuilder builder;
    const auto names = builder.CreateVectorOfStrings({ "a", "b" });
    const auto bad = MnNet::CreateOp(builder, builder.CreateVector(std::vector<int> { 0 }), MnNet::OpParameter::NONE, 0,
        builder.CreateString("wild"), builder.CreateVector(std::vector<int> { 2 }), OpType::ReLU);
    builder.Finish(MnNet::CreateNet(builder, 0, 0, 0, builder.CreateVector(std::vector { bad }), 0, 0, 0, names));
    SScheduled s = scheduleOf({ builder.GetBufferPointer(), builder.GetBufferPointer() + builder.GetSize() });
    EXPECT_EQ(s.log, "Op wild names tensor 2 of 2!\n");
    EXPECT_TRUE(s.info.pipelines.empty());
    EXPECT_TRUE(s.info.allTensors.empty());

    s = scheduleOf(NetBuilder().op(OpType::Input, {}, { "data" }).finish());
    EXPECT_EQ(s.log, "Input op op0 has no Input table or no output!\n");
    EXPECT_TRUE(s.info.pipelines.empty());
    s = scheduleOf(NetBuilder().input("data", { 1, 1, 1, 1, 1, 1, 1 }).finish());
    EXPECT_EQ(s.log, "Input op op0 has 7 dimensions, more than 6!\n");
    s = scheduleOf(NetBuilder().finishWithoutOplist());
    EXPECT_EQ(s.log, "Invalid net for schedule!\n");
    EXPECT_FALSE(s.info.validForResize);
}

TEST(CMnScheduleTest, TheGraphSortKeepsEveryEdgeAndFindsCycles)
{
    Dag::Graph<int> graph;
    auto a = graph.addNode(1);
    auto b = graph.addNode(2);
    auto c = graph.addNode(3);
    graph.addEdge(a, c);
    graph.addEdge(c, b);
    std::vector<Dag::Graph<int>::NodePtr> sorted;
    ASSERT_TRUE(graph.topologicalSort(sorted));
    ASSERT_EQ(sorted.size(), 3u);
    EXPECT_EQ(sorted[0]->data, 1);
    EXPECT_EQ(sorted[1]->data, 3);
    EXPECT_EQ(sorted[2]->data, 2);
    graph.addEdge(b, a);
    sorted.clear();
    EXPECT_FALSE(graph.topologicalSort(sorted)) << "a cycle leaves its nodes unplaced";
}

} // namespace
