// A realtime "storyboard3d" use over twenty 1280x720 PNG pictures, from its preload request to its
// preload state 2 (the "sb3d preloader" thread decodes every picture into the use's image cache as
// host frames), beside QImageReader decoding the same twenty files.
#include "CBenchFolder.h"
#include "CVxStoryboard3DEffectContext.h"
#include "CVxStoryboard3DImageCache.h"
#include "CVxStoryboard3DRealtimeResourcesPreloader.h"
#include "CVxStoryboard3DSceneStore.h"
#include "CVxThreadPool.h"
#include "VxBenchFigures.h"

#include <QImage>
#include <QImageReader>

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace {

// Both rows decode one set of generated pictures, which is written to disk when a row first asks
// for it and kept in a static object. Inside its loop each row adds up its own steady-clock spans,
// so building and clearing a round's objects stay out of the recorded figure. The preload row
// records its seconds per round first, and the QImageReader row then records its own and asks for
// the ratio of the two, which needs both figures.
constexpr int kPreloadPictures = 20;

// Pictures of gradients and stripes, so that the PNG filters and inflate have work to do, and the
// description that shows each on a layer of its own.
struct SPreloadPictures {
    SPreloadPictures()
    {
        std::string layers;
        std::string sources;
        for (int i = 0; i < kPreloadPictures; ++i) {
            QImage image(1280, 720, QImage::Format_ARGB32);
            for (int y = 0; y < image.height(); ++y) {
                auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
                // The picture number shifts the colours, so no two files hold the same pixels.
                // Alpha falls by one every 40 columns, from 255 at the left to 224 at x = 1279,
                // where x / 40 is 31.
                for (int x = 0; x < image.width(); ++x)
                    line[x] = qRgba((x + i * 11) & 255, (y * 3) & 255, ((x ^ y) + i) & 255, 255 - ((x / 40) & 63));
            }
            const std::string name = "picture" + std::to_string(i) + ".png";
            // The full path is for QImageReader; the description gets the bare file name and
            // relies on the resource folder set on the context.
            paths.push_back(folder.path() + "/" + name);
            image.save(QString::fromStdString(paths.back()), "PNG");
            const std::string id = "p" + std::to_string(i);
            // Layer and image source share an id, so the layer of picture 7 names its source as
            // p7.
            layers += "<layer id=\"" + id + "\" geometryType=\"plane\" source=\"" + id + "\"/>";
            sources += "<imageSource id=\"" + id + "\" path=\"" + name + "\"/>";
        }
        description = "<storyboard3d sceneHeight=\"720\" duration=\"1000\"><imageSourceTable>" + sources
            + "</imageSourceTable><objectTable><camera id=\"camera\"/>" + layers + "</objectTable></storyboard3d>";
    }

    CBenchFolder folder { "storyboard3d-preload" };
    std::vector<std::string> paths;
    std::string description;
};

const SPreloadPictures& preloadPictures()
{
    static const SPreloadPictures pictures;
    return pictures;
}

void BM_Storyboard3DPreload_Vx(benchmark::State& state)
{
    const SPreloadPictures& pictures = preloadPictures();
    const CVxString description = CVxString::fromStdString(pictures.description);
    const SVxStoryboardResourceFolder folder { CVxString::fromStdString(pictures.folder.path()), false };
    CVxStoryboard3DSceneStore store;
    CVxThreadPool pool(2, "Scene Loader");
    // Declared after the pool it points to, so it is destroyed before it.
    CVxStoryboard3DRealtimeResourcesPreloader preloader(&pool);
    double seconds = 0;
    for (auto _ : state) {
        // A new context each round, so that no round starts with the pictures of the one before.
        CVxComPtr<CVxStoryboard3DEffectContext> context(new CVxStoryboard3DEffectContext(nullptr));
        context->SetCreationFlag(true);
        context->loadDescriptionText(&store, description, 1000, false);
        context->setResourceFolder(folder);
        // Started once the description is loaded and the folder set, so that only the request and
        // the wait for it count.
        const auto start = std::chrono::steady_clock::now();
        preloader.requestPreload(context.get());
        // Polled as the render thread would, once a millisecond.
        while (!context->isPreloaded())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (!context->imageCache() || context->imageCache()->size() != std::size_t(kPreloadPictures))
            state.SkipWithError("the preload lost pictures");
        context->Cleanup(nullptr, nullptr, nullptr);
    }
    state.SetItemsProcessed(state.iterations() * kPreloadPictures);
    benchRecordFigure("storyboard3d-preload-vx", seconds / double(state.iterations()));
}

void BM_Storyboard3DPreload_QImageReader(benchmark::State& state)
{
    const SPreloadPictures& pictures = preloadPictures();
    double seconds = 0;
    for (auto _ : state) {
        // Kept until all are decoded, as the use's cache keeps them.
        std::vector<QImage> decoded;
        // The vector is made before the start and freed after the stop, so releasing the images is
        // not timed.
        const auto start = std::chrono::steady_clock::now();
        for (const std::string& path : pictures.paths) {
            QImageReader reader(QString::fromStdString(path));
            decoded.push_back(reader.read());
            if (decoded.back().isNull())
                state.SkipWithError("a picture did not decode");
        }
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        benchmark::DoNotOptimize(decoded.data());
    }
    state.SetItemsProcessed(state.iterations() * kPreloadPictures);
    benchRecordFigure("storyboard3d-preload-qt", seconds / double(state.iterations()));
    benchReportRatio(state, "vx/qt", "storyboard3d-preload-vx", "storyboard3d-preload-qt");
}

} // namespace

// Real time, because the decoding runs on another thread while this one mostly sleeps, and its own
// processor time would show little of the work.
BENCHMARK(BM_Storyboard3DPreload_Vx)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Storyboard3DPreload_QImageReader)->Unit(benchmark::kMillisecond)->UseRealTime();
