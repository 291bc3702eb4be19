#include "CQelStd140Writer.h"
#include "CVxTransform.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

float floatAt(const CQelStd140Writer& writer, std::uint32_t blockOffset)
{
    float value;
    std::memcpy(&value, writer.Data() + (blockOffset - writer.BaseOffset()), sizeof value);
    return value;
}

// The floats at the given block offsets.
std::vector<float> floatsAt(const CQelStd140Writer& writer, std::initializer_list<std::uint32_t> offsets)
{
    std::vector<float> values;
    for (std::uint32_t offset : offsets)
        values.push_back(floatAt(writer, offset));
    return values;
}

} // namespace

TEST(CQelStd140WriterTest, ValuesTakeTheirStd140Alignment)
{
    const float v3[] = { 1, 2, 3 };
    const float v2[] = { 4, 5 };
    CQelStd140Writer writer;
    writer.WriteFloat(9);
    writer.WriteVec2(v2); // 8
    writer.WriteVec3(v3); // 16
    writer.WriteFloat(6); // packs into the vec3's fourth lane: 28
    writer.WriteInt(7); // 32
    const std::int32_t i3[] = { 1, 2, 3 };
    writer.WriteIVec3(i3); // 48
    EXPECT_EQ(writer.Offset(), 60u);
    EXPECT_EQ(floatsAt(writer, { 0, 8, 12, 16, 20, 24, 28 }), (std::vector<float> { 9, 4, 5, 1, 2, 3, 6 }));
    std::int32_t seven;
    std::memcpy(&seven, writer.Data() + 32, 4);
    EXPECT_EQ(seven, 7);
}

TEST(CQelStd140WriterTest, ArraysAndMatricesUseOneSixteenByteSlotPerElementOrColumn)
{
    const float scalars[] = { 1, 2, 3 };
    const float mat2[] = { 1, 2, 3, 4 };
    const float mat3[] = { 1, 2, 3, 4, 5, 6, 7, 8, 9 };
    CQelStd140Writer writer;
    writer.WriteFloat(0);
    writer.WriteFloatArray(scalars, 3); // 16, 32, 48
    EXPECT_EQ(writer.Offset(), 64u);
    writer.WriteMat2(mat2); // 64, 80
    writer.WriteMat3(mat3); // 96, 112, 128
    EXPECT_EQ(writer.Offset(), 144u);
    EXPECT_EQ(floatsAt(writer, { 16, 32, 48 }), (std::vector<float> { 1, 2, 3 }));
    EXPECT_EQ(floatsAt(writer, { 64, 68, 80, 84 }), (std::vector<float> { 1, 2, 3, 4 }));
    EXPECT_EQ(floatsAt(writer, { 96, 104, 112, 120, 128, 136 }), (std::vector<float> { 1, 3, 4, 6, 7, 9 }));
}

TEST(CQelStd140WriterTest, ATransformIsWrittenAsThreeColumns)
{
    const CVxTransform transform(1, 2, 3, 4, 5, 6, 7, 8, 9);
    CQelStd140Writer writer;
    writer.WriteTransform3x3(transform);
    EXPECT_EQ(writer.Offset(), 48u);
    EXPECT_EQ(
        floatsAt(writer, { 0, 4, 8, 16, 20, 24, 32, 36, 40 }), (std::vector<float> { 1, 2, 3, 4, 5, 6, 7, 8, 9 }));
}

TEST(CQelStd140WriterTest, AWriterOverCallerMemoryCountsFromItsStartOffset)
{
    unsigned char memory[64] = {};
    const float v4[] = { 1, 2, 3, 4 };
    CQelStd140Writer writer(memory, 64);
    writer.WriteVec4(v4);
    writer.WriteFloat(5);
    writer.WriteVec4Array(v4, 1); // aligned to 96
    EXPECT_EQ(writer.Offset(), 112u);
    float first;
    std::memcpy(&first, memory, 4);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(floatAt(writer, 96), 1);
    EXPECT_EQ(writer.Capacity(), 0u);
}

TEST(CQelStd140WriterTest, AGrowableWriterGrowsInSteps)
{
    const float v4[] = { 1, 2, 3, 4 };
    CQelStd140Writer writer;
    writer.WriteFloat(1);
    EXPECT_EQ(writer.Capacity(), 256u);
    CQelStd140Writer many;
    for (int i = 0; i < 19; ++i) {
        many.WriteVec4(v4);
        EXPECT_EQ(many.Capacity(), i < 16 ? 256u : 512u) << i;
    }
    EXPECT_EQ(floatAt(many, 18 * 16 + 12), 4);
}
