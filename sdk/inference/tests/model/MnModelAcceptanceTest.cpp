/*
 * Builds serialized nets in memory and checks which of them the acceptance function takes, what it
 * returns and which message it logs on refusal. An accepted buffer yields a pointer into the
 * caller's bytes, while a refused one yields null and a message. The cases cover well-formed nets,
 * damaged bytes, missing as opposed to empty lists, and the limit on the number of tables. The
 * logged text is compared as a whole, so a surplus message fails a test too.
 */
#include "MnModelAcceptance.h"
#include "LogCapture.h"
#include "NetBuilder.h"

#include <gtest/gtest.h>

namespace {

// The returned net points into bytes, so the vector must outlive each use of it. The previous
// content of log is replaced.
const MnNet::Net* acceptLogging(const std::vector<std::uint8_t>& bytes, std::string& log)
{
    const MnNet::Net* net = nullptr;
    log = engineLogOf([&] { net = acceptModelBuffer(bytes.data(), bytes.size()); });
    return net;
}

TEST(MnModelAcceptanceTest, AWrittenNetIsReadInPlace)
{
    NetBuilder builder;
    builder.input("data", { 1, 5, 7, 9 }, MnNet::DataType::DT_FLOAT, MnNet::MnNetDataFormat::NCHW)
        .convertTensor("data", "packed", MnNet::MnNetDataFormat::NCHW, MnNet::MnNetDataFormat::NC4HW4);
    const std::vector<std::uint8_t> bytes = builder.outputs({ "packed" }).finish();
    std::string log;
    const MnNet::Net* net = acceptLogging(bytes, log);
    // A fatal assertion is needed because the lines below dereference net.
    ASSERT_NE(net, nullptr) << log;
    EXPECT_EQ(log, "");
    // A FlatBuffers buffer starts with the offset of its root table. If the distance from the
    // first byte to net equals that offset, the net was read in place and not copied.
    EXPECT_EQ(reinterpret_cast<const std::uint8_t*>(net) - bytes.data(),
        flatbuffers::ReadScalar<flatbuffers::uoffset_t>(bytes.data()))
        << "the root table inside the caller's bytes";
    ASSERT_EQ(net->oplists()->size(), 2u);
    const MnNet::Op* input = net->oplists()->Get(0);
    EXPECT_EQ(input->type(), MnNet::OpType::Input);
    ASSERT_NE(input->main_as_Input(), nullptr);
    EXPECT_EQ(std::vector<int>(input->main_as_Input()->dims()->begin(), input->main_as_Input()->dims()->end()),
        (std::vector<int> { 1, 5, 7, 9 }));
    const MnNet::Op* convert = net->oplists()->Get(1);
    EXPECT_EQ(convert->main_as_TensorConvertInfo()->dest(), MnNet::MnNetDataFormat::NC4HW4);
    // Ops refer to tensors by their position in the name list: "data" came first and has index 0,
    // "packed" has index 1.
    EXPECT_EQ(convert->inputIndexes()->Get(0), 0);
    EXPECT_EQ(convert->outputIndexes()->Get(0), 1);
    EXPECT_EQ(net->tensorName()->Get(1)->str(), "packed");
    EXPECT_EQ(net->outputName()->Get(0)->str(), "packed");
}

TEST(MnModelAcceptanceTest, SchemaDefaultsAreThoseOfTheRevision)
{
    // The table is created without any field, so the accessors return the schema defaults, and the
    // absent dims vector reads as null.
    flatbuffers::FlatBufferBuilder builder;
    builder.Finish(MnNet::CreateInput(builder));
    const auto* input = flatbuffers::GetRoot<MnNet::Input>(builder.GetBufferPointer());
    EXPECT_EQ(input->dims(), nullptr);
    EXPECT_EQ(input->dtype(), MnNet::DataType::DT_FLOAT);
    EXPECT_EQ(input->dformat(), MnNet::MnNetDataFormat::NC4HW4);
    // These numbers pin the ends of the enumerations. With 84 as the last parameter tag, the tag
    // 85 used among the malformed buffers is the first one out of range.
    EXPECT_EQ(static_cast<int>(MnNet::OpType::MAX), 518);
    EXPECT_EQ(static_cast<int>(MnNet::OpParameter::MAX), 84);
    EXPECT_EQ(static_cast<int>(MnNet::OpParameter::TensorConvertInfo), 66);
    EXPECT_STREQ(MnNet::EnumNameOpType(MnNet::OpType::ConvertTensor), "ConvertTensor");
}

TEST(MnModelAcceptanceTest, MalformedBuffersAreRefusedWithTheirMessage)
{
    // Structural damage shares one message, while a missing op list and an op without outputs have
    // their own. The op number counts from zero: the input is 0, the two ReLU ops are 1 and 2, so
    // the first op without outputs is 3. The following op lacks outputs as well but is not
    // reported, since checking ends at the first.
    struct SCase {
        const char* what;
        std::vector<std::uint8_t> bytes;
        const char* message;
    } cases[] = {
        { "four bytes", malformedTooShort(), "Invalid model buffer to create interpreter!\n" },
        { "cut in half", malformedTruncated(), "Invalid model buffer to create interpreter!\n" },
        { "misaligned root", malformedMisalignedRoot(), "Invalid model buffer to create interpreter!\n" },
        { "parameter tag 85", malformedParameterTag(), "Invalid model buffer to create interpreter!\n" },
        { "no op list", NetBuilder().input("data", { 1 }).finishWithoutOplist(), "Model has no oplist!\n" },
        { "fourth op without outputs",
            NetBuilder()
                .input("data", { 1 })
                .op(MnNet::OpType::ReLU, { "data" }, { "a" })
                .op(MnNet::OpType::ReLU, { "a" }, { "b" })
                .opWithoutOutputs(MnNet::OpType::ReLU)
                .opWithoutOutputs(MnNet::OpType::ReLU)
                .finish(),
            "Invalid Model, the 3 op is empty!\n" },
    };
    for (const SCase& c : cases) {
        std::string log;
        EXPECT_EQ(acceptLogging(c.bytes, log), nullptr) << c.what;
        EXPECT_EQ(log, c.message) << c.what;
    }
}

TEST(MnModelAcceptanceTest, NullAndEmptyBuffersAreRefusedByName)
{
    // The net itself is well formed, so the refusals come from the null pointer alone in the first
    // call and from the zero size alone in the second.
    const std::vector<std::uint8_t> bytes = NetBuilder().input("data", { 1 }).finish();
    std::string log = engineLogOf([&] {
        EXPECT_EQ(acceptModelBuffer(nullptr, bytes.size()), nullptr);
        EXPECT_EQ(acceptModelBuffer(bytes.data(), 0), nullptr);
    });
    EXPECT_EQ(log, "Empty model buffer to create interpreter!\nEmpty model buffer to create interpreter!\n");
}

TEST(MnModelAcceptanceTest, EmptyListsPass)
{
    std::string log;
    // Finishing without adding ops still writes an op list, with no entries. That passes, unlike
    // the net whose list is absent.
    const std::vector<std::uint8_t> noOps = NetBuilder().finish();
    EXPECT_NE(acceptLogging(noOps, log), nullptr) << log;
    const std::vector<std::uint8_t> noOutputs = NetBuilder().op(MnNet::OpType::ReLU, {}, {}).finish();
    EXPECT_NE(acceptLogging(noOutputs, log), nullptr) << "an empty output list is not a missing one";
}

TEST(MnModelAcceptanceTest, AMillionTablesAtMost)
{
    std::string log;
    // The net table counts too: 999999 ops and the net make exactly 1000000 tables, which is still
    // accepted. One more op exceeds the limit and is refused with the same message as a damaged
    // buffer.
    const std::vector<std::uint8_t> atLimit = netOfManyOps(999999);
    EXPECT_NE(acceptLogging(atLimit, log), nullptr) << "the net and its ops: a million tables";
    const std::vector<std::uint8_t> beyond = netOfManyOps(1000000);
    EXPECT_EQ(acceptLogging(beyond, log), nullptr);
    EXPECT_EQ(log, "Invalid model buffer to create interpreter!\n");
}

} // namespace
