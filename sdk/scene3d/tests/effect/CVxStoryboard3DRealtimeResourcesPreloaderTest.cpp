#include "CVxStoryboard3DRealtimeResourcesPreloader.h"
#include "CVx3DModelScene.h"
#include "CVxHumanDetectorManager.h"
#include "CVxStoryboard3DEffectContext.h"
#include "CVxStoryboard3DFaceModelSlots.h"
#include "CVxStoryboard3DImageCache.h"
#include "CVxStoryboard3DSceneDescription.h"
#include "CVxThreadPool.h"
#include "Model3DFiles.h"
#include "Storyboard3DSceneTest.h"
#include "TextFiles.h"

#include <QBuffer>
#include <QImage>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <random>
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
        return MakeSceneContext(Scene("<layer id=\"card\" geometryType=\"plane\" source=\"pic\"/>",
            "<imageSourceTable><imageSource id=\"pic\" path=\"" + picture + "\"/></imageSourceTable>"));
    }
    CVxComPtr<CVxStoryboard3DEffectContext> MakeSceneContext(const std::string& xml, bool realtime = true)
    {
        CVxComPtr<CVxStoryboard3DEffectContext> context(new CVxStoryboard3DEffectContext(nullptr));
        context->SetCreationFlag(realtime);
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
    // Generous: a loaded machine under a sanitizer may take long, but never forever.
    static void WaitUntilPreloaded(CVxStoryboard3DEffectContext* context)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        while (!context->isPreloaded() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::yield();
        ASSERT_TRUE(context->isPreloaded());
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

// What a preload cannot read is reported and skipped: the use still reaches state 2 with the rest,
// names are joined to the resource folder with its separator, and the effect's inputs are left to
// the render.
TEST_F(CVxStoryboard3DRealtimeResourcesPreloaderTest, FailuresInsideAPreloadAreReportedAndSkipped)
{
    files.Write("still.png", png);
    files.Write("broken.png", "not a picture");
    std::string layers;
    std::string sources;
    for (const char* name : { "broken.png", "gone.png", "gone.caf", ":1", "still.png" }) {
        const std::string id = "s" + std::to_string(sources.size());
        layers += "<layer id=\"" + id + "\" geometryType=\"plane\" source=\"" + id + "\"/>";
        sources += "<imageSource id=\"" + id + "\" path=\"" + name + "\"/>";
    }
    auto context = MakeSceneContext(Scene(layers, "<imageSourceTable>" + sources + "</imageSourceTable>"));
    ASSERT_NE(context->description(), nullptr);
    TakeLogged();
    CVxStoryboard3DRealtimeResourcesPreloader preloader(&pool);
    preloader.requestPreload(context.get());
    WaitUntilPreloaded(context.get());
    const std::string folder = files.Folder().toStdString() + "/";
    EXPECT_EQ(TakeLogged(),
        "Failed to load image file " + folder + "broken.png\n" + "Failed to load image file " + folder + "gone.png\n"
            + "Failed to open file " + folder + "gone.caf\n" + "Failed to get CAF reader for " + folder + "gone.caf\n");
    ASSERT_NE(context->imageCache(), nullptr);
    EXPECT_EQ(context->imageCache()->size(), 1u);
    IVxVideoFrame* frame = nullptr;
    EXPECT_TRUE(context->imageCache()->find(files.Path("still.png"), &frame));
    if (frame)
        frame->Release();
    context->Cleanup(nullptr, nullptr, nullptr);
}

// A realtime use preloads the effect's built-in face model while an export use of the same effect
// fetches it on the render thread: one id is registered and both draw the manager's one scene.
TEST_F(CVxStoryboard3DRealtimeResourcesPreloaderTest, PreloadAndRenderThreadShareTheEffectsFaceModels)
{
    const std::string xml = Scene("<layer id=\"lip\" geometryType=\"geometryLoader\"><geometryParamSet>"
                                  "<param name=\"modelFile\" value=\"lip-fake-face.fbx\"/></geometryParamSet></layer>");
    CVxHumanDetectorManager::ensureInstance(true);
    CVxStoryboard3DFaceModelSlots faceModels;
    auto realtime = MakeSceneContext(xml);
    auto exported = MakeSceneContext(xml, false);
    for (auto* context : { realtime.get(), exported.get() }) {
        ASSERT_NE(context->description(), nullptr);
        context->setFaceModelSlots(&faceModels);
    }
    CVxStoryboard3DRealtimeResourcesPreloader preloader(&pool);
    preloader.requestPreload(realtime.get());
    CVx3DModelScene* drawn = exported->modelScene(
        &pool, exported->description()->layers()[0], { files.Folder(), false }, true, true);
    WaitUntilPreloaded(realtime.get());
    ASSERT_NE(drawn, nullptr);
    EXPECT_EQ(drawn->path(), CVxString(":/ar/makeup/lip-fake-face.fbx"));
    EXPECT_EQ(CVxHumanDetectorManager::fakeFaceModel(0, true, 0), drawn);
    // Nothing stays registered once the effect gave its ids back.
    faceModels.release(true);
    for (int id : { 0, 1 })
        EXPECT_FALSE(CVxHumanDetectorManager::releaseFakeFaceModel(true, id)) << id;
    for (auto* context : { realtime.get(), exported.get() })
        context->Cleanup(nullptr, nullptr, nullptr);
    CVxHumanDetectorManager::closeInstance(true);
}

// The render thread requests, cancels and releases uses in a seeded order while the preloader
// fills their caches; it reads a use's caches only once its preload is done. The release's wait is
// the one hand-over, so no cache is written and read at once (ThreadSanitizer watches), and a
// release leaves nothing preloading behind.
TEST_F(CVxStoryboard3DRealtimeResourcesPreloaderTest, RenderThreadRequestsCancelsAndReleasesWhileCachesFill)
{
    constexpr int kPictures = 6;
    Model3DFiles::SScene plain;
    plain.nodes = { { "Root", -1, aiMatrix4x4(), { 0 } } };
    plain.meshes = { Model3DFiles::Strip("Plane", 1) };
    ASSERT_TRUE(Model3DFiles::Write(plain, "obj", files.Path("model.obj").toStdString()));
    std::string layers = "<layer id=\"model\" geometryType=\"geometryLoader\"><geometryParamSet>"
                         "<param name=\"modelFile\" value=\"model.obj\"/></geometryParamSet></layer>";
    std::string sources;
    std::vector<CVxString> pictures;
    for (int i = 0; i < kPictures; ++i) {
        const std::string id = "p" + std::to_string(i);
        pictures.push_back(files.Write(id + ".png", png));
        layers += "<layer id=\"" + id + "\" geometryType=\"plane\" source=\"" + id + "\"/>";
        sources += "<imageSource id=\"" + id + "\" path=\"" + id + ".png\"/>";
    }
    const CVxString xml = CVxString::fromStdString(Scene(layers, "<imageSourceTable>" + sources + "</imageSourceTable>"));
    std::vector<CVxComPtr<CVxStoryboard3DEffectContext>> uses;
    for (int i = 0; i < 4; ++i)
        uses.push_back(MakeSceneContext(xml.toStdString()));
    const auto checkPreloaded = [&](CVxStoryboard3DEffectContext* context) {
        ASSERT_NE(context->imageCache(), nullptr);
        for (const CVxString& picture : pictures) {
            IVxVideoFrame* frame = nullptr;
            EXPECT_TRUE(context->imageCache()->find(picture, &frame)) << picture.toStdString();
            if (frame)
                frame->Release();
        }
        EXPECT_GE(context->modelSceneCount(), 1u);
    };

    CVxStoryboard3DRealtimeResourcesPreloader preloader(&pool);
    std::mt19937 order(131);
    CVxStoryboard3DFaceModelSlots faceModels;
    for (int step = 0; step < 400; ++step) {
        CVxStoryboard3DEffectContext* context = uses[order() % uses.size()].get();
        // What the effect sets on every frame, whatever the use's preload is doing.
        context->setResourceFolder({ files.Folder(), step % 2 == 0 });
        context->setLargeIndexSupport(step % 3 != 0);
        context->setDetectorSelector(step % 2 == 0);
        context->setFaceModelSlots(step % 2 ? &faceModels : nullptr);
        switch (order() % 5) {
        case 0:
        case 1:
            preloader.requestPreload(context);
            break;
        case 2:
            // Taken back from the queue, or waited for: either way it is not preloading any more.
            context->cancelPreload();
            EXPECT_NE(context->preloadState(), CVxStoryboard3DEffectContext::Preloading);
            if (context->isPreloaded())
                checkPreloaded(context);
            break;
        case 3: {
            const bool releaseAll = order() % 2;
            context->releaseScene(releaseAll);
            EXPECT_EQ(context->preloadState(), CVxStoryboard3DEffectContext::NotPreloaded);
            if (releaseAll)
                EXPECT_EQ(context->modelSceneCount(), 0u);
            context->loadDescriptionText(store.get(), xml, 5000, false);
            break;
        }
        default:
            if (context->isPreloaded())
                checkPreloaded(context);
        }
    }
    for (const auto& context : uses)
        preloader.requestPreload(context.get());
    for (const auto& context : uses) {
        WaitUntilPreloaded(context.get());
        checkPreloaded(context.get());
        context->Cleanup(nullptr, nullptr, nullptr);
        EXPECT_EQ(context->preloadState(), CVxStoryboard3DEffectContext::NotPreloaded);
    }
    EXPECT_EQ(TakeLogged(), "");
}

// The pictures a model's material names are decoded with the model; the render's inputs are not.
TEST_F(CVxStoryboard3DRealtimeResourcesPreloaderTest, ModelMaterialPicturesArePreloadedWithTheModel)
{
    const CVxString skin = files.Write("skin.png", png);
    files.Write("face.mtl", "newmtl skin\nmap_Kd skin.png\nmap_Ks :1\n");
    files.Write("face.obj", "mtllib face.mtl\nv 0 0 0\nv 1 0 0\nv 0 1 0\nvn 0 0 1\nusemtl skin\nf 1//1 2//1 3//1\n");
    auto context = MakeSceneContext(Scene("<layer id=\"model\" geometryType=\"geometryLoader\"><geometryParamSet>"
                                          "<param name=\"modelFile\" value=\"face.obj\"/></geometryParamSet></layer>"));
    auto preloader = std::make_unique<CVxStoryboard3DRealtimeResourcesPreloader>(&pool);
    preloader->requestPreload(context.get());
    WaitUntilPreloaded(context.get());
    ASSERT_EQ(context->modelSceneCount(), 1u);
    ASSERT_NE(context->imageCache(), nullptr);
    IVxVideoFrame* frame = nullptr;
    EXPECT_TRUE(context->imageCache()->find(skin, &frame));
    if (frame)
        frame->Release();
    EXPECT_EQ(context->imageCache()->size(), 1u);
    context->Cleanup(nullptr, nullptr, nullptr);
}

} // namespace
