// Texture frames on the real OpenGL back end: how textures are presented as frames, lent to
// foreign GL code, fenced and filled from host frames.
#include "CVxOglTexVideoFrameWrapper.h"
#include "CVxOglTextureAccessScope.h"
#include "CVxQelTextureVideoFrameWrapper.h"
#include "OglEffectTest.h"
#include "QelTextureFormat.h"
#include "VxFrameTesting.h"
#include "VxGpuVideoFrameFences.h"
#include "VxPixelFormat.h"
#include "VxQelTextureOrientation.h"
#include "VxUploadHostVideoFrame.h"

#include <gtest/gtest.h>

namespace {

// Adds a small texture frame whose row order the test can choose, on top of the context and
// manager of the base fixture. The tests use it to check how wrappers, access scopes and fences
// treat the two orders.
class TextureWrappersTest : public OglEffectTest {
protected:
    // An RGBA8 frame whose texture was drawn (rows bottom-up) or uploaded (rows top-down).
    CVxComPtr<CVxQelTextureVideoFrameWrapper> MakeTextureFrame(bool drawn)
    {
        CVxRefPtr<CQelTexture> texture = MakeTarget({ 4, 2 });
        // All bytes are equal, so the two kinds of frame differ in the row order their texture
        // reports and not in a recognisable picture.
        const std::vector<std::uint8_t> bytes(4 * 2 * 4, 90);
        EXPECT_TRUE(context->UploadTextureImage(texture.get(), bytes.data(), 16, 0, 0, 4, 2, 0, 0));
        // The pass draws nothing; its clear is enough to make the texture count as rendered. It
        // has to follow the upload, because the last write decides the row order.
        if (drawn) {
            CVxRefPtr<CQelCommandBuffer> commands(context->CreateCommandBuffer());
            const auto target = ClearingTarget(texture.get(), { 0, 0, 0, 1 });
            commands->BeginGraphicsPass(target.get(), 0);
            commands->EndGraphicsPass();
            commands->Commit();
        }
        return WrapQelTextureAsVideoFrame(texture.get(), { 1, 1 });
    }
};

} // namespace

// Formats of 8 bits a channel present as RGBA8 and the wider colour formats as RGBA16F, whatever
// their channel count.
TEST_F(TextureWrappersTest, TextureFormatsMapToTheTwoGpuPixelFormatsAndDepthIsRefused)
{
    struct SCase {
        std::int32_t textureFormat;
        int pixelFormat; // VxPixelFormatNone: refused
    };
    const SCase cases[] = {
        { QelFormatRGBA8, VxPixelFormatTextureRGBA8 },
        { QelFormatR8, VxPixelFormatTextureRGBA8 },
        { QelFormatRG8, VxPixelFormatTextureRGBA8 },
        { QelFormatRGBA16, VxPixelFormatTextureRGBA16F },
        { QelFormatRGBA16F, VxPixelFormatTextureRGBA16F },
        { QelFormatR32F, VxPixelFormatTextureRGBA16F },
        { QelFormatDepth24, VxPixelFormatNone },
        { QelFormatDepth32FStencil8, VxPixelFormatNone },
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.textureFormat);
        CVxRefPtr<CQelTexture> texture(context->CreateTexture(c.textureFormat, { 6, 3 }, 1, 0));
        // Without this check a failed texture would yield a null frame too, and the refused cases
        // would pass for the wrong reason.
        ASSERT_TRUE(texture && texture->IsValid());
        const auto frame = WrapQelTextureAsVideoFrame(texture.get(), { 4, 3 });
        if (c.pixelFormat == VxPixelFormatNone) {
            EXPECT_EQ(frame.get(), nullptr);
            continue;
        }
        ASSERT_NE(frame.get(), nullptr);
        EXPECT_EQ(frame->GetPixelFormat(), c.pixelFormat);
        EXPECT_EQ(frame->GetMemoryLocation(), VxMemoryLocationGpu);
        EXPECT_EQ(frame->GetTexture(), texture.get());
        SVxImagePosition position {};
        SVxRational aspect {};
        ASSERT_EQ(frame->GetImagePosition(&position), VxResultSuccess);
        ASSERT_EQ(frame->GetPixelAspectRatio(&aspect), VxResultSuccess);
        // Width, height and both aspect terms are distinct within their pairs, so a swap would
        // show.
        EXPECT_EQ(position.width, 6u);
        EXPECT_EQ(position.height, 3u);
        EXPECT_EQ(aspect.num, 4);
        EXPECT_EQ(aspect.den, 3);
        SVxImagePlanes planes;
        // Any non-null address will do and it is never read through. It proves that GetHostPlanes
        // cleared the entry, where a null start would prove nothing.
        planes.data[0] = reinterpret_cast<std::uint8_t*>(&planes);
        EXPECT_EQ(frame->GetHostPlanes(&planes), VxResultSuccess);
        EXPECT_EQ(planes.data[0], nullptr);
        EXPECT_EQ(frame->GetHostPlanes(nullptr), VxResultNullPointer);
    }
    EXPECT_EQ(WrapQelTextureAsVideoFrame(nullptr, { 1, 1 }).get(), nullptr);
}

// Wraps an uploaded, a drawn and a host frame and compares what foreign GL code would learn from
// each.
TEST_F(TextureWrappersTest, TheGlWrapperTellsTheNameAndWhetherRowsRunTopDown)
{
    const auto uploaded = MakeTextureFrame(false);
    const auto drawn = MakeTextureFrame(true);
    const auto allocator = makeHostAllocator(16);
    const auto host = allocateFrame(allocator.get(), VxPixelFormatRGBA, 4, 2);

    const auto fromUploaded = CreateOglTexVideoFrameWrapper(uploaded.get(), kVxGlTexture2D);
    // Checked apart from the equality below, which two zero names would also satisfy.
    EXPECT_NE(fromUploaded->GetGLTextureName(), 0u);
    EXPECT_EQ(fromUploaded->GetGLTextureName(), QelTextureGLName(uploaded->GetTexture()));
    EXPECT_TRUE(fromUploaded->GetProperty(kVxOglTexUpsideDownKey).toBool());
    EXPECT_EQ(fromUploaded->GetPixelFormat(), VxPixelFormatTextureRGBA8);
    // The wrapper offers only the GL name; the texture object stays with the source frame.
    EXPECT_EQ(fromUploaded->GetTexture(), nullptr);

    const auto fromDrawn = CreateOglTexVideoFrameWrapper(drawn.get(), kVxGlTexture2D);
    EXPECT_NE(fromDrawn->GetGLTextureName(), 0u);
    // For bottom-up rows the property is absent, not false, so the check is isValid and not
    // toBool.
    EXPECT_FALSE(fromDrawn->GetProperty(kVxOglTexUpsideDownKey).isValid());

    const auto fromHost = CreateOglTexVideoFrameWrapper(host.get(), kVxGlTexture2D);
    // A host frame has no texture to name. The wrapper still exists, carries the target it was
    // asked for and reports GPU memory.
    EXPECT_EQ(fromHost->GetGLTextureName(), 0u);
    EXPECT_EQ(fromHost->GetProperty(kVxOglTexTargetKey).toInt(), kVxGlTexture2D);
    EXPECT_FALSE(fromHost->GetProperty(kVxOglTexUpsideDownKey).isValid());
    EXPECT_EQ(fromHost->GetMemoryLocation(), VxMemoryLocationGpu);
}

// An output's mode tells which way the foreign code wrote its rows. The first two cases start from
// the opposite order, so the scope must change it; a null mode must leave either order as it was.
TEST_F(TextureWrappersTest, EndingAScopeSetsTheRowOrderTheForeignCodeWrote)
{
    struct SCase {
        bool drawn;
        const int* mode;
        bool upsideDownAfter;
    };
    // Named variables because the outputs take the mode by address, which has to stay valid until
    // the scope has ended.
    const int topDown = kVxOglOutputWrittenTopDown;
    const int bottomUp = 1;
    const SCase cases[] = {
        { true, &topDown, true },
        { false, &bottomUp, false },
        { true, nullptr, false },
        { false, nullptr, true },
    };
    for (const SCase& c : cases) {
        // -1 appears in the trace only for a null mode.
        SCOPED_TRACE(testing::Message() << "drawn " << c.drawn << " mode " << (c.mode ? *c.mode : -1));
        const auto output = MakeTextureFrame(c.drawn);
        const auto input = MakeTextureFrame(true);
        const SVxOglTextureAccessInput inputs[] = { { VxOglTextureAnyOrientation, input.get() } };
        const SVxOglTextureAccessOutput outputs[] = { { c.mode, output.get() } };
        {
            // The inner block matters: the row order is set when the scope is destroyed, so the
            // checks on it come after the closing brace.
            auto scope = CVxOglTextureAccessScope::Begin(manager.get(), inputs, 1, outputs, 1);
            ASSERT_NE(scope, nullptr);
            ASSERT_EQ(CVxOglTextureAccessScope::InputFrames(scope.get()).size(), 1u);
            ASSERT_EQ(CVxOglTextureAccessScope::OutputFrames(scope.get()).size(), 1u);
            EXPECT_EQ(CVxOglTextureAccessScope::OutputFrames(scope.get())[0]->GetGLTextureName(),
                QelTextureGLName(output->GetTexture()));
            // Foreign GL use is exclusive while the scope lives.
            EXPECT_FALSE(context->BeginExternalGL());
        }
        EXPECT_EQ(QelTextureIsUpsideDown(output->GetTexture()), c.upsideDownAfter);
        // A wrapper made afterwards must agree with the texture, since that is where later foreign
        // code would read the order.
        const auto after = CreateOglTexVideoFrameWrapper(output.get(), kVxGlTexture2D);
        EXPECT_EQ(after->GetProperty(kVxOglTexUpsideDownKey).isValid(), c.upsideDownAfter);
        // Succeeds only if the scope gave up its exclusive use. Ending it again leaves the context
        // free for the next case.
        ASSERT_TRUE(context->BeginExternalGL());
        context->EndExternalGL();
    }
}

// Goes through the refusals in turn: bad arguments, foreign GL use already running, and no current
// context.
TEST_F(TextureWrappersTest, AScopeThatCannotBeginHoldsNothing)
{
    const auto frame = MakeTextureFrame(false);
    const SVxOglTextureAccessInput inputs[] = { { VxOglTextureTopDown, frame.get() } };
    // A count of 1 with a null array is refused, for inputs here and for outputs on the next line.
    // The later BeginExternalGL would fail if either refusal had kept the context claimed.
    EXPECT_EQ(CVxOglTextureAccessScope::Begin(manager.get(), nullptr, 1, nullptr, 0), nullptr);
    EXPECT_EQ(CVxOglTextureAccessScope::Begin(manager.get(), inputs, 1, nullptr, 1), nullptr);
    // A null scope gives empty lists, so a caller may ask for frames without checking Begin first.
    EXPECT_TRUE(CVxOglTextureAccessScope::InputFrames(nullptr).empty());
    EXPECT_TRUE(CVxOglTextureAccessScope::OutputFrames(nullptr).empty());

    // Foreign GL code already runs: the context refuses a second user.
    ASSERT_TRUE(context->BeginExternalGL());
    EXPECT_EQ(CVxOglTextureAccessScope::Begin(manager.get(), inputs, 1, nullptr, 0), nullptr);
    context->EndExternalGL();

    context->DoneCurrent();
    EXPECT_EQ(CVxOglTextureAccessScope::Begin(manager.get(), inputs, 1, nullptr, 0), nullptr);
    // Made current again because the teardown still has GL objects to release.
    ASSERT_TRUE(context->MakeCurrent());
}

// Asks for each input in the order it does not have, which forces a turned copy both ways.
TEST_F(TextureWrappersTest, AnInputOfTheWrongRowOrderIsLentWithoutTouchingItsTexture)
{
    const auto uploaded = MakeTextureFrame(false);
    const auto drawn = MakeTextureFrame(true);
    const SVxOglTextureAccessInput inputs[]
        = { { VxOglTextureBottomUp, uploaded.get() }, { VxOglTextureTopDown, drawn.get() } };
    // Counted after both frames exist, so any growth inside the block comes from the scope.
    const int resources = context->GetResourceCount();
    {
        auto scope = CVxOglTextureAccessScope::Begin(manager.get(), inputs, 2, nullptr, 0);
        ASSERT_NE(scope, nullptr);
        // Each turned copy is a texture of its own, held until the scope ends.
        EXPECT_GT(context->GetResourceCount(), resources);
        // The foreign code is lent the copies, each the way it asked for.
        const auto& frames = CVxOglTextureAccessScope::InputFrames(scope.get());
        ASSERT_EQ(frames.size(), 2u);
        // A name other than the original's shows that a copy was lent, and the property below
        // shows that the copy has the requested order.
        EXPECT_NE(frames[0]->GetGLTextureName(), QelTextureGLName(uploaded->GetTexture()));
        EXPECT_NE(frames[1]->GetGLTextureName(), QelTextureGLName(drawn->GetTexture()));
        EXPECT_FALSE(frames[0]->GetProperty(kVxOglTexUpsideDownKey).toBool());
        EXPECT_TRUE(frames[1]->GetProperty(kVxOglTexUpsideDownKey).toBool());
    }
    // Checked after the scope has ended, so a change made during its cleanup would show as well.
    EXPECT_TRUE(QelTextureIsUpsideDown(uploaded->GetTexture()));
    EXPECT_FALSE(QelTextureIsUpsideDown(drawn->GetTexture()));
}

// One call fences several frames, yet each frame is waited on by itself.
TEST_F(TextureWrappersTest, OneFenceGuardsEveryGpuFrameOfASetAndHostFramesAreSkipped)
{
    const auto first = MakeTextureFrame(true);
    const auto second = MakeTextureFrame(true);
    const auto allocator = makeHostAllocator(16);
    const auto host = allocateFrame(allocator.get(), VxPixelFormatRGBA, 4, 2);

    // The host frame and the null entry lie before and between the GPU frames, so stopping at
    // either would leave a later texture without a fence.
    FenceGpuVideoFrames(std::vector<IVxVideoFrame*> { host.get(), first.get(), nullptr, second.get() });
    EXPECT_TRUE(first->GetTexture()->HasSyncObject());
    EXPECT_TRUE(second->GetTexture()->HasSyncObject());
    WaitGpuVideoFrame(first.get());
    // Waiting on a host frame must do nothing, in particular not use up the fence still held for
    // the second frame.
    WaitGpuVideoFrame(host.get());
    // The wait removes the sync object from the first texture only; the second keeps its own hold
    // on the shared fence until its wait.
    EXPECT_FALSE(first->GetTexture()->HasSyncObject());
    EXPECT_TRUE(second->GetTexture()->HasSyncObject());
    WaitGpuVideoFrame(second.get());
    EXPECT_FALSE(second->GetTexture()->HasSyncObject());

    // The form for two frames has to skip a host frame in the same way.
    FenceGpuVideoFrames(first.get(), host.get());
    EXPECT_TRUE(first->GetTexture()->HasSyncObject());
    WaitGpuVideoFrame(first.get());
}

// Writes a known pattern to host memory, uploads it and reads it back byte by byte.
TEST_F(TextureWrappersTest, AGrayHostFrameBecomesASingleChannelTexture)
{
    const auto allocator = makeHostAllocator(16);
    const auto gray = allocateFrame(allocator.get(), VxPixelFormatGRAY8, 5, 3);
    SVxImagePlanes planes;
    ASSERT_EQ(gray->GetHostPlanes(&planes), VxResultSuccess);
    for (int y = 0; y < 3; ++y) {
        // Rows are 10 apart and only 5 wide, so every pixel has its own value, from 0 to 24, and a
        // shifted or swapped one is noticed. The index uses lineSize because host rows may be
        // padded.
        for (int x = 0; x < 5; ++x)
            planes.data[0][y * planes.lineSize[0] + x] = std::uint8_t(10 * y + x);
    }
    const CVxRefPtr<CQelTexture> texture = UploadHostVideoFrameToTexture(gray.get(), manager.get());
    ASSERT_NE(texture.get(), nullptr);
    EXPECT_EQ(texture->GetFormat(), QelFormatLuminance8);
    std::vector<std::uint8_t> back(5 * 3);
    // Reads back with 5 bytes a row, so the result is tight even if the source was padded.
    ASSERT_TRUE(context->DownloadTextureImage(texture.get(), back.data(), 5, 0, 0, 5, 3, 0, 0));
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(back[std::size_t(y * 5 + x)], 10 * y + x) << x << "," << y;
    }
}

// Each call spoils one condition: no frame, no manager, a frame already on the GPU, and no current
// context. Each must return null.
TEST_F(TextureWrappersTest, UploadsRefuseWhatTheyCannotTake)
{
    const auto allocator = makeHostAllocator(16);
    const auto host = allocateFrame(allocator.get(), VxPixelFormatRGBA, 4, 2);
    const auto gpu = MakeTextureFrame(false);
    EXPECT_EQ(UploadHostVideoFrameToTexture(nullptr, manager.get()).get(), nullptr);
    EXPECT_EQ(UploadHostVideoFrameToTexture(host.get(), nullptr).get(), nullptr);
    EXPECT_EQ(UploadHostVideoFrameToTexture(gpu.get(), manager.get()).get(), nullptr);
    context->DoneCurrent();
    EXPECT_EQ(UploadHostVideoFrameToTexture(host.get(), manager.get()).get(), nullptr);
    // The context was released only for the check above; teardown needs it current.
    ASSERT_TRUE(context->MakeCurrent());
}

TEST_F(TextureWrappersTest, GrayPixelsBecomeAnRgbaTextureOfGrey)
{
    // Lines padded past the image, as image rows often are.
    constexpr int kWidth = 5;
    constexpr int kHeight = 3;
    constexpr int kBytesPerLine = 8;
    // The filler 0xEE is 238, far above the largest pixel of 40 * 2 + 7 * 4 = 108, so padding read
    // as picture would stand out.
    std::vector<std::uint8_t> pixels(kBytesPerLine * kHeight, 0xEE);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x)
            pixels[std::size_t(y * kBytesPerLine + x)] = std::uint8_t(40 * y + 7 * x);
    }
    const CVxRefPtr<CQelTexture> texture
        = UploadGrayImageAsRgbaTexture(pixels.data(), kBytesPerLine, kWidth, kHeight, 0, context.get(), manager.get());
    ASSERT_NE(texture.get(), nullptr);
    EXPECT_EQ(texture->GetFormat(), QelFormatRGBA8);
    const std::vector<Pixel> back = Download(texture.get());
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            // The pixel at x 4, y 2 is 108 and must come back as (108, 108, 108, 255): grey copied
            // to three channels, with opaque alpha.
            const int gray = 40 * y + 7 * x;
            EXPECT_EQ(back[std::size_t(y * kWidth + x)], (Pixel { gray, gray, gray, 255 })) << x << "," << y;
        }
    }
    // The refusals again change one argument at a time: no pixels, lines of 4 bytes for 5 pixels,
    // zero width, and no context.
    EXPECT_EQ(UploadGrayImageAsRgbaTexture(nullptr, 8, 5, 3, 0, context.get(), manager.get()).get(), nullptr);
    EXPECT_EQ(UploadGrayImageAsRgbaTexture(pixels.data(), 4, 5, 3, 0, context.get(), manager.get()).get(), nullptr);
    EXPECT_EQ(UploadGrayImageAsRgbaTexture(pixels.data(), 8, 0, 3, 0, context.get(), manager.get()).get(), nullptr);
    EXPECT_EQ(UploadGrayImageAsRgbaTexture(pixels.data(), 8, 5, 3, 0, nullptr, manager.get()).get(), nullptr);
}
