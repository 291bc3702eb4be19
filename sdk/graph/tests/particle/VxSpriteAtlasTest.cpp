// Sprite atlases: where the cells go within the texture limit, what a built atlas holds, and the
// cache's sharing and eviction.
#include "CQelContext.h"
#include "CVxAtlasCache.h"
#include "GpuEffectTest.h"
#include "QelTextureFormat.h"
#include "SVxParticleSystemDesc.h"
#include "VxTestCafBytes.h"
#include "VxTestImageFiles.h"
#include "VxSpriteAtlas.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>

namespace {

// Joins the records into one string, so a message can be searched for without knowing which record
// holds it, or printed when a check fails.
std::string logged(const std::vector<std::string>& records)
{
    std::string all;
    for (const std::string& record : records)
        all += record + "\n";
    return all;
}

class VxSpriteAtlasLayoutTest : public LoggerTest {
protected:
    void SetUp() override
    {
        // The base fixture is set up first; file logging is then switched on because these tests
        // read the layout's messages through fileRecordsSoFar.
        LoggerTest::SetUp();
        VxSetLogToFile(true);
    }
};

TEST_F(VxSpriteAtlasLayoutTest, CellsGoInOneRowThenWrapThenShrink)
{
    struct SCase {
        std::int32_t count, cell, limit;
        SVxAtlasLayout expected;
    };
    // The pitch is the cell plus a pixel's gap. With 64-pixel cells, 63 fit across 4096, so 100
    // cells take two rows. 5000 cells exceed 63 x 63 = 3969 and must shrink: at 57 only 70 x 70 =
    // 4900 fit, at 56 there is room for 71 x 71 = 5041, and 71 x 57 = 4047. No cells at all still
    // give a 1 x 1 texture.
    const SCase cases[] = {
        { 0, 64, 4096, { 0, 0, 1, 1 } },
        { 3, 30, 16384, { 30, 31, 93, 31 } },
        { 100, 64, 4096, { 64, 65, 4095, 130 } },
        { 5000, 64, 4096, { 56, 57, 4047, 4047 } },
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.count);
        const std::optional<SVxAtlasLayout> layout = VxLayoutSpriteAtlas(c.count, c.cell, c.limit);
        ASSERT_TRUE(layout);
        EXPECT_EQ(layout->cell, c.expected.cell);
        EXPECT_EQ(layout->pitch, c.expected.pitch);
        EXPECT_EQ(layout->width, c.expected.width);
        EXPECT_EQ(layout->height, c.expected.height);
        EXPECT_LE(layout->width, std::max(c.limit, 1));
        EXPECT_LE(layout->height, std::max(c.limit, 1));
    }
    // Shrinking the cells is a normal outcome and logs nothing.
    EXPECT_TRUE(fileRecordsSoFar().empty()) << logged(fileRecordsSoFar());
}

TEST_F(VxSpriteAtlasLayoutTest, AtlasesThatCannotBeHeldAreRefused)
{
    struct SCase {
        const char* name;
        std::int32_t count, cell, limit;
    };
    // Even one-pixel cells with their gap fit only 2048 x 2048, about 4.2 million, in the first
    // case. The second layout is within the texture limit both ways, so only the memory bound
    // refuses it.
    const SCase cases[] = {
        { "cells below a pixel", 20000000, 64, 4096 },
        // 127 cells of 129 a row, 79 rows: 16383 x 10191, above 256 MB.
        { "above 256 MB", 10000, 128, 16384 },
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case so that the message of an earlier refusal cannot satisfy this one.
        fileRecords().clear();
        EXPECT_FALSE(VxLayoutSpriteAtlas(c.count, c.cell, c.limit));
        EXPECT_NE(logged(fileRecordsSoFar()).find("We can't allocate a texture to store all the sprite images!"),
            std::string::npos);
    }
}

// Saves pictures into a temporary folder, builds emitters that name them, and asks for their atlas
// through a cache that the test supplies, so a test controls the capacity and sees what is shared.
class VxSpriteAtlasTest : public GpuEffectTest {
protected:
    void SetUp() override
    {
        GpuEffectTest::SetUp();
        ASSERT_TRUE(folder.isValid());
        VxSetLogToFile(true);
    }

    // Ends in a slash because a file name or subfolder is appended to it directly.
    CVxString Folder() const { return CVxString((folder.path() + "/").toUtf8().constData()); }

    void Save(const char* name, int width, int height)
    {
        QImage image(width, height, QImage::Format_RGBA8888);
        image.fill(Qt::red);
        ASSERT_TRUE(image.save(folder.filePath(name)));
    }

    // The order of the sources matters: it becomes the order of the atlas frames and part of what
    // tells one atlas from another.
    std::unique_ptr<SVxParticleEmitterDesc> Emitter(const std::vector<const char*>& sources)
    {
        auto emitter = std::make_unique<SVxParticleEmitterDesc>(nullptr);
        for (const char* source : sources)
            emitter->sources.emplace_back(source);
        emitter->usesAtlas = true;
        return emitter;
    }

    // The size limit is read from the OpenGL context, so one must be current when this is called.
    std::optional<SVxSpriteAtlas> Get(const SVxParticleEmitterDesc& emitter, CVxAtlasCache& cache)
    {
        return VxGetSpriteAtlas(emitter, cache, manager.get(), CQelContext::GetMaxTextureSize(), Folder());
    }

    // One pixel is enough, because the eviction test compares texture pointers and never their
    // contents.
    static CVxRefPtr<CQelTexture> Texture()
    {
        return CVxRefPtr<CQelTexture>(CQelContext::GetCurrent()->CreateTexture(QelFormatRGBA8, { 1, 1 }, 1, 0));
    }

    QTemporaryDir folder;
};

TEST_F(VxSpriteAtlasTest, EveryPictureGetsASquareCellAndAMissingOneAnEmptyRectangle)
{
    Save("square.png", 30, 30);
    Save("wide.png", 20, 10);
    CVxAtlasCache cache(32);
    const std::unique_ptr<SVxParticleEmitterDesc> emitter = Emitter({ "square.png", "missing.png", "wide.png" });
    const std::optional<SVxSpriteAtlas> atlas = Get(*emitter, cache);
    ASSERT_TRUE(atlas);
    ASSERT_TRUE(atlas->texture);
    // Two cells of the largest side, 30, each followed by a pixel's gap.
    EXPECT_EQ(atlas->texture->GetSize().width, 62);
    EXPECT_EQ(atlas->texture->GetSize().height, 31);
    ASSERT_EQ(atlas->frames.size(), 3u);
    using Rects = std::vector<std::array<float, 4>>;
    // A rectangle holds two opposite corners as fractions of the texture and leaves out the gap:
    // the first cell ends at 30 of 62, not 31.
    EXPECT_EQ(atlas->frames[0].rects, (Rects { { 0, 0, 30 / 62.0f, 30 / 31.0f } }));
    // The missing picture keeps its place in the frame list but takes no cell, which is why the
    // next picture starts at 31 and not 62.
    EXPECT_EQ(atlas->frames[1].rects, (Rects { { 0, 0, 0, 0 } }));
    // The smaller picture is stretched over a whole cell.
    EXPECT_EQ(atlas->frames[2].rects, (Rects { { 31 / 62.0f, 0, 61 / 62.0f, 30 / 31.0f } }));
    // A still picture is told from an animation by a frame rate of 0.
    EXPECT_EQ(atlas->frames[0].frameRate, 0.0f);
}

TEST_F(VxSpriteAtlasTest, AnAnimatedFileGivesAFrameListWithItsTiming)
{
    STestCafFile caf;
    caf.width = caf.height = 12;
    caf.frameRateNum = 10;
    caf.defaultLoopMode = 2;
    QImage frame(12, 12, QImage::Format_RGBA8888);
    for (const Qt::GlobalColor color : { Qt::red, Qt::green, Qt::blue }) {
        frame.fill(color);
        const CVxByteArray png = VxImageFileBytes(frame, "PNG");
        caf.payloads.emplace_back(png.constData(), std::size_t(png.size()));
    }
    const std::string bytes = VxTestCafBytes(caf);
    QFile file(folder.filePath("spin.CAF"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes.data(), qint64(bytes.size()));
    file.close();
    CVxAtlasCache cache(32);
    // The upper-case suffix checks that an animation is recognised whatever the case of its name.
    // The two absent files differ in kind, as a missing still and a missing animation give
    // different frame lists.
    const std::unique_ptr<SVxParticleEmitterDesc> emitter = Emitter({ "spin.CAF", "missing.png", "gone.caf" });
    const std::optional<SVxSpriteAtlas> atlas = Get(*emitter, cache);
    ASSERT_TRUE(atlas);
    // Three animation frames of 12 pixels, each with its gap, make 3 x 13 = 39; the two absent
    // files add nothing.
    EXPECT_EQ(atlas->texture->GetSize().width, 39);
    EXPECT_EQ(atlas->texture->GetSize().height, 13);
    ASSERT_EQ(atlas->frames.size(), 3u);
    ASSERT_EQ(atlas->frames[0].rects.size(), 3u);
    // The third frame starts at 2 x 13 = 26 and ends 12 pixels later, at 38.
    EXPECT_EQ(atlas->frames[0].rects[2], (std::array<float, 4> { 26 / 39.0f, 0, 38 / 39.0f, 12 / 13.0f }));
    EXPECT_EQ(atlas->frames[0].frameRate, 10.0f);
    EXPECT_EQ(atlas->frames[0].loopMode, 2);
    EXPECT_EQ(atlas->frames[1].rects, (std::vector<std::array<float, 4>> { { 0, 0, 0, 0 } }));
    // An animated file that cannot be read has no frames.
    EXPECT_TRUE(atlas->frames[2].rects.empty());
}

TEST_F(VxSpriteAtlasTest, TheSameSourcesInTheSameFolderShareOneTexture)
{
    Save("a.png", 8, 8);
    Save("b.png", 8, 8);
    CVxAtlasCache cache(32);
    const std::unique_ptr<SVxParticleEmitterDesc> first = Emitter({ "a.png", "b.png" });
    const std::unique_ptr<SVxParticleEmitterDesc> second = Emitter({ "a.png", "b.png" });
    const std::unique_ptr<SVxParticleEmitterDesc> reversed = Emitter({ "b.png", "a.png" });
    const std::optional<SVxSpriteAtlas> a = Get(*first, cache);
    const std::optional<SVxSpriteAtlas> b = Get(*second, cache);
    const std::optional<SVxSpriteAtlas> c = Get(*reversed, cache);
    ASSERT_TRUE(a && b && c);
    // Sharing follows the list of names, not the emitter object. The reversed list needs its own
    // atlas because frame indices follow the source order.
    EXPECT_EQ(a->texture.get(), b->texture.get());
    EXPECT_NE(a->texture.get(), c->texture.get());
    EXPECT_EQ(cache.size(), 2u);
    // Another folder is another atlas.
    const std::optional<SVxSpriteAtlas> elsewhere
        = VxGetSpriteAtlas(*first, cache, manager.get(), CQelContext::GetMaxTextureSize(), Folder() + "sub/");
    // The subfolder does not exist, so this accepts either no atlas or a different one, just not
    // the first folder's texture. The request still takes a cache entry of its own.
    EXPECT_FALSE(elsewhere && elsewhere->texture.get() == a->texture.get());
    EXPECT_EQ(cache.size(), 3u);
}

TEST_F(VxSpriteAtlasTest, TheCacheEvictsTheLeastRecentlyUsedBeyondItsCapacity)
{
    CVxAtlasCache cache(3);
    for (const char* key : { "a", "b", "c" })
        cache.Insert(CVxString(key), { Texture(), {} });
    // Using "a" makes "b" the oldest.
    ASSERT_NE(cache.Find(CVxString("a")), nullptr);
    // A fourth entry in a cache of three pushes one out. By insertion order alone that would be
    // "a", so the lookup above is what decides.
    cache.Insert(CVxString("d"), { Texture(), {} });
    EXPECT_EQ(cache.size(), 3u);
    EXPECT_EQ(cache.Find(CVxString("b")), nullptr);
    for (const char* key : { "a", "c", "d" })
        EXPECT_NE(cache.Find(CVxString(key)), nullptr) << key;

    // A replaced entry leaves no second copy; nothing is not cached.
    const CVxRefPtr<CQelTexture> replacement = Texture();
    // The cache is full at this point, so replacing an entry must not count as a new one and evict
    // another.
    cache.Insert(CVxString("c"), { replacement, {} });
    EXPECT_EQ(cache.size(), 3u);
    EXPECT_EQ(cache.Find(CVxString("c"))->texture.get(), replacement.get());
    // An entry without a texture is refused and logged, so a later lookup finds nothing.
    cache.Insert(CVxString("e"), {});
    EXPECT_EQ(cache.Find(CVxString("e")), nullptr);
    EXPECT_NE(logged(fileRecordsSoFar()).find("Try to insert a null object!"), std::string::npos);
    cache.Clear();
    EXPECT_EQ(cache.size(), 0u);
}

} // namespace
