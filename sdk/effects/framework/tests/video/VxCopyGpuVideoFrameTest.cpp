// The GPU frame copy on the real OpenGL back end: the copy keeps the picture the right way up
// and mirrors or flips it when asked.
#include "VxCopyGpuVideoFrame.h"
#include "CVxBaseVideoFrame.h"
#include "OglEffectTest.h"
#include "VxPixelFormat.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr int kSize = 4;

// A GPU frame over a texture the test made.
class CTextureFrame : public CVxBaseVideoFrame {
public:
    static CVxComPtr<IVxVideoFrame> create(CQelTexture* texture)
    {
        SVxVideoFrameShape shape;
        shape.pixelFormat = VxPixelFormatTextureRGBA8;
        shape.memoryLocation = VxMemoryLocationGpu;
        shape.imagePosition = { kSize, kSize, 0, 0 };
        shape.pixelAspectRatio = { 1, 1 };
        return CVxComPtr<IVxVideoFrame>(new CTextureFrame(shape, texture));
    }
    VxResult GetHostPlanes(SVxImagePlanes*) override { return VxResultNotPossible; }
    CQelTexture* GetTexture() override { return m_texture.get(); }

private:
    CTextureFrame(const SVxVideoFrameShape& shape, CQelTexture* texture)
        : CVxBaseVideoFrame(shape, SVxVideoFrameMetadata())
        , m_texture(texture)
    {
        texture->addRef();
    }
    CVxRefPtr<CQelTexture> m_texture;
};

using VxCopyGpuVideoFrameTest = OglEffectTest;

} // namespace

TEST_F(VxCopyGpuVideoFrameTest, TheCopyKeepsTheRowsAndMirrorsOrFlipsOnRequest)
{
    // Rows from the top: pixel (x, y) is (x * 60, y * 60, 200, 255).
    std::vector<std::uint8_t> bytes;
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x)
            bytes.insert(bytes.end(), { std::uint8_t(x * 60), std::uint8_t(y * 60), 200, 255 });
    }
    const auto texture = MakeTarget({ kSize, kSize });
    ASSERT_TRUE(context->UploadTextureImage(texture.get(), bytes.data(), kSize * 4, 0, 0, kSize, kSize, 0, 0));
    const auto source = CTextureFrame::create(texture.get());
    const std::vector<Pixel> original = Download(texture.get());

    for (const bool mirror : { false, true }) {
        for (const bool flip : { false, true }) {
            const auto target = MakeTarget({ kSize, kSize });
            const auto destination = CTextureFrame::create(target.get());
            CopyGpuVideoFrameWithFlip(source.get(), destination.get(), manager.get(), mirror, flip);
            // The drawn target stores its rows bottom-up, the uploaded source top-down.
            ASSERT_EQ(target->IsFlipped(), 1);
            ASSERT_EQ(texture->IsFlipped(), 0);
            const std::vector<Pixel> copied = Download(target.get());
            for (int y = 0; y < kSize; ++y) {
                for (int x = 0; x < kSize; ++x) {
                    const int sx = mirror ? kSize - 1 - x : x;
                    const int sy = flip ? kSize - 1 - y : y;
                    EXPECT_EQ(copied[std::size_t((kSize - 1 - y) * kSize + x)], original[std::size_t(sy * kSize + sx)])
                        << "mirror " << mirror << " flip " << flip << " at " << x << "," << y;
                }
            }
        }
    }
}
