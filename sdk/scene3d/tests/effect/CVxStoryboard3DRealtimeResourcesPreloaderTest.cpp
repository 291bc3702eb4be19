#include "CVxStoryboard3DRealtimeResourcesPreloader.h"
#include "CVxStoryboard3DEffectContext.h"
#include "CVxStoryboard3DImageCache.h"
#include "CVxThreadPool.h"
#include "Storyboard3DSceneTest.h"
#include "TextFiles.h"

#include <QBuffer>
#include <QImage>

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Realtime uses over descriptions of one picture each; a picture may be a FIFO, whose reading
// holds the preload until the test writes the picture into it.
class CVxStoryboard3DRealtimeResourcesPreloaderTest : public Storyboard3DSceneTest {
protected:
    // Encoded before any preload runs: a preload waiting at a FIFO holds Qt's image plug-in lock.
    void SetUp() override
    {
        Storyboard3DSceneTest::SetUp();
        png = Png();
    }
    CVxComPtr<CVxStoryboard3DEffectContext> MakeContext(const std::string& picture)
    {
        CVxComPtr<CVxStoryboard3DEffectContext> context(new CVxStoryboard3DEffectContext(nullptr));
        context->SetCreationFlag(true);
        const std::string xml = Scene("<layer id=\"card\" geometryType=\"plane\" source=\"pic\"/>",
            "<imageSourceTable><imageSource id=\"pic\" path=\"" + picture + "\"/></imageSourceTable>");
        context->loadDescriptionText(store.get(), CVxString::fromStdString(xml), 5000, false);
        context->setResourceFolder({ files.Folder(), false });
        return context;
    }
    static std::string Png()
    {
        QImage image(6, 5, QImage::Format_ARGB32);
        image.fill(Qt::blue);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return bytes.toStdString();
    }
    std::string Gate(const std::string& name)
    {
        const std::string path = files.Path(name).toStdString();
        EXPECT_EQ(mkfifo(path.c_str(), 0600), 0);
        return path;
    }
    void Open(const std::string& gate) const { std::ofstream(gate, std::ios::binary) << png; }
    // Once the preload reads the gate: a writing end opens only while a reader is there.
    static int WaitForReader(const std::string& gate)
    {
        int writer = -1;
        while ((writer = open(gate.c_str(), O_WRONLY | O_NONBLOCK)) < 0)
            std::this_thread::yield();
        return writer;
    }
    void Write(int writer) const
    {
        EXPECT_EQ(write(writer, png.data(), png.size()), ssize_t(png.size()));
        close(writer);
    }
    static void WaitUntilPreloaded(CVxStoryboard3DEffectContext* context)
    {
        while (!context->isPreloaded())
            std::this_thread::yield();
    }

    std::string png;
    TextFiles files;
    CVxThreadPool pool { 2, "Scene Loader" };
};

TEST_F(CVxStoryboard3DRealtimeResourcesPreloaderTest, UsesArePreloadedOnceInRequestOrder)
{
    files.Write("still.png", png);
    const std::string gate = Gate("gate.png");
    auto held = MakeContext("gate.png");
    auto first = MakeContext("still.png");
    auto second = MakeContext("still.png");
    auto preloader = std::make_unique<CVxStoryboard3DRealtimeResourcesPreloader>(&pool);
    preloader->requestPreload(held.get());
    preloader->requestPreload(first.get());
    preloader->requestPreload(first.get());
    preloader->requestPreload(second.get());
    EXPECT_EQ(first->preloadState(), CVxStoryboard3DEffectContext::Preloading);

    // Cancelling a queued use leaves the others queued.
    first->cancelPreload();
    EXPECT_EQ(first->preloadState(), CVxStoryboard3DEffectContext::NotPreloaded);
    EXPECT_EQ(second->preloadState(), CVxStoryboard3DEffectContext::Preloading);
    Open(gate);
    WaitUntilPreloaded(second.get());
    EXPECT_TRUE(held->isPreloaded());
    EXPECT_EQ(first->preloadState(), CVxStoryboard3DEffectContext::NotPreloaded);
    ASSERT_NE(second->imageCache(), nullptr);
    EXPECT_EQ(second->imageCache()->size(), 1u);
    EXPECT_EQ(held->imageCache()->size(), 1u);

    // A use asked again after a cancel is preloaded like any other.
    preloader->requestPreload(first.get());
    WaitUntilPreloaded(first.get());
    for (auto* context : { held.get(), first.get(), second.get() })
        context->Cleanup(nullptr, nullptr, nullptr);
    EXPECT_EQ(first->preloadState(), CVxStoryboard3DEffectContext::NotPreloaded);
    EXPECT_EQ(first->imageCache(), nullptr);
}

TEST_F(CVxStoryboard3DRealtimeResourcesPreloaderTest, ReleasingARunningPreloadWaitsForIt)
{
    const std::string gate = Gate("gate.png");
    auto held = MakeContext("gate.png");
    CVxStoryboard3DRealtimeResourcesPreloader preloader(&pool);
    preloader.requestPreload(held.get());
    const int writer = WaitForReader(gate);
    std::atomic<bool> opened { false };
    std::thread opener([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        opened = true;
        Write(writer);
    });
    // The release cancels the preload, which is running: it can only return once the picture came.
    held->releaseScene(true);
    EXPECT_TRUE(opened);
    opener.join();
    EXPECT_EQ(held->preloadState(), CVxStoryboard3DEffectContext::NotPreloaded);
    ASSERT_NE(held->imageCache(), nullptr);
    EXPECT_EQ(held->imageCache()->size(), 0u);
    held->Cleanup(nullptr, nullptr, nullptr);
}

// The preloader may go before its thread took the work up or in the middle of it: either way no
// use stays marked as preloading, so its release does not call back into the gone preloader.
TEST_F(CVxStoryboard3DRealtimeResourcesPreloaderTest, NoUseIsLeftPreloadingWhenThePreloaderGoes)
{
    files.Write("still.png", png);
    const std::string gate = Gate("gate.png");
    auto held = MakeContext("gate.png");
    auto waiting = MakeContext("still.png");
    auto preloader = std::make_unique<CVxStoryboard3DRealtimeResourcesPreloader>(&pool);
    preloader->requestPreload(held.get());
    preloader->requestPreload(waiting.get());
    std::thread opener([&] { Open(gate); });
    preloader.reset();
    // When the thread never read the gate, a reader of our own lets the opener finish.
    const int unblock = open(gate.c_str(), O_RDONLY | O_NONBLOCK);
    opener.join();
    close(unblock);
    for (auto* context : { held.get(), waiting.get() }) {
        EXPECT_NE(context->preloadState(), CVxStoryboard3DEffectContext::Preloading);
        context->Cleanup(nullptr, nullptr, nullptr);
    }
}

} // namespace
