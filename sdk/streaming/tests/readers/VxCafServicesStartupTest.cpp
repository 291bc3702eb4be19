// What the readers give the effect framework before main: CAF files open through the framework's
// opener, and its resource managers make their shared frame cache through the installed creator.
#include "CVxCafAsyncCacheManager_p.h"
#include "CafTesting.h"
#include "IVxVideoEffectResourceManager.h"
#include "LoggerTest.h"

#include <gtest/gtest.h>

namespace {

class VxCafServicesStartupTest : public LoggerTest { };

} // namespace

TEST_F(VxCafServicesStartupTest, TheFrameworkOpensCafFilesThroughTheReaders)
{
    STestCafFile file = VxTestCafPictureAnimation(3, VxCafPlayLoop);
    file.pixelAspectNum = 2;
    const CVxString path = VxWriteTestCafFile("startup.caf", file, std::string(R"({"repeatPattern":"40;80;2"})"));
    const std::unique_ptr<IVxCafFile> opened = VxOpenCafFile(path, 0);
    ASSERT_TRUE(opened);
    EXPECT_TRUE(opened->IsOpen());
    EXPECT_EQ(opened->PlayMode(), VxCafPlayLoop);
    EXPECT_EQ(opened->FrameCount(), 3u);
    EXPECT_EQ(opened->Width(), 16);
    EXPECT_EQ(opened->Height(), 8);
    EXPECT_EQ(opened->PixelAspectRatio().num, 2);
    EXPECT_EQ(opened->FrameRate().num, 25);
    ASSERT_TRUE(opened->LoopRange());
    EXPECT_EQ(opened->LoopRange()->repeatCount, 2.0f);
    EXPECT_EQ(VxRedOfCafFrames(opened->DecodeFrame(2)), VxTestCafRed(2));
    EXPECT_FALSE(opened->DecodeFrame(3).color);

    EXPECT_FALSE(VxOpenCafFile(CVxString(), 0));
    debugOutputOf([] { EXPECT_FALSE(VxOpenCafFile(VxCafTestFolder().pathOf("none.caf"), 0)); });
}

TEST_F(VxCafServicesStartupTest, AResourceManagerSharesAFrameCacheThatDecodesOnItsPool)
{
    IVxVideoEffectResourceManager* made = nullptr;
    ASSERT_EQ(CreateVideoEffectResourceManager(nullptr, nullptr, nullptr, true, &made), VxResultSuccess);
    const CVxComPtr<IVxVideoEffectResourceManager> manager(made);
    CVxCafCacheManagerBase* cache = manager->GetCafCacheManager(true);
    ASSERT_NE(dynamic_cast<CVxCafAsyncCacheManager*>(cache), nullptr);
    const CVxString path = VxWriteTestCafFile("startup-cache.caf", VxTestCafPictureAnimation(4));
    SVxCafFrames frames;
    cache->LoadFrameAtTime(path, 80000, -1, &frames);
    cache->GetFrame(path, 2, &frames);
    EXPECT_EQ(VxRedOfCafFrames(frames), VxTestCafRed(2));
    manager->ReleaseCachedResources();
    cache->GetFrame(path, 2, &frames);
    EXPECT_FALSE(frames.color);
}
