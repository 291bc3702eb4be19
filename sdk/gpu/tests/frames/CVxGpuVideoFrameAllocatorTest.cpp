#include "CVxGpuVideoFrameAllocator.h"
#include "CVxEvent.h"
#include "GpuThreads.h"
#include "IVxVideoFrameTextureControl.h"
#include "OglContextTest.h"
#include "QelContextTest.h"
#include "VxPixelFormat.h"
#include "VxQelTextureOrientation.h"

#include <gtest/gtest.h>

namespace {

constexpr SVxImagePosition kFullHd = { 1920, 1080, 0, 0 };
constexpr SVxRational kSquare = { 1, 1 };

// An allocator over a pool of the given size in bytes, on the context of the base fixture.
template <typename ContextTest, std::uint64_t PoolLimit> class AllocatorTest : public ContextTest {
protected:
    void SetUp() override
    {
        ContextTest::SetUp();
        IVxVideoFrameAllocator* made = nullptr;
        ASSERT_EQ(
            VxCreateGpuVideoFrameAllocator(nullptr, PoolLimit, VxTextureManagerThreadBound, &made), VxResultSuccess);
        allocator = CVxComPtr<IVxVideoFrameAllocator>(made);
    }
    void TearDown() override
    {
        if (allocator)
            allocator->Shutdown();
        allocator.reset();
        ContextTest::TearDown();
    }

    CVxComPtr<IVxVideoFrame> Allocate(int pixelFormat = VxPixelFormatTextureRGBA8, SVxImagePosition position = kFullHd)
    {
        IVxVideoFrame* frame = nullptr;
        EXPECT_EQ(allocator->AllocateVideoFrame(pixelFormat, position, { 4, 3 }, { 1, 2 }, 1, &frame), VxResultSuccess);
        return CVxComPtr<IVxVideoFrame>(frame);
    }

    CVxComPtr<IVxVideoFrameAllocator> allocator;
};

using CVxGpuVideoFrameAllocatorTest = AllocatorTest<QelContextTest, 16ull * 1920 * 1080 * 8>;
// One full-HD frame fills the pool, so that the next frame takes the texture of the last.
using CVxGpuVideoFrameOnOpenGLTest = AllocatorTest<OglContextTest, 1920ull * 1080 * 4>;

} // namespace

TEST(VxCreateGpuVideoFrameAllocatorTest, ANullOutIsRefused)
{
    EXPECT_EQ(VxCreateGpuVideoFrameAllocator(nullptr, 1, 0, nullptr), VxResultNullPointer);
}

TEST_F(CVxGpuVideoFrameAllocatorTest, OnlyTextureFormatsOfARealSizeAndRatioAreMade)
{
    struct SCase {
        int pixelFormat;
        SVxImagePosition position;
        SVxRational aspect;
        SVxRational proxy;
    };
    const SCase cases[] = {
        { 0, kFullHd, kSquare, kSquare },
        { 12, kFullHd, kSquare, kSquare },
        { 15, kFullHd, kSquare, kSquare },
        { VxPixelFormatTextureRGBA8, { 0, 1080, 0, 0 }, kSquare, kSquare },
        { VxPixelFormatTextureRGBA8, { 1920, 0, 0, 0 }, kSquare, kSquare },
        { VxPixelFormatTextureRGBA8, kFullHd, { 0, 1 }, kSquare },
        { VxPixelFormatTextureRGBA8, kFullHd, { 1, -1 }, kSquare },
        { VxPixelFormatTextureRGBA16F, kFullHd, kSquare, { -1, 2 } },
        { VxPixelFormatTextureRGBA16F, kFullHd, kSquare, { 1, 0 } },
    };
    for (const SCase& c : cases) {
        IVxVideoFrame* frame = reinterpret_cast<IVxVideoFrame*>(this);
        EXPECT_EQ(allocator->AllocateVideoFrame(c.pixelFormat, c.position, c.aspect, c.proxy, 0, &frame),
            VxResultInvalidArgument)
            << c.pixelFormat << " " << c.position.width << "x" << c.position.height;
        EXPECT_FALSE(frame);
    }
    EXPECT_EQ(allocator->AllocateVideoFrame(VxPixelFormatTextureRGBA8, kFullHd, kSquare, kSquare, 0, nullptr),
        VxResultNullPointer);
}

TEST_F(CVxGpuVideoFrameAllocatorTest, AFrameIsOneTextureOfItsFormatAndSize)
{
    struct SCase {
        int pixelFormat;
        std::int32_t textureFormat;
    };
    for (const SCase c : { SCase { VxPixelFormatTextureRGBA8, QelFormatRGBA8 },
             SCase { VxPixelFormatTextureRGBA16F, QelFormatRGBA16F } }) {
        const CVxComPtr<IVxVideoFrame> frame = Allocate(c.pixelFormat);
        ASSERT_TRUE(frame);
        EXPECT_EQ(frame->GetPixelFormat(), c.pixelFormat);
        EXPECT_EQ(frame->GetMemoryLocation(), VxMemoryLocationGpu);
        CQelTexture* texture = frame->GetTexture();
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture->GetFormat(), c.textureFormat);
        EXPECT_EQ(texture->GetSize().width, 1920);
        EXPECT_EQ(texture->GetSize().height, 1080);

        SVxImagePosition position {};
        SVxRational aspect {};
        SVxRational proxy {};
        EXPECT_EQ(frame->GetImagePosition(&position), VxResultSuccess);
        EXPECT_EQ(position.width, 1920u);
        EXPECT_EQ(frame->GetPixelAspectRatio(&aspect), VxResultSuccess);
        EXPECT_EQ(aspect.num, 4);
        EXPECT_EQ(frame->GetProxyScale(&proxy), VxResultSuccess);
        EXPECT_EQ(proxy.den, 2);
        EXPECT_EQ(frame->GetDisplayRotation(), 1);
        SVxImagePlanes planes;
        planes.data[0] = reinterpret_cast<std::uint8_t*>(this);
        planes.lineSize[0] = 7;
        EXPECT_EQ(frame->GetHostPlanes(&planes), VxResultSuccess);
        EXPECT_FALSE(planes.data[0]);
        EXPECT_EQ(planes.lineSize[0], 0);
        EXPECT_EQ(frame->GetHostPlanes(nullptr), VxResultNullPointer);
    }
}

TEST_F(CVxGpuVideoFrameAllocatorTest, InterfacesAreAnsweredByFrameAndAllocator)
{
    const CVxComPtr<IVxVideoFrame> frame = Allocate();
    IVxVideoFrameTextureControl* control = nullptr;
    ASSERT_EQ(
        frame->QueryInterface(IID_IVxVideoFrameTextureControl, reinterpret_cast<void**>(&control)), VxResultSuccess);
    EXPECT_EQ(control->GetTextureThread(), CVxThread::currentThread());
    control->Release();
    EXPECT_EQ(frame->QueryInterface(IID_IVxVideoFrameTextureControl, nullptr), VxResultNullPointer);
    IVxVideoFrame* same = nullptr;
    ASSERT_EQ(frame->QueryInterface(IID_IVxVideoFrame, reinterpret_cast<void**>(&same)), VxResultSuccess);
    EXPECT_EQ(same, frame.get());
    same->Release();

    IVxGpuVideoFrameAllocator* gpu = nullptr;
    ASSERT_EQ(
        allocator->QueryInterface(IID_IVxGpuVideoFrameAllocator, reinterpret_cast<void**>(&gpu)), VxResultSuccess);
    IVxVideoFrame* made = nullptr;
    EXPECT_EQ(gpu->AllocateGpuVideoFrame(VxPixelFormatTextureRGBA16F, { 64, 32, 0, 0 }, kSquare, kSquare, 0, 7, &made),
        VxResultSuccess);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetTexture()->GetFormat(), QelFormatRGBA16F);
    made->Release();
    gpu->Release();
    IUnknown* nothing = nullptr;
    EXPECT_EQ(allocator->QueryInterface(IID_IVxVideoFrameTextureControl, reinterpret_cast<void**>(&nothing)),
        VxResultNoInterface);
}

TEST_F(CVxGpuVideoFrameAllocatorTest, AFrameLetGoOnAnotherThreadLeavesItsTextureForTheNextFrame)
{
    CVxComPtr<IVxVideoFrame> frame = Allocate();
    CQelTexture* const texture = frame->GetTexture();
    RunOnSdkThread([&] { frame.reset(); });
    const CVxComPtr<IVxVideoFrame> next = Allocate();
    EXPECT_EQ(next->GetTexture(), texture);
}

TEST_F(CVxGpuVideoFrameAllocatorTest, WithoutATextureNoFrameIsMade)
{
    allocator->Shutdown();
    IVxVideoFrame* frame = nullptr;
    EXPECT_EQ(allocator->AllocateVideoFrame(VxPixelFormatTextureRGBA8, kFullHd, kSquare, kSquare, 0, &frame),
        VxResultNoTexture);
    EXPECT_FALSE(frame);
}

TEST_F(CVxGpuVideoFrameAllocatorTest, PoolControlReachesTheTextureManager)
{
    CVxComPtr<IVxVideoFrame> frame = Allocate();
    frame.reset();
    EXPECT_EQ(debugOutputOf([&] { allocator->PrintDebugInfo(); }),
        "Total texture num: 1; Free texture num 1; Free texture group num:1\n");
    EXPECT_EQ(allocator->Cleanup(), VxResultSuccess);
    EXPECT_EQ(debugOutputOf([&] { allocator->PrintDebugInfo(); }),
        "Total texture num: 0; Free texture num 0; Free texture group num:0\n");
}

TEST_F(CVxGpuVideoFrameAllocatorTest, AnAllocatorLetGoOnAnotherThreadLeavesItsManagerToItsOwnThread)
{
    // Not shut down, so that the manager's end shows in the log.
    std::string released;
    RunOnSdkThread([&] { released = debugOutputOf([&] { allocator.reset(); }); });
    EXPECT_EQ(released, "");
    EXPECT_EQ(debugOutputOf([] { CVxObject::sendPostedEvents(nullptr, CVxEvent::DeferredDelete); }),
        "Texture manager has not been shutdown!\n");
}

TEST_F(CVxGpuVideoFrameOnOpenGLTest, AFencedFrameLetGoElsewhereComesBackOnceTheGpuIsDone)
{
    CVxComPtr<IVxVideoFrame> frame = Allocate();
    ASSERT_TRUE(frame);
    CQelTexture* const texture = frame->GetTexture();
    ASSERT_TRUE(texture->IsValid());
    EXPECT_EQ(texture->IsFlipped(), 1);
    // A producer's fence, as a consumer on another thread would wait for it.
    texture->AttachSyncObject(nullptr);
    ASSERT_TRUE(texture->HasSyncObject());
    RunOnSdkThread([&] { frame.reset(); });

    // The released texture is taken once its fence has signalled.
    const CVxComPtr<IVxVideoFrame> next = Allocate();
    ASSERT_TRUE(next);
    EXPECT_EQ(next->GetTexture(), texture);
    EXPECT_FALSE(texture->HasSyncObject());
}

TEST_F(CVxGpuVideoFrameOnOpenGLTest, APooledTextureLastWrittenTopDownComesBackBottomUp)
{
    CVxComPtr<IVxVideoFrame> frame = Allocate();
    ASSERT_TRUE(frame);
    CQelTexture* const texture = frame->GetTexture();
    // What an upload's strip draw leaves on its frame.
    VxSetQelTextureBottomUp(texture, false);
    frame.reset();

    const CVxComPtr<IVxVideoFrame> next = Allocate();
    ASSERT_TRUE(next);
    ASSERT_EQ(next->GetTexture(), texture);
    EXPECT_EQ(texture->IsFlipped(), 1);
}
