// The animation frame cache on llvmpipe over test readers: frames by time and index, eviction by
// count and by bytes, readers closed with their last frame, preloading and frame sources.
#include "CVxCafTextureCache.h"
#include "CTestTextureFrame.h"
#include "DispatchTest.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

// What the test readers did, by animation path.
struct SCafLedger {
    // Counted in the constructor and destructor of the reader, so the ledger has to outlive every
    // reader.
    std::map<std::string, int> opens;
    std::map<std::string, int> closes;
    std::map<std::string, std::map<std::uint32_t, int>> decodes;
};

struct SCafShape {
    // The defaults describe a.caf: ten frames of 100 ms each, one second in all, played once and
    // without alpha.
    std::uint32_t frames = 10;
    SVxRational rate { 10, 1 };
    std::int32_t playMode = VxCafPlayOnce;
    bool withAlpha = false;
};

// Frame n is a 4 x 2 picture of red n * 20, with an alpha frame of 128 when asked.
class CTestCafFile : public IVxCafFile {
public:
    CTestCafFile(std::string path, SCafShape shape, SCafLedger& ledger, IVxVideoFrameAllocator* allocator)
        : m_path(std::move(path))
        , m_shape(shape)
        , m_ledger(ledger)
        , m_allocator(allocator)
    {
        ++m_ledger.opens[m_path];
    }
    ~CTestCafFile() override { ++m_ledger.closes[m_path]; }

    bool IsOpen() const override { return true; }
    std::int32_t PlayMode() const override { return m_shape.playMode; }
    std::uint32_t FrameCount() const override { return m_shape.frames; }
    std::int32_t Width() const override { return 4; }
    std::int32_t Height() const override { return 2; }
    // Not square, so a test can see that the ratio reaches the frame texture.
    SVxRational PixelAspectRatio() const override { return { 3, 2 }; }
    SVxRational FrameRate() const override { return m_shape.rate; }
    std::optional<SVxCafLoopRange> LoopRange() const override { return std::nullopt; }
    SVxCafFrames DecodeFrame(std::uint32_t index) override
    {
        ++m_ledger.decodes[m_path][index];
        SVxCafFrames frames;
        // Index 3 gives red 60 and index 9 gives 180. From index 13 on the byte wraps, 260
        // becoming 4, so red identifies a frame only in short files.
        frames.color = Plane(VxPixelFormatRGBA, std::uint8_t(index * 20));
        if (m_shape.withAlpha)
            frames.alpha = Plane(VxPixelFormatGRAY8, 128);
        return frames;
    }

    // Allocates a 4 x 2 host frame and fills it. It is public because CEvenFrameSource makes its
    // own frames with it.
    CVxComPtr<IVxVideoFrame> Plane(int format, std::uint8_t value)
    {
        IVxVideoFrame* made = nullptr;
        m_allocator->AllocateVideoFrame(format, { 4, 2, 0, 0 }, { 1, 1 }, { 1, 1 }, 0, &made);
        SVxImagePlanes planes;
        made->GetHostPlanes(&planes);
        const int bytesPerPixel = format == VxPixelFormatRGBA ? 4 : 1;
        for (int y = 0; y < 2; ++y) {
            // Rows are reached through lineSize, which may be larger than the visible width. A
            // grey plane gets the value in each byte; RGBA gets it in every fourth byte, the red
            // one, and 255 in the rest, so colour frames are opaque.
            for (int i = 0; i < 4 * bytesPerPixel; ++i)
                planes.data[0][y * planes.lineSize[0] + i] = bytesPerPixel == 1 || i % 4 == 0 ? value : 255;
        }
        return CVxComPtr<IVxVideoFrame>(made);
    }

private:
    std::string m_path;
    SCafShape m_shape;
    SCafLedger& m_ledger;
    IVxVideoFrameAllocator* m_allocator;
};

class CTestCafOpener : public IVxCafFileOpener {
public:
    CTestCafOpener(SCafLedger& ledger, IVxVideoFrameAllocator* allocator)
        : m_ledger(ledger)
        , m_allocator(allocator)
    {
    }
    std::map<std::string, SCafShape> files;

    std::unique_ptr<IVxCafFile> Open(const CVxString& path, std::uint32_t) override
    {
        // A path that was not entered in files yields null, which is how missing.caf fails to
        // open.
        const auto found = files.find(path.toStdString());
        if (found == files.end())
            return nullptr;
        return std::make_unique<CTestCafFile>(found->first, found->second, m_ledger, m_allocator);
    }

private:
    SCafLedger& m_ledger;
    IVxVideoFrameAllocator* m_allocator;
};

// Gives its own frames (red 250) for even indices only.
class CEvenFrameSource : public CVxCafCacheManagerBase {
public:
    explicit CEvenFrameSource(CTestCafFile& maker)
        : m_maker(maker)
    {
    }
    // Lookups by time find nothing, so the cache has to turn the time into an index and ask
    // GetFrame.
    void LoadFrameAtTime(const CVxString&, std::int64_t, std::int32_t, SVxCafFrames* out) override { *out = {}; }
    void GetFrame(const CVxString&, std::uint32_t index, SVxCafFrames* out) override
    {
        *out = {};
        // An odd index leaves the output empty, which is the gap the reader must fill.
        if (index % 2 == 0)
            out->color = m_maker.Plane(VxPixelFormatRGBA, 250);
    }
    void FindFrameAtTime(const CVxString&, std::int64_t, std::int32_t, SVxCafFrames* out) override { *out = {}; }
    void Clear() override { }

private:
    CTestCafFile& m_maker;
};

class CVxCafTextureCacheTest : public DispatchTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first because the opener needs its host allocator.
        DispatchTest::SetUp();
        opener = std::make_shared<CTestCafOpener>(ledger, hostAllocator.get());
        opener->files["a.caf"] = {};
        // Twenty frames at 25 per second, looping: a second file with a different length and rate.
        opener->files["b.caf"] = { 20, { 25, 1 }, VxCafPlayLoop, false };
        opener->files["alpha.caf"] = { 2, { 10, 1 }, VxCafPlayOnce, true };
        VxInstallCafFileOpener(opener);
    }
    void TearDown() override
    {
        // The installed opener refers to this fixture's ledger and allocator, so it is taken out
        // before the base class tears down.
        VxInstallCafFileOpener(nullptr);
        DispatchTest::TearDown();
    }

    // The red value of the texture's first pixel.
    int RedOf(const SVxCafFrameTexture& frame)
    {
        // Wraps the bare texture as a frame so that the shared read-back helper can fetch its
        // pixels.
        const auto wrapped = CTestTextureFrame::create(frame.texture.get(), 4, 2);
        return GpuPixels(wrapped.get())[0][0];
    }
    // Indexing the maps adds a zero for a frame that was never decoded, so 0 needs no special
    // case.
    int Decodes(const char* path, std::uint32_t index) { return ledger.decodes[path][index]; }

    SCafLedger ledger;
    std::shared_ptr<CTestCafOpener> opener;
};

} // namespace

TEST_F(CVxCafTextureCacheTest, AFrameIsDecodedAndUploadedOnceWhileItStays)
{
    CVxCafTextureCache cache(manager.get(), 16);
    SVxCafFrameTexture first;
    // Times are in microseconds: at 10 frames per second, 350000 falls in frame 3, red 60, and so
    // does 399000 below. A play mode of -1 keeps the file's own.
    ASSERT_TRUE(cache.GetFrameTexture("a.caf", 350000, -1, &first));
    EXPECT_EQ(RedOf(first), 60);
    EXPECT_EQ(first.pixelAspectRatio.num, 3);
    SVxCafFrameTexture again;
    ASSERT_TRUE(cache.GetFrameTexture("a.caf", 399000, -1, &again));
    EXPECT_EQ(again.texture.get(), first.texture.get());
    EXPECT_EQ(Decodes("a.caf", 3), 1);
    EXPECT_EQ(ledger.opens["a.caf"], 1);

    // The file plays once; another mode is honoured when asked.
    EXPECT_FALSE(cache.GetFrameTexture("a.caf", 1000000, -1, &again));
    EXPECT_EQ(again.texture.get(), nullptr);
    // One second is index 10, just past the end. Playing once has no frame there, ping-pong turns
    // back to frame 9, red 180, and looping starts again at 0.
    ASSERT_TRUE(cache.GetFrameTexture("a.caf", 1000000, VxCafPlayPingPong, &again));
    EXPECT_EQ(RedOf(again), 180);
    EXPECT_EQ(cache.FrameIndexAt("a.caf", -1, 1000000), CVxCafTextureCache::kNoFrame);
    EXPECT_EQ(cache.FrameIndexAt("a.caf", VxCafPlayLoop, 1000000), 0u);
    EXPECT_EQ(cache.FrameCount("a.caf"), 10u);
    EXPECT_EQ(cache.ImageSize("a.caf"), QSize(4, 2));
    EXPECT_EQ(cache.FrameRate("a.caf").num, 10);

    // An index at the frame count is refused without a decode.
    EXPECT_FALSE(cache.GetFrameTextureByIndex(nullptr, "a.caf", 10, &again));
    EXPECT_EQ(Decodes("a.caf", 10), 0);
}

TEST_F(CVxCafTextureCacheTest, TheLeastRecentlyUsedFrameGoesAndAReaderClosesWithItsLastFrame)
{
    CVxCafTextureCache cache(manager.get(), 2);
    SVxCafFrameTexture frame;
    ASSERT_TRUE(cache.GetFrameTextureByIndex(nullptr, "a.caf", 0, &frame));
    ASSERT_TRUE(cache.GetFrameTextureByIndex(nullptr, "a.caf", 1, &frame));
    // A hit renews the frame's place, so frame 1 is now the oldest and goes when b.caf needs room.
    ASSERT_TRUE(cache.GetFrameTextureByIndex(nullptr, "a.caf", 0, &frame));
    ASSERT_TRUE(cache.GetFrameTextureByIndex(nullptr, "b.caf", 0, &frame));
    // a.caf's frame 1 was the least recently used; its frame 0 stays.
    EXPECT_EQ(cache.entryCount(), 2u);
    ASSERT_TRUE(cache.GetFrameTextureByIndex(nullptr, "a.caf", 0, &frame));
    EXPECT_EQ(Decodes("a.caf", 0), 1);
    EXPECT_EQ(ledger.closes["a.caf"], 0);

    // The hit on a.caf's frame 0 left b.caf's frame 0 oldest, so this drops that one. The next
    // call drops the last frame of a.caf, and its reader closes with it.
    ASSERT_TRUE(cache.GetFrameTextureByIndex(nullptr, "b.caf", 1, &frame));
    ASSERT_TRUE(cache.GetFrameTextureByIndex(nullptr, "b.caf", 2, &frame));
    EXPECT_EQ(ledger.closes["a.caf"], 1);
    // Queries do not reopen a closed file; they answer with defaults. The index is then 0 and not
    // kNoFrame, so it does not prove that the file is open.
    EXPECT_EQ(cache.FrameCount("a.caf"), 0u);
    EXPECT_EQ(cache.FrameIndexAt("a.caf", -1, 500000), 0u);
    EXPECT_EQ(cache.ImageSize("a.caf"), QSize(-1, -1));

    // Coming back reopens it.
    ASSERT_TRUE(cache.GetFrameTextureByIndex(nullptr, "a.caf", 1, &frame));
    EXPECT_EQ(ledger.opens["a.caf"], 2);
    // Frame 1 was evicted earlier and so is decoded a second time.
    EXPECT_EQ(Decodes("a.caf", 1), 2);
}

TEST_F(CVxCafTextureCacheTest, SwitchingLimitsKeepsTheMostRecentFrames)
{
    CVxCafTextureCache cache(manager.get(), 16);
    // The byte limit replaces the count limit of 16, otherwise the 30 frames preloaded below could
    // not all stay.
    cache.SetByteLimit(1u << 20);
    EXPECT_EQ(cache.Preload(nullptr, "a.caf"), 0);
    EXPECT_EQ(cache.Preload(nullptr, "b.caf"), 0);
    EXPECT_TRUE(cache.IsFullyCached("a.caf"));
    EXPECT_EQ(cache.entryCount(), 30u);
    // 4 x 2 RGBA8 textures.
    EXPECT_EQ(cache.textureBytes(), 30u * 32u);

    // The ten newest entries are frames 10 to 19 of b.caf. All of a.caf is gone, so its reader
    // closes, while b.caf stays open but is no longer complete.
    cache.SetCountLimit(10);
    EXPECT_EQ(cache.entryCount(), 10u);
    EXPECT_EQ(ledger.closes["a.caf"], 1);
    EXPECT_EQ(ledger.closes["b.caf"], 0);
    EXPECT_FALSE(cache.IsFullyCached("b.caf"));
    SVxCafFrameTexture frame;
    ASSERT_TRUE(cache.GetFrameTextureByIndex(nullptr, "b.caf", 10, &frame));
    ASSERT_TRUE(cache.GetFrameTextureByIndex(nullptr, "b.caf", 19, &frame));
    // Still one decode each, from the preload, so both ends of the kept range were served from the
    // cache.
    EXPECT_EQ(Decodes("b.caf", 10), 1);
    EXPECT_EQ(Decodes("b.caf", 19), 1);

    // Three textures of 32 bytes make 96; a fourth would make 128 and exceed 100.
    cache.SetByteLimit(100);
    EXPECT_EQ(cache.entryCount(), 3u);
    EXPECT_EQ(cache.textureBytes(), 96u);
}

TEST_F(CVxCafTextureCacheTest, PreloadingStopsOnceTheCacheGoesOverItsLimit)
{
    CVxCafTextureCache cache(manager.get(), 4);
    // Preload returns 0 when the whole file fits, 1 when it stops at the limit and -1 without a
    // reader. Here frames 0 to 4 are loaded, the fifth passes the limit of 4, and frame 5 is never
    // decoded.
    EXPECT_EQ(cache.Preload(nullptr, "a.caf"), 1);
    // The frame that went over stays until the next frame is given out.
    EXPECT_EQ(cache.entryCount(), 5u);
    EXPECT_EQ(Decodes("a.caf", 5), 0);
    EXPECT_FALSE(cache.IsFullyCached("a.caf"));

    std::string log = debugOutputOf([&] { EXPECT_EQ(cache.Preload(nullptr, "missing.caf"), -1); });
    EXPECT_NE(log.find("Failed to get CAF reader for missing.caf"), std::string::npos) << log;
    // Without an opener even b.caf, which the fixture knows, fails the same way as a missing file.
    VxInstallCafFileOpener(nullptr);
    SVxCafFrameTexture frame;
    log = debugOutputOf([&] { EXPECT_FALSE(cache.GetFrameTexture("b.caf", 0, -1, &frame)); });
    EXPECT_NE(log.find("Failed to get CAF reader for b.caf"), std::string::npos) << log;
}

TEST_F(CVxCafTextureCacheTest, AFrameSourceIsAskedFirstAndTheReaderFillsItsGaps)
{
    // Opened under a path of its own, so frames the source makes are not counted as decodes of
    // a.caf.
    CTestCafFile maker("source", {}, ledger, hostAllocator.get());
    CEvenFrameSource source(maker);
    CVxCafTextureCache cache(manager.get(), 16);
    SVxCafFrameTexture frame;
    ASSERT_TRUE(cache.GetFrameTextureFrom(&source, "a.caf", 400000, -1, &frame));
    EXPECT_EQ(RedOf(frame), 250);
    EXPECT_EQ(Decodes("a.caf", 4), 0);
    // Time 500000 is frame 5, which the source does not have, so a.caf's own reader decodes it and
    // red is 5 * 20 = 100.
    ASSERT_TRUE(cache.GetFrameTextureFrom(&source, "a.caf", 500000, -1, &frame));
    EXPECT_EQ(RedOf(frame), 100);
    EXPECT_EQ(Decodes("a.caf", 5), 1);
}

TEST_F(CVxCafTextureCacheTest, AFrameWithAlphaIsUploadedPremultiplied)
{
    CVxCafTextureCache cache(manager.get(), 16);
    SVxCafFrameTexture frame;
    ASSERT_TRUE(cache.GetFrameTextureByIndex(nullptr, "alpha.caf", 1, &frame));
    const auto wrapped = CTestTextureFrame::create(frame.texture.get(), 4, 2);
    const Pixel pixel = GpuPixels(wrapped.get())[0];
    // Frame 1 has red 20 and alpha 128, so the premultiplied red is 20 * 128 / 255, about 10. The
    // tolerance of 1 allows for rounding on the GPU.
    EXPECT_NEAR(pixel[0], 20 * 128 / 255, 1);
    EXPECT_NEAR(pixel[3], 128, 1);
}
