/*
 * Checks shape rules whose result often depends on what an input holds, such as a permutation, an
 * axis or a list of paddings, and not on its shape alone. Each case makes its tensors in a
 * CTensors object, and computeFor wraps a single op in a net, runs its rule and returns the
 * verdict with the log. One table lists inputs with the extents they must give, another lists
 * inputs that must be refused with a certain message. The raw tensor pointers are borrowed, so the
 * CTensors object has to outlive the call.
 */
#include "CMnSizeComputer.h"
#include "CMnTensor.h"
#include "LogCapture.h"
#include "NetBuilder.h"
#include "TestElementTypes.h"

#include <gtest/gtest.h>

namespace {

using Format = CMnDimensionFormat;
using MnNet::OpType;

// Tensors that a case owns: shaped inputs without content, and int32 inputs holding values.
class CTensors {
public:
    // The result has a shape but no host memory, which the refusal cases use to stand for content
    // that cannot be read. The returned pointer stays valid as the list grows, since only the
    // references move.
    CMnTensor* shaped(const std::vector<int>& shape, Format format = Format::NCHW, CMnElementType type = kFloat)
    {
        m_tensors.emplace_back(CMnTensor::createDevice(shape, type, format));
        return m_tensors.back().get();
    }
    // Makes a tensor of one dimension with one entry per value. The values are stored as int32
    // whatever the type says, so a type narrower than 32 bits would not have room for them.
    CMnTensor* values(const std::vector<int>& values, CMnElementType type = kInt32)
    {
        m_tensors.emplace_back(CMnTensor::create({ static_cast<int>(values.size()) }, type, nullptr, Format::NCHW));
        std::copy(values.begin(), values.end(), m_tensors.back()->host<std::int32_t>());
        return m_tensors.back().get();
    }
    // Starts at rank 0 and NCHW, so another shape or format seen later was set by a rule.
    CMnTensor* output()
    {
        m_tensors.emplace_back(new CMnTensor(0, Format::NCHW));
        return m_tensors.back().get();
    }

private:
    std::vector<CMnRefPtr<CMnTensor>> m_tensors;
};

// One op of the type, named "probe", and the result of its rule.
struct SOutcome {
    bool computed = false;
    std::string log;
};

// The op carries no parameter table and no tensor names; the rule sees the tensors passed here and
// its own defaults.
SOutcome computeFor(OpType type, const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs)
{
    NetBuilder builder;
    const std::vector<std::uint8_t> bytes = builder.op(type, {}, {}).finish();
    // Points into bytes, which must therefore live until the rule has run.
    const MnNet::Op* op = MnNet::GetNet(bytes.data())->oplists()->Get(0);
    SOutcome outcome;
    outcome.log = engineLogOf([&] { outcome.computed = CMnSizeComputer::computeOutputSize(op, inputs, outputs); });
    return outcome;
}

TEST(CMnContentShapeRulesTest, ShapesAndRanksAreInt32)
{
    CTensors t;
    CMnTensor* out = t.output();
    ASSERT_TRUE(computeFor(OpType::Shape, { t.shaped({ 1, 3, 4 }) }, { out }).computed);
    EXPECT_EQ(out->shape(), (std::vector<int> { 3 }));
    EXPECT_EQ(out->elementType(), kInt32);
    EXPECT_EQ(out->format(), Format::NHWC) << "the op's layout, NHWC when absent";
    // A packed tensor counts as four-dimensional even when made with two extents, so the answer is
    // 4 and not 2.
    ASSERT_TRUE(computeFor(OpType::Shape, { t.shaped({ 1, 3 }, Format::NC4HW4) }, { out }).computed);
    EXPECT_EQ(out->shape(), (std::vector<int> { 4 }));
    // A rank is a scalar, so the rule has to clear the one dimension left in out by the call
    // before.
    ASSERT_TRUE(computeFor(OpType::Rank, { t.shaped({ 1, 3, 4 }) }, { out }).computed);
    EXPECT_EQ(out->dimensions(), 0);
    EXPECT_EQ(out->elementType(), kInt32);
}

TEST(CMnContentShapeRulesTest, ContentsGiveTheExtents)
{
    struct SCase {
        const char* what;
        OpType type;
        // A function rather than a list, so that the tensors are made in the CTensors of the
        // running case.
        std::function<std::vector<CMnTensor*>(CTensors&)> inputs;
        std::vector<int> expected;
    } cases[] = {
        { "transpose", OpType::Transpose,
            [](CTensors& t) {
                // Entry i names the input axis that becomes output axis i: axes 2, 0, 1 of 2x3x4
                // give 4x2x3.
                return std::vector { t.shaped({ 2, 3, 4 }), t.values({ 2, 0, 1 }) };
            },
            { 4, 2, 3 } },
        { "gather", OpType::Gather,
            [](CTensors& t) {
                // The shape of the indices takes the place of axis 0: 10 becomes 2x5 and the 3
                // stays.
                return std::vector { t.shaped({ 10, 3 }), t.shaped({ 2, 5 }, Format::NCHW, kInt32) };
            },
            { 2, 5, 3 } },
        { "gather v2 on axis 1", OpType::GatherV2,
            [](CTensors& t) {
                return std::vector { t.shaped({ 4, 6, 7 }), t.shaped({ 2 }), t.values({ 1 }) };
            },
            { 4, 2, 7 } },
        { "gather v2 on axis -1", OpType::GatherV2,
            [](CTensors& t) {
                // -1 counts from the end, here axis 2, so the 7 gives way to 2x3 and the rank
                // grows to 4.
                return std::vector { t.shaped({ 4, 6, 7 }), t.shaped({ 2, 3 }), t.values({ -1 }) };
            },
            { 4, 6, 2, 3 } },
        { "gather v2 without axis", OpType::GatherV2,
            [](CTensors& t) {
                // With no third input the axis is 0.
                return std::vector { t.shaped({ 4, 6 }), t.shaped({ 5 }) };
            },
            { 5, 6 } },
        { "fill", OpType::Fill,
            [](CTensors& t) {
                return std::vector { t.values({ 2, 1, 3 }), t.shaped({}) };
            },
            { 2, 1, 3 } },
        { "padding", OpType::Padding,
            [](CTensors& t) {
                // The values are pairs of before and after, one pair per dimension: the last two
                // extents become 4+1+1 = 6 and 4+2+2 = 8.
                return std::vector { t.shaped({ 1, 3, 4, 4 }), t.values({ 0, 0, 0, 0, 1, 1, 2, 2 }) };
            },
            { 1, 3, 6, 8 } },
        { "suppression below the maximum", OpType::NonMaxSuppressionV2,
            [](CTensors& t) {
                // The output is the smaller of the box count and the maximum: 7 boxes against 10
                // here, 7 against 3 in the next case.
                return std::vector { t.shaped({ 7, 4 }), t.shaped({ 7 }), t.values({ 10 }) };
            },
            { 7 } },
        { "suppression at the maximum", OpType::NonMaxSuppressionV2,
            [](CTensors& t) {
                return std::vector { t.shaped({ 7, 4 }), t.shaped({ 7 }), t.values({ 3 }) };
            },
            { 3 } },
        { "scatter", OpType::ScatterNd,
            [](CTensors& t) {
                // The extents come from the values of input 2; the other two only have to agree,
                // here on 4 entries.
                return std::vector { t.shaped({ 4, 1 }, Format::NCHW, kInt32), t.shaped({ 4, 5 }), t.values({ 8, 5 }) };
            },
            { 8, 5 } },
    };
    for (const SCase& c : cases) {
        CTensors t;
        CMnTensor* out = t.output();
        const std::vector<CMnTensor*> inputs = c.inputs(t);
        const SOutcome outcome = computeFor(c.type, inputs, { out });
        // Stops at a refusal, since the shape would then say nothing about the rule.
        ASSERT_TRUE(outcome.computed) << c.what << ": " << outcome.log;
        EXPECT_EQ(out->shape(), c.expected) << c.what;
    }
}

TEST(CMnContentShapeRulesTest, ContentsAreCheckedBeforeTheyAreRead)
{
    // One message serves several causes: too few entries, another element type, or no host memory.
    const std::string noInt32 = "does not hold the";
    struct SCase {
        const char* what;
        OpType type;
        std::function<std::vector<CMnTensor*>(CTensors&)> inputs;
        std::string message;
    } cases[] = {
        { "short permutation", OpType::Transpose,
            [](CTensors& t) {
                return std::vector { t.shaped({ 2, 3, 4 }), t.values({ 1, 0 }) };
            },
            noInt32 },
        { "float permutation", OpType::Transpose,
            [](CTensors& t) {
                return std::vector { t.shaped({ 2, 3 }), t.values({ 1, 0 }, kFloat) };
            },
            noInt32 },
        { "permutation beyond the rank", OpType::Transpose,
            [](CTensors& t) {
                // The count and type are right, so this reaches the check of each entry against
                // the rank of 2.
                return std::vector { t.shaped({ 2, 3 }), t.values({ 1, 5 }) };
            },
            "permutation entry 5" },
        { "permutation without content", OpType::Transpose,
            [](CTensors& t) {
                return std::vector { t.shaped({ 2, 3 }), t.shaped({ 2 }, Format::NCHW, kInt32) };
            },
            noInt32 },
        { "axis beyond the rank", OpType::GatherV2,
            [](CTensors& t) {
                // One past the last axis: a rank of 2 has axes 0 and 1.
                return std::vector { t.shaped({ 4, 6 }), t.shaped({ 2 }), t.values({ 2 }) };
            },
            "axis 2 is outside" },
        { "seven dimensions", OpType::Fill,
            [](CTensors& t) {
                return std::vector { t.values({ 1, 1, 1, 1, 1, 1, 1 }), t.shaped({}) };
            },
            "7 dimensions are more than 6!" },
        { "negative extent", OpType::Fill,
            [](CTensors& t) {
                return std::vector { t.values({ 2, -3 }), t.shaped({}) };
            },
            "negative extent -3!" },
        { "fill shape longer than its values", OpType::Fill,
            [](CTensors& t) {
                // Declares three entries but has no memory behind them, so the rule must look at
                // the content and not just at the extent.
                return std::vector { t.shaped({ 3 }, Format::NCHW, kInt32), t.shaped({}) };
            },
            noInt32 },
        { "gather of seven dimensions", OpType::Gather,
            [](CTensors& t) {
                // The indices replace one axis, so the rank would be 4 - 1 + 4 = 7, above the
                // limit of 6.
                return std::vector { t.shaped({ 2, 2, 2, 2 }), t.shaped({ 2, 2, 2, 2 }) };
            },
            "7 dimensions" },
        { "padding one input", OpType::Padding,
            [](CTensors& t) {
                return std::vector { t.shaped({ 1, 3 }) };
            },
            "Padding inputs or outputs number error: 1 -> 1\n" },
        { "padding too short", OpType::Padding,
            [](CTensors& t) {
                // Four dimensions need eight values, and four cover only two of them.
                return std::vector { t.shaped({ 1, 3, 4, 4 }), t.values({ 0, 0, 1, 1 }) };
            },
            "Padding blob size not match output's dimension\n" },
        { "padding past the int range", OpType::Padding,
            [](CTensors& t) {
                // 4 + 2147483647 + 1 = 2147483652 does not fit an int. The message shows the true
                // sum, so it has to be formed in a wider type.
                return std::vector { t.shaped({ 1, 3, 4, 4 }), t.values({ 0, 0, 0, 0, 2147483647, 1, 0, 0 }) };
            },
            "the padded extent 2147483652 is out of range!" },
        { "padding below the int range", OpType::Padding,
            [](CTensors& t) {
                // The lowest int is written as a difference because 2147483648 is not an int
                // literal. The sum is 4 - 2 * 2147483648 = -4294967292.
                return std::vector { t.shaped({ 1, 3, 4, 4 }),
                    t.values({ 0, 0, 0, 0, -2147483647 - 1, -2147483647 - 1, 0, 0 }) };
            },
            "the padded extent -4294967292 is out of range!" },
        { "scatter shape of rank 2", OpType::ScatterNd,
            [](CTensors& t) {
                // This shape has no content either, yet the message about its rank is expected, so
                // the lack of content must not hide it.
                return std::vector { t.shaped({ 4, 1 }), t.shaped({ 4, 5 }), t.shaped({ 2, 1 }, Format::NCHW, kInt32) };
            },
            "shape rank should be one\n" },
        { "scatter indices against updates", OpType::ScatterNd,
            [](CTensors& t) {
                return std::vector { t.shaped({ 4, 1 }), t.shaped({ 3, 5 }), t.values({ 8, 5 }) };
            },
            "indices shape does not match updates\n" },
        { "scatter rank against shape", OpType::ScatterNd,
            [](CTensors& t) {
                // The shape lists three extents while the updates have two dimensions; the
                // accepted case above has two of each.
                return std::vector { t.shaped({ 4, 1 }), t.shaped({ 4, 5 }), t.values({ 8, 5, 2 }) };
            },
            "updates dimension should be equal to given shape\n" },
    };
    for (const SCase& c : cases) {
        CTensors t;
        const std::vector<CMnTensor*> inputs = c.inputs(t);
        const SOutcome outcome = computeFor(c.type, inputs, { t.output() });
        // Does not stop the loop, so one run reports every case that fails. The verdict and the
        // message are checked separately.
        EXPECT_FALSE(outcome.computed) << c.what;
        EXPECT_NE(outcome.log.find(c.message), std::string::npos) << c.what << ": " << outcome.log;
    }
}

} // namespace
