// The planes "host_gpu_copier" repacks on the CPU where the context cannot take them as they are,
// seen through a recording back end that lacks half-float targets or 16-bit normalized textures.
#include "CRecordingQelContext.h"
#include "CVxQelTextureVideoFrameWrapper.h"
#include "IVxVideoEffect.h"
#include "IVxVideoEffectResourceManager.h"
#include "LoggerTest.h"
#include "QelTextureFormat.h"
#include "VxFrameColorProperties.h"
#include "VxFrameTesting.h"
#include "VxPixelFormat.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>

namespace {

// Half-float render targets.
constexpr std::int32_t kHalfFloatTargets = 3;

// One texture upload: the texture's format and the first two 16-bit words (or bytes) it got.
struct SRepackUpload {
    // The words and bytes both show the start of the same data, and the format tells which view
    // applies: bytes for R8, words for the 16-bit formats.
    std::int32_t format;
    std::uint16_t words[2];
    std::uint8_t bytes[2];
};

// Stands in for a context with chosen gaps. The features go to the recording base class, the
// missing formats answer IsTextureFormatSupported, and uploads collects what the copier sends, in
// call order, for the tests to inspect after Upload returns.
class CRepackContext : public CRecordingQelContext {
public:
    CRepackContext(std::set<std::int32_t> features, std::set<std::int32_t> missingFormats)
        : CRecordingQelContext(std::move(features))
        , m_missing(std::move(missingFormats))
    {
    }
    // A format counts as supported unless the test listed it as missing, so an empty set means
    // that no texture format is refused.
    bool IsTextureFormatSupported(std::int32_t format) const override { return m_missing.count(format) == 0; }

    std::vector<SRepackUpload> uploads;

protected:
    bool DoUploadTextureImage(CQelTexture* texture, const void* data, std::int32_t stride, std::uint32_t x,
        std::uint32_t y, std::uint32_t width, std::uint32_t height, std::uint32_t face, std::uint32_t level) override
    {
        SRepackUpload upload { texture->GetFormat(), {}, {} };
        // The start of the data is copied during the call, so the record does not depend on how
        // long the caller's buffer lives.
        std::memcpy(upload.words, data, sizeof(upload.words));
        std::memcpy(upload.bytes, data, sizeof(upload.bytes));
        uploads.push_back(upload);
        return CRecordingQelContext::DoUploadTextureImage(texture, data, stride, x, y, width, height, face, level);
    }

private:
    std::set<std::int32_t> m_missing;
};

class HostGpuCopierRepackTest : public LoggerTest {
protected:
    // Uploads a 4 x 2 frame of the format whose rows start with the samples 400 and 404 (10-bit
    // values, in the high bits for P010 unless the frame marks them low) into a GPU frame; the
    // copier's result.
    VxResult Upload(CRepackContext& context, int format, bool lowBitSamples = false)
    {
        EXPECT_TRUE(context.MakeCurrent());
        IVxVideoEffectResourceManager* madeManager = nullptr;
        EXPECT_EQ(CreateVideoEffectResourceManager(nullptr, nullptr, nullptr, true, &madeManager), VxResultSuccess);
        CVxComPtr<IVxVideoEffectResourceManager> manager(madeManager);
        // Declared outside the block because the copier and the frames end with the block, while
        // the result is returned after the clean-up.
        VxResult result = VxResultFailure;
        {
            // The inner block makes the copier, the frames and the texture go out of scope before
            // the manager is cleaned up and while the context is still current.
            IVxVideoEffect* madeCopier = nullptr;
            EXPECT_EQ(manager->GetHostGpuCopier(&madeCopier), VxResultSuccess);
            CVxComPtr<IVxVideoEffect> copier(madeCopier);
            const auto allocator = makeHostAllocator(16);
            const auto host = allocateFrame(allocator.get(), format, 4, 2);
            SVxImagePlanes planes;
            host->GetHostPlanes(&planes);
            // For P010 the sample 400 is stored as 400 << 6 = 25600. The planar 10-bit formats and
            // frames marked as low-bit store 400 itself.
            const int shift = format == VxPixelFormatP010LE && !lowBitSamples ? 6 : 0;
            if (lowBitSamples)
                host->SetProperty(kVxLowBitValidKey, CVxVariant(true));
            // Writes the same two samples at the start of each row in each plane, so the tests can
            // expect equal words from luma and chroma uploads.
            for (int plane = 0; plane < VxPlaneCountOfPixelFormat(format); ++plane) {
                for (int row = 0; row < VxPlaneHeightOfPixelFormat(format, 2, plane); ++row) {
                    auto* words = reinterpret_cast<std::uint16_t*>(planes.data[plane] + row * planes.lineSize[plane]);
                    words[0] = std::uint16_t(400 << shift);
                    words[1] = std::uint16_t(404 << shift);
                }
            }
            CVxRefPtr<CQelTexture> texture(
                context.CreateTexture(QelFormatRGBA16F, { 4, 2 }, 1, QelTextureRenderTarget));
            CVxComPtr<CVxQelTextureVideoFrameWrapper> gpu(
                new CVxQelTextureVideoFrameWrapper(texture.get(), VxPixelFormatTextureRGBA16F, { 1, 1 }, { 1, 1 }, 0));
            IVxVideoFrame* const inputs[] = { host.get() };
            result = copier->Render(inputs, 1, gpu.get(), nullptr, nullptr, 0);
        }
        // The order matters: the manager is cleaned up and released while the context is current,
        // and DoneCurrent comes last.
        manager->Cleanup();
        manager.reset();
        context.DoneCurrent();
        return result;
    }
};

} // namespace

TEST_F(HostGpuCopierRepackTest, WithoutHalfFloatTargetsTenBitPlanesGoUpAsEightBits)
{
    for (const int format : { VxPixelFormatYUV420P10LE, VxPixelFormatYUV422P10LE }) {
        SCOPED_TRACE(format);
        // The empty feature set leaves out half-float targets; no texture format is missing.
        CRepackContext context({}, {});
        ASSERT_EQ(Upload(context, format), VxResultSuccess);
        ASSERT_EQ(context.uploads.size(), 3u);
        for (const SRepackUpload& upload : context.uploads) {
            EXPECT_EQ(upload.format, QelFormatR8);
            // Both samples are multiples of four, so dropping two bits is exact: 400 >> 2 = 100
            // and 404 >> 2 = 101.
            EXPECT_EQ(upload.bytes[0], 100);
            EXPECT_EQ(upload.bytes[1], 101);
        }
    }
}

TEST_F(HostGpuCopierRepackTest, P010GoesUpUnchangedOrBiasedIntoHalfFloatPatterns)
{
    struct SCase {
        std::set<std::int32_t> features;
        std::set<std::int32_t> missingFormats;
        bool lowBitSamples;
        VxResult result;
        std::int32_t lumaFormat;
        std::uint16_t first, second;
    };
    // The bias is 1024, which sets the exponent field of a half float to one and leaves the 10-bit
    // sample as its mantissa: 400 + 1024 = 1424. Patterns 1024 to 2047 are evenly spaced values,
    // so a single scale and offset in the shader can recover the sample. The last row shows that
    // P010 has no 8-bit fallback like that of the planar formats above.
    const SCase cases[] = {
        { { kHalfFloatTargets }, {}, false, VxResultSuccess, QelFormatR16, 400 << 6, 404 << 6 },
        { { kHalfFloatTargets }, { QelFormatR16, QelFormatRG16 }, false, VxResultSuccess, QelFormatR16F, 1424, 1428 },
        // Samples already in the low bits only take the bias, never the shift.
        { { kHalfFloatTargets }, {}, true, VxResultSuccess, QelFormatR16, 400, 404 },
        { { kHalfFloatTargets }, { QelFormatR16, QelFormatRG16 }, true, VxResultSuccess, QelFormatR16F, 1424, 1428 },
        // A mix of normalized and half-float planes has no matching scale.
        { { kHalfFloatTargets }, { QelFormatRG16 }, false, VxResultFailure, 0, 0, 0 },
        { {}, {}, false, VxResultFailure, 0, 0, 0 },
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "features " << c.features.size() << " missing " << c.missingFormats.size()
                                        << " low bits " << c.lowBitSamples);
        // A new context for each case starts with an empty upload list, so the counts below belong
        // to this case alone.
        CRepackContext context(c.features, c.missingFormats);
        EXPECT_EQ(Upload(context, VxPixelFormatP010LE, c.lowBitSamples), c.result);
        // A refused frame must fail before its first plane goes up, not halfway through.
        if (c.result != VxResultSuccess) {
            EXPECT_TRUE(context.uploads.empty());
            continue;
        }
        ASSERT_EQ(context.uploads.size(), 2u);
        // Only the luma texture's format is compared; the words are checked for both planes.
        EXPECT_EQ(context.uploads[0].format, c.lumaFormat);
        for (const SRepackUpload& upload : context.uploads) {
            EXPECT_EQ(upload.words[0], c.first);
            EXPECT_EQ(upload.words[1], c.second);
        }
    }
}
