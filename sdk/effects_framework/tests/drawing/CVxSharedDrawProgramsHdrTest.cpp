// The HDR programs against a CPU model of their arithmetic, the HDR uniform blocks, the HDR10+
// lookup texture and the orientation mark of rendered textures.
#include "QelContextTest.h"
#include "SVxHdrModel.h"
#include "SharedProgramDrawTest.h"
#include "VxHdr10PlusToneCurve.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Draws a row of texels through the HDR programs and compares every pixel with a CPU model fed the
// same parameters, then checks the uniform blocks byte by byte. FillHdrUniforms links the two
// halves: the draw tests bind its buffer to the shader, while the block tests flush it and read it
// back at fixed offsets. The HDR10+ test also derives the lookup texture and the model's curve
// from one record, so both sides must start from the same metadata.
constexpr float kIdentityMvp[16] = { 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1 };

class SharedProgramHdrTest : public SharedProgramDrawTest {
protected:
    // The matrix fills bytes 0 to 63, which puts the opacity at offset 64. The identity matrix
    // leaves the quad over the whole target.
    static std::vector<unsigned char> OpacityBlock(float opacity)
    {
        CQelStd140Writer writer;
        writer.WriteMat4(kIdentityMvp);
        writer.WriteFloat(opacity);
        return Bytes(writer);
    }
    // Draws every texel of a row through the HDR program and compares with the model.
    void ExpectRowMatchesModel(const std::vector<std::uint8_t>& texels, const SVxDrawProgramEntry& entry,
        CQelBuffer* hdrBlock, float opacity, const SHdrModel& model, bool plus, CQelTexture* lut = nullptr)
    {
        // Four bytes make a texel, so the 24 bytes of kHdrTexels give a row of 6.
        const int width = int(texels.size() / 4);
        const auto source = Texture({ width, 1 }, texels);
        const auto target = MakeTarget({ width, 1 });
        // Source and target have the same size and sampling is nearest, so pixel x depends on
        // texel x alone and can be compared without modelling a filter.
        const auto sampler = NearestSampler();
        std::vector<SQelResourceBinding> bindings {
            SQelResourceBinding::UniformBuffer(1, QelStageMaskFragment, hdrBlock),
            SQelResourceBinding::SampledTexture(3, QelStageMaskFragment, source.get(), sampler.get()),
        };
        // Binding 2 is filled only when the caller passes a lookup texture, as the HDR10+ test
        // does.
        if (lut)
            bindings.push_back(SQelResourceBinding::SampledTexture(2, QelStageMaskFragment, lut, sampler.get()));
        DrawEntry(target.get(), entry, OpacityBlock(opacity), CornerVertices(WholeTexture()), bindings);
        const std::vector<Pixel> drawn = Download(target.get());
        for (int x = 0; x < width; ++x) {
            const std::uint8_t* texel = &texels[std::size_t(x * 4)];
            const std::array<double, 3> in { texel[0] / 255.0, texel[1] / 255.0, texel[2] / 255.0 };
            const std::array<double, 3> rgb = plus ? model.hdrPlus(in) : model.hdr(in);
            // Opacity is applied before the clamp, so a model value of 1.5 at opacity 0.5 gives
            // 0.75 and not 0.5. Alpha takes the same path without the transfer: 200 at opacity
            // 0.75 becomes 150.
            const auto channel = [&](double value) { return float(std::clamp(value * opacity, 0.0, 1.0)); };
            const Pixel expected
                = ToPixel({ channel(rgb[0]), channel(rgb[1]), channel(rgb[2]), channel(texel[3] / 255.0) });
            for (std::size_t c = 0; c < 4; ++c)
                EXPECT_NEAR(drawn[std::size_t(x)][c], expected[c], 2) << "texel " << x << " channel " << c;
        }
    }
};

// The uniform blocks, read back from a recording context's buffers.
class HdrUniformBlockTest : public QelContextTest {
protected:
    // The block's bytes, flushed and read back.
    std::vector<unsigned char> ReadBack(CQelBuffer* buffer)
    {
        // Writes may still be queued in the context, so they are flushed before the buffer is
        // read.
        context->FlushPendingUploads();
        std::vector<unsigned char> bytes(std::size_t(buffer->GetSize()));
        // A failed read is reported but does not stop the test, and the caller then sees whatever
        // the zero-filled vector holds.
        EXPECT_TRUE(buffer->ReadData(0, buffer->GetSize(), bytes.data()));
        return bytes;
    }
    // Copying the bytes avoids alignment and aliasing trouble. The caller must keep offset +
    // sizeof(T) within the vector, as nothing checks it here.
    template <typename T> static T At(const std::vector<unsigned char>& bytes, std::size_t offset)
    {
        T value {};
        std::memcpy(&value, bytes.data() + offset, sizeof(T));
        return value;
    }
};

// Colours away from black, where the power curves leave 8-bit rounding alone.
const std::vector<std::uint8_t> kHdrTexels = { 130, 130, 130, 255, 200, 90, 40, 255, 60, 180, 220, 255, 250, 250, 250,
    255, 110, 140, 90, 200, 240, 20, 120, 255 };

} // namespace

TEST_F(SharedProgramHdrTest, TheHdrProgramMatchesTheModelForEachTransfer)
{
    // The model gets only the transfer and the tone-mapping flag below, so these luminances have
    // to agree with the defaults of SHdrModel.
    const float hdrInfo[3] = { 1000, 0, 600 };
    const struct {
        const char* name;
        int transfer;
        bool tonemap;
        float opacity;
    } cases[] = {
        { "no transfer passes colour through", 0, true, 0.5f },
        { "PQ to display light", 1, false, 1.0f },
        { "PQ tone-mapped", 1, true, 1.0f },
        { "HLG to display light", 2, false, 1.0f },
        { "HLG tone-mapped at peak 10", 2, true, 0.75f },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CVxRefPtr<CQelBuffer> block
            = CVxSharedDrawPrograms::FillHdrUniforms(c.transfer, hdrInfo, nullptr, c.tonemap);
        ASSERT_TRUE(block);
        SHdrModel model;
        model.transfer = c.transfer;
        model.tonemap = c.tonemap;
        ExpectRowMatchesModel(kHdrTexels, *programs->GetHdrProgram(0, false), block.get(), c.opacity, model, false);
    }
}

TEST_F(SharedProgramHdrTest, TheHdrPlusProgramScalesByItsLookupTexture)
{
    const AVDynamicHDRPlus record = ToneMappedHdrPlusRecord();
    CVxRefPtr<CQelTexture> lut;
    ASSERT_TRUE(CVxSharedDrawPrograms::CreateHdrPlusLutTexture(&record, &lut));
    ASSERT_TRUE(lut);
    EXPECT_EQ(lut->GetSize(), (SQelSize { 4096, 1 }));
    SVxToneCurve curve;
    // The model evaluates this curve directly while the shader samples the 4096 x 1 texture made
    // from the same record.
    ASSERT_TRUE(VxHdr10PlusToneCurve(&record.params[0], &curve));

    // The type and scale given to the model are the ones the block test expects for this record:
    // curve type 1 and 0.6.
    for (const bool tonemap : { false, true }) {
        SCOPED_TRACE(tonemap ? "tone-mapped" : "display light");
        const CVxRefPtr<CQelBuffer> block = CVxSharedDrawPrograms::FillHdrUniforms(1, nullptr, &record, tonemap);
        SHdrModel model;
        model.tonemap = tonemap;
        model.plusType = 1;
        model.normalize = 0.6f;
        model.lut = &curve;
        ExpectRowMatchesModel(kHdrTexels, *programs->GetHdrProgram(0, true), block.get(), 1.0f, model, true, lut.get());
    }

    // Without tone-mapping parameters there is no curve, and nothing is handed out.
    AVDynamicHDRPlus flat = record;
    flat.params[0].tone_mapping_flag = 0;
    CVxRefPtr<CQelTexture> none;
    EXPECT_FALSE(CVxSharedDrawPrograms::CreateHdrPlusLutTexture(&flat, &none));
    EXPECT_FALSE(none);
    EXPECT_FALSE(CVxSharedDrawPrograms::CreateHdrPlusLutTexture(&record, nullptr));
}

TEST_F(HdrUniformBlockTest, TheHdrBlockTakesLuminanceAndHdrPlusValuesFromTheFrame)
{
    // Both the mastering value at index 0 and the content light level at index 2 lie below 100, so
    // the PQ case expects 1000 for each.
    const float lowMastering[3] = { 50, 0, 80 };
    const float bright[3] = { 4000, 0.01f, 1200 };
    const AVDynamicHDRPlus toneMapped = ToneMappedHdrPlusRecord();
    AVDynamicHDRPlus percentileOnly {};
    percentileOnly.params[0].num_distribution_maxrgb_percentiles = 2;
    // This record sets no maxscl, so the expected scale comes from the percentile at index 1: 3 /
    // 10 = 0.3.
    percentileOnly.params[0].distribution_maxrgb[1].percentile = { 3, 10 };
    // The flag alone does not select a curve: without a knee or anchors the expected type stays 0,
    // although the target of 500 is still written.
    percentileOnly.params[0].tone_mapping_flag = 1;
    percentileOnly.targeted_system_display_maximum_luminance = { 500, 1 };
    // The target is expected only under PQ, and HLG puts its gamma of 1.2 where PQ puts the light
    // level. An unknown transfer such as 7 becomes code 0 but keeps the mastering, curve type and
    // scale from the frame.
    const struct {
        const char* name;
        int transfer;
        const float* hdrInfo;
        const AVDynamicHDRPlus* plus;
        int code;
        float mastering;
        float param1;
        float target;
        int plusType;
        float normalize;
    } cases[] = {
        { "defaults", 0, nullptr, nullptr, 0, 1000, 0, 0, 0, 1 },
        { "mastering below 100 means 1000", 1, lowMastering, nullptr, 1, 1000, 1000, 0, 0, 1 },
        { "PQ takes a content light level of at least 100", 1, bright, nullptr, 1, 4000, 1200, 0, 0, 1 },
        { "HLG system gamma, no target", 2, bright, &toneMapped, 2, 4000, 1.2f, 0, 1, 0.6f },
        { "PQ with HDR10+ maxscl", 1, nullptr, &toneMapped, 1, 1000, 1000, 400, 1, 0.6f },
        { "percentile without a knee or anchors: no curve", 1, nullptr, &percentileOnly, 1, 1000, 1000, 500, 0, 0.3f },
        { "unknown transfer", 7, bright, &toneMapped, 0, 4000, 0, 0, 1, 0.6f },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CVxRefPtr<CQelBuffer> block = CVxSharedDrawPrograms::FillHdrUniforms(c.transfer, c.hdrInfo, c.plus, true);
        ASSERT_TRUE(block);
        ASSERT_EQ(block->GetSize(), 32);
        const std::vector<unsigned char> bytes = ReadBack(block.get());
        // The block is eight tightly packed 4-byte values. Those at 0, 20 and 24 are integers and
        // must be read as such, because the same bits read as a float give another number.
        EXPECT_EQ(At<std::int32_t>(bytes, 0), c.code);
        EXPECT_FLOAT_EQ(At<float>(bytes, 4), c.mastering);
        EXPECT_FLOAT_EQ(At<float>(bytes, 8), 100.0f);
        EXPECT_FLOAT_EQ(At<float>(bytes, 12), c.param1);
        EXPECT_FLOAT_EQ(At<float>(bytes, 16), c.target);
        EXPECT_EQ(At<std::int32_t>(bytes, 20), 1);
        EXPECT_EQ(At<std::int32_t>(bytes, 24), c.plusType);
        EXPECT_FLOAT_EQ(At<float>(bytes, 28), c.normalize);
    }

    // Only 1 and 2 keep their code; values outside that pair, negative ones included, fall back to
    // 0.
    const std::pair<int, int> transfers[] = { { 1, 1 }, { 2, 2 }, { 0, 0 }, { 3, 0 }, { -1, 0 } };
    for (const auto& [type, code] : transfers) {
        const CVxRefPtr<CQelBuffer> block = CVxSharedDrawPrograms::GetHdrTransferUniforms(type);
        ASSERT_TRUE(block);
        const std::vector<unsigned char> bytes = ReadBack(block.get());
        EXPECT_EQ(At<std::int32_t>(bytes, 0), code) << type;
        // In this smaller block the 100 sits at offset 4, directly after the code, whereas the
        // full block has it at offset 8.
        EXPECT_FLOAT_EQ(At<float>(bytes, 4), 100.0f) << type;
    }
}

TEST_F(SharedProgramHdrTest, MarkingATextureRenderedTurnsItsRowsBottomUp)
{
    const auto uploaded = Texture({ 2, 2 }, std::vector<std::uint8_t>(16, 7));
    ASSERT_EQ(uploaded->IsFlipped(), 0);
    CVxSharedDrawPrograms::MarkTextureRendered(uploaded.get());
    EXPECT_EQ(uploaded->IsFlipped(), 1);
    // A null texture must be accepted; the check is simply that the call returns.
    CVxSharedDrawPrograms::MarkTextureRendered(nullptr);
}
