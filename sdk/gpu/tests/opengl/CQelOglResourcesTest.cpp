// The GL resources and the pixel transfers, on llvmpipe.
#include "CGLCallLog.h"
#include "CQelOglBuffer.h"
#include "CQelOglSampler.h"
#include "CQelOglTexture.h"
#include "OglContextTest.h"
#include "QelOglRowLayout_p.h"
#include "QelOglTextureFormat_p.h"
#include "QelTextureFormat.h"

#include <gtest/gtest.h>

#include <cstring>
#include <thread>
#include <vector>

namespace {

// An empty `part` is found at position 0 of any text, so it counts as contained.
bool contains(const std::string& text, const char* part)
{
    return text.find(part) != std::string::npos;
}

// Narrows what the context hands out to the OpenGL classes, so the tests can reach GL names, host
// copies and cached parameters. The casts are unchecked: they hold only while `context` is an
// OpenGL back end. A creation that fails still yields an object, so callers ask IsValid() before
// they rely on one.
class CQelOglResourcesTest : public OglContextTest {
protected:
    CVxRefPtr<CQelOglTexture> MakeTexture(std::int32_t format, SQelSize size, std::uint32_t usage = 0)
    {
        return CVxRefPtr<CQelOglTexture>(static_cast<CQelOglTexture*>(context->CreateTexture(format, size, 1, usage)));
    }
    CVxRefPtr<CQelOglBuffer> MakeBuffer(std::uint32_t usage, std::int32_t memoryUsage, std::int32_t size)
    {
        return CVxRefPtr<CQelOglBuffer>(static_cast<CQelOglBuffer*>(context->CreateBuffer(usage, memoryUsage, size)));
    }
};

} // namespace

// Compares the GL enums chosen for one format code under three capability sets. Luminance8 stays
// GL_LUMINANCE with the compatibility set, though sized formats are on, and becomes GL_R8 fed with
// GL_RED once the core flag is added.
TEST(QelOglTextureFormatTest, LuminanceIsEmulatedOnlyOnCoreProfiles)
{
    SQelOglCapabilities compatibility;
    compatibility.a |= QelOglSizedFormats | QelOglBGRATextures;
    // Copied after the two flags are set, so the core set differs from the compatibility one by
    // the profile flag alone. A difference between their rows can then come only from the profile.
    SQelOglCapabilities core = compatibility;
    core.a |= QelOglCoreProfile;
    SQelOglCapabilities unsized;

    struct SCase {
        std::int32_t code;
        // Points at one of the three locals above, which have to outlive the table.
        const SQelOglCapabilities* caps;
        GLenum base, internal, format, type;
    };
    // The BGRA8 rows show why base and internal format are kept apart: with BGRA textures the base
    // is GL_BGRA over GL_RGBA8 storage, while the bare set falls back to GL_RGBA for both and
    // still reads the pixels as GL_BGRA.
    const SCase cases[] = {
        { QelFormatRGBA8, &compatibility, GL_RGBA, GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE },
        { QelFormatRGBA8, &unsized, GL_RGBA, GL_RGBA, GL_RGBA, GL_UNSIGNED_BYTE },
        { 25, &core, GL_RGBA, GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE },
        { QelFormatBGRA8, &core, GL_BGRA, GL_RGBA8, GL_BGRA, GL_UNSIGNED_BYTE },
        { QelFormatBGRA8, &unsized, GL_RGBA, GL_RGBA, GL_BGRA, GL_UNSIGNED_BYTE },
        { QelFormatLuminance8, &compatibility, GL_LUMINANCE, GL_LUMINANCE, GL_LUMINANCE, GL_UNSIGNED_BYTE },
        { QelFormatLuminance8, &core, GL_R8, GL_R8, GL_RED, GL_UNSIGNED_BYTE },
        { QelFormatLuminanceAlpha8, &core, GL_RG8, GL_RG8, GL_RG, GL_UNSIGNED_BYTE },
        { QelFormatRGBA16F, &core, GL_RGBA16F, GL_RGBA16F, GL_RGBA, GL_HALF_FLOAT },
        { QelFormatDepth24Stencil8, &core, GL_DEPTH24_STENCIL8, GL_DEPTH24_STENCIL8, GL_DEPTH_STENCIL,
            GL_UNSIGNED_INT_24_8 },
        { QelFormatDepth32FStencil8, &core, GL_DEPTH32F_STENCIL8, GL_DEPTH32F_STENCIL8, GL_DEPTH_STENCIL,
            GL_FLOAT_32_UNSIGNED_INT_24_8_REV },
        { QelFormatStencil8, &core, GL_STENCIL_INDEX8, GL_STENCIL_INDEX8, GL_STENCIL_INDEX, GL_UNSIGNED_BYTE },
    };
    for (const SCase& c : cases) {
        const SQelOglTextureFormat f = QelOglTextureFormat(c.code, *c.caps);
        EXPECT_EQ(f.baseFormat, c.base) << c.code;
        EXPECT_EQ(f.internalFormat, c.internal) << c.code;
        EXPECT_EQ(f.pixelFormat, c.format) << c.code;
        EXPECT_EQ(f.pixelType, c.type) << c.code;
    }
}

// GL steps from row to row by the row size rounded up to the unpack alignment, or by a row length
// counted in whole pixels. A stride is direct when one of these reproduces it at the given
// address; otherwise the rows have to be copied.
TEST(QelOglRowLayoutTest, StridesGoDirectlyWhereGLCanDescribeThem)
{
    struct SCase {
        std::uintptr_t address;
        std::int32_t stride, rowSize, pixelSize;
        bool rowLength;
        SQelOglRowLayout expected;
    };
    // At 0x1000 a row of 12 bytes with stride 16 needs only alignment 8, as 12 rounds up to 16. At
    // 0x1004 the address is no multiple of 8, so alignment drops to 4 and a row length of 16 / 4 =
    // 4 pixels makes up the stride; without row length support that case is not direct. Stride 14
    // is no whole number of 4-byte pixels, and a negative stride has no GL equivalent.
    const SCase cases[] = {
        { 0x1000, 12, 12, 4, true, { true, 4, 0 } },
        { 0x1000, 16, 12, 4, true, { true, 8, 0 } },
        { 0x1004, 16, 12, 4, true, { true, 4, 4 } },
        { 0x1004, 16, 12, 4, false, { false, 4, 0 } },
        { 0x1000, 14, 12, 4, true, { false, 4, 0 } },
        { 0x1001, 4, 3, 1, true, { true, 1, 4 } },
        { 0x1000, -12, 12, 4, true, { false, 4, 0 } },
    };
    for (const SCase& c : cases) {
        const SQelOglRowLayout layout = QelOglChooseRowLayout(c.address, c.stride, c.rowSize, c.pixelSize, c.rowLength);
        EXPECT_EQ(layout.direct, c.expected.direct) << c.stride << " at " << c.address;
        // Alignment and row length mean something only for a direct layout, so the last two
        // numbers of the other rows are not compared.
        if (!layout.direct)
            continue;
        EXPECT_EQ(layout.alignment, c.expected.alignment) << c.stride << " at " << c.address;
        EXPECT_EQ(layout.rowLength, c.expected.rowLength) << c.stride << " at " << c.address;
    }
}

TEST_F(CQelOglResourcesTest, BuffersChooseTheirStorageBySizeAndUsage)
{
    // A size of 0 is not an error: the buffer gets 64 bytes.
    const auto empty = MakeBuffer(QelBufferVertex, QelMemoryStatic, 0);
    EXPECT_TRUE(empty->IsValid());
    EXPECT_EQ(empty->GetSize(), 64);

    // 8192 bytes is the largest dynamic index buffer here that still gets a host copy and two GL
    // names; one byte more, below, leaves a single name and no host copy.
    const auto shadowed = MakeBuffer(QelBufferIndex, QelMemoryDynamic, 8192);
    EXPECT_TRUE(shadowed->IsHostShadowed());
    EXPECT_NE(shadowed->GetName(0), 0u);
    EXPECT_NE(shadowed->GetName(1), 0u);
    EXPECT_EQ(shadowed->GetTarget(), GLenum(GL_ELEMENT_ARRAY_BUFFER));

    const auto single = MakeBuffer(QelBufferIndex, QelMemoryDynamic, 8193);
    EXPECT_FALSE(single->IsHostShadowed());
    EXPECT_NE(single->GetName(0), 0u);
    EXPECT_EQ(single->GetName(1), 0u);

    // The watch has to be in place before the buffer is made. An empty log then proves that a
    // uniform buffer is valid without a GL buffer object behind it.
    CGLCallLog log(gl());
    VX_WATCH_GL(log, glGenBuffers);
    const auto uniform = MakeBuffer(QelBufferUniform, QelMemoryDynamic, 32);
    EXPECT_TRUE(uniform->IsValid());
    EXPECT_EQ(log.Take(), std::vector<std::string>());

    // Declared outside the lambda so that the rejected buffer survives the output capture and can
    // be asked for its validity.
    CVxRefPtr<CQelOglBuffer> mixed;
    const std::string output
        = debugOutputOf([&] { mixed = MakeBuffer(QelBufferUniform | QelBufferVertex, QelMemoryDynamic, 32); });
    EXPECT_FALSE(mixed->IsValid());
    EXPECT_TRUE(contains(output, "You can't create a multiple usage uniform buffer in OpenGL backend!")) << output;
}

// A host-shadowed buffer has two GL copies. Writes are only staged until the flush, which moves on
// to the other copy once, however many writes it carries: two uploads take the index from 1 to 0,
// where a switch for each would end at 1 again.
TEST_F(CQelOglResourcesTest, StagedWritesSwitchAHostShadowedCopyOncePerFlush)
{
    const auto buffer = MakeBuffer(QelBufferIndex, QelMemoryDynamic, 64);
    ASSERT_TRUE(buffer->IsHostShadowed());
    EXPECT_EQ(buffer->GetCurrentCopy(), 1);
    const std::uint32_t first[2] = { 1, 2 };
    const std::uint32_t second[2] = { 3, 4 };
    ASSERT_TRUE(buffer->UploadData(0, first, sizeof(first)));
    ASSERT_TRUE(buffer->UploadData(8, second, sizeof(second)));
    context->FlushPendingUploads();
    EXPECT_EQ(buffer->GetCurrentCopy(), 0);
    std::uint32_t host[4] = {};
    // Both writes must have landed in the one host copy: 1 and 2 in bytes 0 to 7, 3 and 4 in bytes
    // 8 to 15.
    std::memcpy(host, buffer->GetHostCopy(), sizeof(host));
    EXPECT_EQ(std::vector<std::uint32_t>(host, host + 4), (std::vector<std::uint32_t> { 1, 2, 3, 4 }));

    // A uniform buffer's dirty range spans the lowest start to the highest end.
    const auto uniform = MakeBuffer(QelBufferUniform, QelMemoryDynamic, 64);
    // The higher range comes first, so the second write has to pull the start down. Bytes 32 to 40
    // and 8 to 16 give offset 8 and size 40 - 8 = 32, with the untouched gap from 16 to 32
    // included.
    ASSERT_TRUE(uniform->UploadData(32, first, sizeof(first)));
    ASSERT_TRUE(uniform->UploadData(8, second, sizeof(second)));
    context->FlushPendingUploads();
    EXPECT_EQ(uniform->GetDirtyOffset(), 8);
    EXPECT_EQ(uniform->GetDirtySize(), 32);
}

TEST_F(CQelOglResourcesTest, PlainBuffersTakeStagedWritesAndReadThemBack)
{
    const auto buffer = MakeBuffer(QelBufferVertex, QelMemoryStatic, 256);
    std::vector<unsigned char> bytes(100);
    // Multiples of 7 modulo 256 do not repeat within 100 bytes, so a shifted or partly copied
    // range cannot match.
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<unsigned char>(i * 7);
    ASSERT_TRUE(buffer->UploadData(40, bytes.data(), 100));
    context->FlushPendingUploads();
    std::vector<unsigned char> read(100);
    ASSERT_TRUE(buffer->ReadData(40, 100, read.data()));
    EXPECT_EQ(read, bytes);
    // 200 + 100 = 300 runs past the 256 bytes, and the read is refused as a whole.
    EXPECT_FALSE(buffer->ReadData(200, 100, read.data()));
}

// A staged upload keeps its buffer alive after the caller lets go. When the context goes, it has
// to drop these references before it looks for unreleased resources, or it would report its own
// pending work as a leak.
TEST_F(CQelOglResourcesTest, BuffersThatOnlyPendingUploadsHoldDieBeforeTheirContext)
{
    const unsigned char bytes[16] = {};
    // Each round makes another context current on this thread, so the fixture's one steps aside
    // and is taken back at the end.
    context->DoneCurrent();
    for (const bool mapped : { false, true }) {
        auto made = MakeOglContext();
        ASSERT_NE(made, nullptr);
        ASSERT_TRUE(made->MakeCurrent());
        CVxRefPtr<CQelBuffer> buffer(made->CreateBuffer(QelBufferVertex, QelMemoryStatic, 64));
        ASSERT_TRUE(buffer->UploadData(0, bytes, sizeof(bytes)));
        if (mapped) {
            ASSERT_NE(made->MapBuffer(buffer.get(), 16, 16), nullptr);
        }
        // From here on only the pending upload holds the buffer.
        buffer.reset();
        made->DoneCurrent();
        // The context is destroyed while it is not current. The mapped round must add its own
        // message and leave the upload count at 1.
        const std::string output = debugOutputOf([&] { made.reset(); });
        EXPECT_TRUE(contains(output, "1 Buffer upload operations are still pending!")) << output;
        EXPECT_EQ(contains(output, "Some buffer is still mapped!"), mapped) << output;
        EXPECT_FALSE(contains(output, "unreleased resources")) << output;
    }
    ASSERT_TRUE(context->MakeCurrent());
}

TEST_F(CQelOglResourcesTest, ReleasingABufferOnAForeignThreadKeepsItsGLObject)
{
    // Held as a raw pointer, since the single reference has to be dropped on the other thread by
    // hand.
    CQelOglBuffer* buffer = static_cast<CQelOglBuffer*>(context->CreateBuffer(QelBufferVertex, QelMemoryStatic, 16));
    // Noted now, because the buffer object cannot be asked after its release.
    const GLuint name = buffer->GetName(0);
    ASSERT_NE(name, 0u);
    std::string output;
    std::thread([&] { output = debugOutputOf([&] { buffer->release(); }); }).join();
    EXPECT_TRUE(contains(output, "You are trying to release an OpenGL buffer object from a wrong thread!")) << output;
    EXPECT_TRUE(gl().glIsBuffer(name));
    // The refused release left the GL object behind, so the test deletes it itself.
    gl().glDeleteBuffers(1, &name);
}

TEST_F(CQelOglResourcesTest, TexturesOfNoSizeAreOnePixelAndMipmapsHaveEveryLevel)
{
    // One zero side is enough: the height of 256 is dropped too and the texture becomes 1 by 1. It
    // starts out flipped, which a later image upload clears.
    const auto empty = MakeTexture(QelFormatRGBA8, { 0, 256 });
    EXPECT_TRUE(empty->IsValid());
    EXPECT_EQ(empty->GetSize(), (SQelSize { 1, 1 }));
    EXPECT_EQ(empty->IsFlipped(), 1);

    const auto mipmapped = MakeTexture(QelFormatRGBA8, { 256, 64 }, QelTextureMipmapped);
    ASSERT_TRUE(mipmapped->IsValid());
    // The longer side decides: 256, 128 and so on down to 1 makes 9 levels. Level 8 is the last,
    // 256 >> 8 = 1 pixel wide.
    EXPECT_EQ(mipmapped->GetLevelCount(), 9);
    GLint width = 0;
    gl().glBindTexture(GL_TEXTURE_2D, mipmapped->GetName());
    gl().glGetTexLevelParameteriv(GL_TEXTURE_2D, 8, GL_TEXTURE_WIDTH, &width);
    EXPECT_EQ(width, 1);
    EXPECT_EQ(mipmapped->GetCachedParameters(),
        (SQelOglTextureParameters { GL_NEAREST_MIPMAP_LINEAR, GL_LINEAR, GL_REPEAT, GL_REPEAT, GL_REPEAT, GL_NEVER }));
}

TEST_F(CQelOglResourcesTest, PixelsRoundTripThroughEveryStrideForm)
{
    constexpr std::uint32_t kWidth = 3;
    constexpr std::uint32_t kHeight = 4;
    const auto texture = MakeTexture(QelFormatRGBA8, { int(kWidth), int(kHeight) });
    ASSERT_TRUE(texture->IsValid());
    // 3 x 4 pixels of 4 bytes give 48 bytes with values 1 to 48. None is zero, so a byte that was
    // never written shows up in the zeroed read buffer.
    std::vector<unsigned char> image(kWidth * kHeight * 4);
    for (std::size_t i = 0; i < image.size(); ++i)
        image[i] = static_cast<unsigned char>(i + 1);
    const std::size_t rowSize = kWidth * 4;

    // Stride 14 cannot be described to GL: it goes through scratch memory with a warning.
    std::vector<unsigned char> padded(14 * kHeight);
    for (std::uint32_t row = 0; row < kHeight; ++row)
        std::memcpy(&padded[row * 14], &image[row * rowSize], rowSize);
    const std::string warned = debugOutputOf([&] {
        EXPECT_TRUE(context->UploadTextureImage(texture.get(), padded.data(), 14, 0, 0, kWidth, kHeight, 0, 0));
    });
    EXPECT_TRUE(contains(warned, "Texture image upload buffer's stride is not properly aligned")) << warned;
    EXPECT_EQ(texture->IsFlipped(), 0);
    std::vector<unsigned char> read(image.size());
    ASSERT_TRUE(context->DownloadTextureImage(texture.get(), read.data(), int(rowSize), 0, 0, kWidth, kHeight, 0, 0));
    EXPECT_EQ(read, image);

    // A negative stride walks upwards without a warning: row 0 receives the first source row.
    std::vector<unsigned char> reversed(image.size());
    // Stores the image bottom row first. The upload then starts at byte 36, the last row in
    // memory, and steps by -12 through 24 and 12 to 0, which restores the original order.
    for (std::uint32_t row = 0; row < kHeight; ++row)
        std::memcpy(&reversed[row * rowSize], &image[(kHeight - 1 - row) * rowSize], rowSize);
    const std::string quiet = debugOutputOf([&] {
        EXPECT_TRUE(context->UploadTextureImage(
            texture.get(), &reversed[(kHeight - 1) * rowSize], -int(rowSize), 0, 0, kWidth, kHeight, 0, 0));
    });
    EXPECT_EQ(quiet, "");
    // Reading back with stride 16 leaves 4 bytes of padding after each 12-byte row; only the
    // pixels are compared.
    std::vector<unsigned char> wide(16 * kHeight);
    ASSERT_TRUE(context->DownloadTextureImage(texture.get(), wide.data(), 16, 0, 0, kWidth, kHeight, 0, 0));
    for (std::uint32_t row = 0; row < kHeight; ++row)
        EXPECT_EQ(std::memcmp(&wide[row * 16], &image[row * rowSize], rowSize), 0) << row;
}

TEST_F(CQelOglResourcesTest, SamplersTranslateTheirDescription)
{
    // The log has to watch before GetSampler runs, as the parameters checked below are set while
    // the sampler is made.
    CGLCallLog log(gl());
    VX_WATCH_GL(log, glSamplerParameteri);
    CVxRefPtr<CQelOglSampler> nearest(static_cast<CQelOglSampler*>(
        context->GetSampler(0, QelFilterNearest, 0, QelMipLinear, QelWrapRepeat, 7, QelWrapMirroredRepeat, 0)));
    ASSERT_TRUE(nearest->IsValid());
    EXPECT_EQ(nearest->GetParameters(),
        (SQelOglTextureParameters {
            GL_NEAREST_MIPMAP_LINEAR, GL_NEAREST, GL_REPEAT, GL_CLAMP_TO_EDGE, GL_MIRRORED_REPEAT, GL_NEVER }));
    for (const std::string& call : log.Take())
        EXPECT_FALSE(contains(call, "0x884c")) << call; // no GL_TEXTURE_COMPARE_MODE

    // Without mipmaps the minifying filter in slot 0 is plain GL_LINEAR. Asking for a comparison
    // turns slot 5 from GL_NEVER into GL_LEQUAL.
    CVxRefPtr<CQelOglSampler> linear(static_cast<CQelOglSampler*>(
        context->GetSampler(0, QelFilterLinear, 0, QelMipNone, 0, 0, 0, QelCompareLessOrEqual)));
    EXPECT_EQ(linear->GetParameters()[0], GL_LINEAR);
    EXPECT_EQ(linear->GetParameters()[5], GL_LEQUAL);
}
