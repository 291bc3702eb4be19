// The image texture cache and the cube-map builder on llvmpipe, over image files written at test
// time: hits, least-recently-used eviction, orientations, frames stored under keys, and the checks
// of cube faces.
#include "CVxImageTextureCache.h"
#include "CTestTextureFrame.h"
#include "DispatchTest.h"
#include "VxCubeTextures.h"

#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>

namespace {

// Tests write their images into a folder of their own and pass the paths to a cache built on the
// manager inherited from DispatchTest. Googletest makes a new fixture for each test, so neither
// files nor cached textures carry over. The cache is a local of the test body, which means it is
// gone before the fixture gives up the manager and the folder.
class CVxImageTextureCacheTest : public DispatchTest {
protected:
    // A square PNG of one colour in the test's folder.
    CVxString WriteImage(const char* name, int size, QRgb color, int height = 0)
    {
        // A height of 0 means square. Only the wide cube face passes one, which gives 8 by 4.
        QImage image(size, height > 0 ? height : size, QImage::Format_ARGB32);
        image.fill(color);
        const QString path = folder.filePath(name);
        // EXPECT and not ASSERT, because ASSERT returns without a value and does not compile in a
        // function that returns one. After a failed save the path is still returned, so the load
        // that follows fails too.
        EXPECT_TRUE(image.save(path, "PNG"));
        return CVxString(path.toUtf8().constData());
    }
    // Deletes the folder and its images when the fixture is destroyed, so a path from WriteImage
    // must not outlive its test.
    QTemporaryDir folder;
};

std::vector<CVxString> repeated(const CVxString& path, int times)
{
    return std::vector<CVxString>(std::size_t(times), path);
}

} // namespace

TEST_F(CVxImageTextureCacheTest, TheLeastRecentlyUsedEntryGoesPastTheLimit)
{
    const CVxString a = WriteImage("a.png", 4, qRgb(255, 0, 0));
    const CVxString b = WriteImage("b.png", 4, qRgb(0, 255, 0));
    const CVxString c = WriteImage("c.png", 4, qRgb(0, 0, 255));
    CVxImageTextureCache cache(manager.get(), 2);
    CVxRefPtr<CQelTexture> first;
    CVxRefPtr<CQelTexture> texture;
    ASSERT_TRUE(cache.GetTexture(a, &first, nullptr));
    ASSERT_TRUE(cache.GetTexture(b, &texture, nullptr));
    // This hit makes a newer than b. Without it a would be the oldest of the two entries, and
    // loading c would push out a instead of b.
    ASSERT_TRUE(cache.GetTexture(a, &texture, nullptr));
    EXPECT_EQ(texture.get(), first.get());
    ASSERT_TRUE(cache.GetTexture(c, &texture, nullptr));
    EXPECT_EQ(cache.count(), 2u);
    EXPECT_TRUE(cache.FindByKey(a, &texture));
    EXPECT_TRUE(cache.FindByKey(c, &texture));
    EXPECT_FALSE(cache.FindByKey(b, &texture));
    // The pointer held c's texture before the failed lookup, so null shows that a miss leaves no
    // stale texture with the caller.
    EXPECT_EQ(texture.get(), nullptr);

    // The key is the path: a later size hint finds the first decode.
    ASSERT_TRUE(cache.GetTextureWithSizeHint(a, QSize(2, 2), &texture, nullptr));
    EXPECT_EQ(texture->GetSize().width, 4);
    // b was evicted above, so it is decoded anew and the hint brings its 4 pixels down to 2. For
    // a, still cached at 4, the same hint changed nothing.
    ASSERT_TRUE(cache.GetTextureWithSizeHint(b, QSize(2, 2), &texture, nullptr));
    EXPECT_EQ(texture->GetSize().width, 2);

    cache.Clear();
    EXPECT_EQ(cache.count(), 0u);
    EXPECT_FALSE(cache.GetTexture("", &texture, nullptr));
    std::string log;
    log = debugOutputOf([&] { EXPECT_FALSE(cache.GetTexture("/nowhere/x.png", &texture, nullptr)); });
    EXPECT_NE(log.find("Failed to load image file /nowhere/x.png"), std::string::npos) << log;
    // The cache was just cleared, so a count of 0 shows that neither the empty path nor the
    // unreadable file left an entry behind.
    EXPECT_EQ(cache.count(), 0u);
}

TEST_F(CVxImageTextureCacheTest, OrientationsComeFromTheFileOrTheFrame)
{
    const CVxString plain = WriteImage("plain.png", 4, qRgb(1, 2, 3));
    CVxImageTextureCache cache(manager.get(), 8);
    CVxRefPtr<CQelTexture> texture;
    // Starts at a value the test never expects, so a lookup that does not write the orientation
    // cannot pass the check for 0.
    int orientation = -7;
    // Not asked on the miss, read from the file when asked later.
    ASSERT_TRUE(cache.GetTexture(plain, &texture, nullptr));
    ASSERT_TRUE(cache.Lookup(plain, &texture, &orientation, nullptr));
    EXPECT_EQ(orientation, 0);
    EXPECT_EQ(ImageFileOrientation(CVxString("file://") + plain), 0);
    EXPECT_EQ(ImageFileOrientation("/nowhere/x.jpg"), 0);

    auto frame = HostPicture({ 4, 2, 0, 0 }, Gradient);
    frame->SetDisplayRotation(3);
    frame->SetProperty("subimage", CVxVariant(true));
    ASSERT_TRUE(cache.GetTextureForFrame("sticker#0", frame.get(), &texture, &orientation));
    EXPECT_EQ(orientation, 3);
    // The cached texture is wrapped in a frame of the source's size so that its pixels can be read
    // back and compared with the gradient the source was filled with.
    const auto wrapped = CTestTextureFrame::create(texture.get(), 4, 2);
    ExpectNearPictures(GpuPixels(wrapped.get()), Picture(4, 2, Gradient), 1);
    // A hit gives the stored texture, whatever frame comes with the key.
    const auto other = HostPicture({ 4, 2, 0, 0 }, Gradient);
    CVxRefPtr<CQelTexture> again;
    // This frame has no rotation or property set on it, so the 3 that comes back must be the
    // orientation stored with the entry on the first call.
    ASSERT_TRUE(cache.GetTextureForFrame("sticker#0", other.get(), &again, &orientation));
    EXPECT_EQ(again.get(), texture.get());
    bool subimage = false;
    ASSERT_TRUE(cache.Lookup("sticker#0", nullptr, &orientation, &subimage));
    EXPECT_EQ(orientation, 3);
    EXPECT_TRUE(subimage);
    EXPECT_FALSE(cache.GetTextureForFrame("", frame.get(), &texture, nullptr));
    // Nothing is stored under this key, so without a frame there is neither a hit nor a picture to
    // make a texture from.
    EXPECT_FALSE(cache.GetTextureForFrame("none", nullptr, &texture, nullptr));
}

TEST_F(CVxImageTextureCacheTest, ACubeMapIsBuiltOncePerFaceOrder)
{
    // Each face has a colour of its own, so a face that lands in the wrong slot shows in the
    // download below.
    const QRgb colors[]
        = { qRgb(200, 0, 0), qRgb(0, 200, 0), qRgb(0, 0, 200), qRgb(90, 90, 0), qRgb(0, 90, 90), qRgb(90, 0, 90) };
    std::vector<CVxString> paths;
    for (int level = 0; level < 2; ++level) {
        for (int face = 0; face < 6; ++face) {
            // Paths run level by level with six faces each, so face f of level l is at index 6 * l
            // + f. Face 2 of level 1 is path 8, with an edge of 8 >> 1 = 4 pixels.
            const std::string name = "face" + std::to_string(level) + std::to_string(face) + ".png";
            paths.push_back(WriteImage(name.c_str(), 8 >> level, colors[face]));
        }
    }
    CVxImageTextureCache cache(manager.get(), 4);
    CVxRefPtr<CQelTexture> cube;
    ASSERT_TRUE(GetCubeTextureFromFiles(&cache, paths, &cube));
    EXPECT_TRUE(cube->GetUsage() & QelTextureCubeMap);
    EXPECT_TRUE(cube->GetUsage() & QelTextureMipmapped);
    EXPECT_EQ(cube->GetSize().width, 8);
    // Face 2 of level 1 holds its picture.
    std::vector<std::uint8_t> bytes(4 * 4 * 4);
    // 16 is the row length in bytes, 4 pixels of 4 bytes. The last two arguments pick face 2 and
    // level 1.
    ASSERT_TRUE(context->DownloadTextureImage(cube.get(), bytes.data(), 16, 0, 0, 4, 4, 2, 1));
    // Colour 2 is pure blue at 200. Finding it in byte 2, with 0 in byte 0, also fixes the order
    // of the channels as red first.
    EXPECT_EQ(bytes[2], 200);
    EXPECT_EQ(bytes[0], 0);

    CVxRefPtr<CQelTexture> again;
    ASSERT_TRUE(GetCubeTextureFromFiles(&cache, paths, &again));
    EXPECT_EQ(again.get(), cube.get());
    // The same twelve files in another order are another cube. Both swapped faces are 8 pixels
    // wide, so the list stays valid and only the order can make the difference.
    std::swap(paths[0], paths[1]);
    ASSERT_TRUE(GetCubeTextureFromFiles(&cache, paths, &again));
    EXPECT_NE(again.get(), cube.get());

    // Six frames under their keys make a one-level cube.
    const auto frame = HostPicture({ 4, 4, 0, 0 }, Gradient);
    const std::vector<CVxString> keys = { "px", "nx", "py", "ny", "pz", "nz" };
    // One frame stands for all six faces, since it is the keys that name the cube here: joined in
    // order they give the single key looked up below.
    const std::vector<IVxVideoFrame*> frames(6, frame.get());
    ASSERT_TRUE(GetCubeTextureFromFrames(&cache, keys, frames, &again));
    EXPECT_FALSE(again->GetUsage() & QelTextureMipmapped);
    EXPECT_TRUE(cache.FindByKey("pxnxpynypznz", &again));
    EXPECT_FALSE(GetCubeTextureFromFrames(&cache, keys, { frame.get() }, &again));
}

TEST_F(CVxImageTextureCacheTest, CubeFacesOfTheWrongShapeAreRefused)
{
    const CVxString big = WriteImage("big.png", 256, qRgb(1, 2, 3));
    const CVxString small = WriteImage("small.png", 64, qRgb(1, 2, 3));
    const CVxString half = WriteImage("half.png", 128, qRgb(1, 2, 3));
    const CVxString wide = WriteImage("wide.png", 8, qRgb(1, 2, 3), 4);
    const CVxString square = WriteImage("square.png", 8, qRgb(1, 2, 3));
    // The level below 256 has to be 128 wide, so the six faces of 64 skip a level.
    std::vector<CVxString> wrongLevel = repeated(big, 6);
    for (const CVxString& path : repeated(small, 6))
        wrongLevel.push_back(path);
    std::vector<CVxString> mismatch = repeated(square, 6);
    mismatch[3] = small;
    std::vector<CVxString> unreadable = repeated(square, 6);
    unreadable[5] = "/nowhere/face.png";
    std::vector<CVxString> rightLevels = repeated(big, 6);
    for (const CVxString& path : repeated(half, 6))
        rightLevels.push_back(path);

    struct SCase {
        const char* what;
        std::vector<CVxString> paths;
        const char* message;
    };
    const SCase cases[] = {
        { "seven faces", repeated(square, 7), "Cube face count must be multiple of 6!" },
        { "wide face", repeated(wide, 6), "Cube face image must be square!" },
        { "level 1 of 64 under 256", wrongLevel, "Unexpeced cube face image size of level 1!" },
        { "faces of two sizes", mismatch, "Cube face image size mismatch!" },
        { "unreadable face", unreadable, "Failed to load image file /nowhere/face.png" },
    };
    CVxImageTextureCache cache(manager.get(), 4);
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        CVxRefPtr<CQelTexture> cube;
        // Starts as true, so only a call that really returns false passes the check.
        bool built = true;
        const std::string log = debugOutputOf([&] { built = GetCubeTextureFromFiles(&cache, c.paths, &cube); });
        EXPECT_FALSE(built);
        EXPECT_EQ(cube.get(), nullptr);
        EXPECT_NE(log.find(c.message), std::string::npos) << log;
    }
    // A refused list leaves nothing in the cache, not even the faces that could be read before the
    // bad one.
    EXPECT_EQ(cache.count(), 0u);
    CVxRefPtr<CQelTexture> cube;
    // Zero is a multiple of six, so the rule on the face count alone would let an empty list
    // through. It has to be refused all the same.
    EXPECT_FALSE(GetCubeTextureFromFiles(&cache, {}, &cube));
    EXPECT_TRUE(GetCubeTextureFromFiles(&cache, rightLevels, &cube));
}
