/*
 * Builds the bytes of small animation files, from still pictures or encoded videos, and reads
 * decoded frames back as the number that identifies them. Picture frames are told apart by their
 * red value, video frames by the frame number drawn in them. Encoded videos are made once for each
 * name and reused for the rest of the process.
 */
#include "CafTesting.h"

#include "VxPixelFormat.h"
#include "VxTestImageFiles.h"

#include <gtest/gtest.h>

#include <QColor>

QImage VxTestCafPicture(int width, int height, int red, int alpha)
{
    QImage image(width, height, QImage::Format_ARGB32);
    // Red must lie in 0 to 255, as green is its complement: 200 gives the colour 200, 55, 40.
    image.fill(QColor(red, 255 - red, 40, alpha));
    return image;
}

std::string VxTestImageBytes(const QImage& image, const char* format)
{
    const CVxByteArray bytes = VxImageFileBytes(image, format);
    return std::string(bytes.constData(), std::size_t(bytes.size()));
}

std::vector<std::string> VxTestCafPictureFrames(int count, const char* format)
{
    std::vector<std::string> frames;
    for (int i = 0; i < count; ++i)
        frames.push_back(VxTestImageBytes(VxTestCafPicture(16, 8, VxTestCafRed(i)), format));
    return frames;
}

STestCafFile VxTestCafPictureAnimation(int count, std::uint32_t loopMode)
{
    STestCafFile file;
    file.defaultLoopMode = loopMode;
    file.payloads = VxTestCafPictureFrames(count);
    return file;
}

std::string VxTestVideoBytes(const std::string& name, const STestVideoSpec& media)
{
    static std::map<std::string, std::string> made;
    // Only the name is looked up. A second call with a known name gets the first video whatever
    // its spec says, so the name must cover all that differs.
    const auto found = made.find(name);
    if (found != made.end())
        return found->second;
    static CTemporaryFolder folder;
    EXPECT_TRUE(VxWriteTestVideo(folder.bytesOf(name), media)) << name;
    return made.emplace(name, contentsOfFile(folder.bytesOf(name))).first->second;
}

STestVideoSpec VxTestCafStreamSpec(int gopSize, int bFrames)
{
    STestVideoSpec recipe;
    recipe.width = kTestCafStreamWidth;
    recipe.height = kTestCafStreamHeight;
    recipe.frameCount = kTestCafStreamFrames;
    recipe.gopSize = gopSize;
    recipe.bFrames = bFrames;
    return recipe;
}

std::string VxTestCafStreamBytes(int gopSize, int bFrames)
{
    // Both parameters go into the name, which keys the cache: 12 and 2 give stream-12-2.mp4.
    return VxTestVideoBytes("stream-" + std::to_string(gopSize) + "-" + std::to_string(bFrames) + ".mp4",
        VxTestCafStreamSpec(gopSize, bFrames));
}

STestCafFile VxTestCafStreamsFile(std::vector<std::string> payloads)
{
    STestCafFile file;
    file.payloadKind = "MP4 ";
    file.width = kTestCafStreamWidth;
    file.height = kTestCafStreamHeight;
    file.payloads = std::move(payloads);
    return file;
}

// Looks at the first pixel only, which is enough for pictures of one colour. -1 cannot be a real
// value, so it marks a missing frame, unreadable planes or a format not listed.
int VxRedOfFrame(IVxVideoFrame* frame)
{
    SVxImagePlanes planes;
    if (!frame || frame->GetHostPlanes(&planes) != VxResultSuccess || !planes.data[0])
        return -1;
    // The index is where red lies within a pixel's bytes; a grey pixel's single byte stands for
    // its red.
    switch (frame->GetPixelFormat()) {
    case VxPixelFormatRGBA:
    case VxPixelFormatGRAY8:
        return planes.data[0][0];
    case VxPixelFormatBGRA:
        return planes.data[0][2];
    case VxPixelFormatARGB:
        return planes.data[0][1];
    default:
        return -1;
    }
}

int VxRedOfCafFrames(const SVxCafFrames& frames)
{
    return frames.color ? VxRedOfFrame(frames.color.get()) : -1;
}

int VxTestFrameNumberOfPlane(IVxVideoFrame* frame, int plane)
{
    SVxImagePlanes planes;
    // plane must be a valid index into data; a null plane gives -1.
    if (!frame || frame->GetHostPlanes(&planes) != VxResultSuccess || !planes.data[plane])
        return -1;
    return VxTestFrameNumber(planes.data[plane], planes.lineSize[plane], 1);
}

CTemporaryFolder& VxCafTestFolder()
{
    // One folder for all callers in the process, so files needed at the same time must have
    // different names.
    static CTemporaryFolder folder;
    return folder;
}

CVxString VxWriteTestCafFile(
    const std::string& name, const STestCafFile& file, const std::optional<std::string>& companion)
{
    // The companion's name is the full file name plus .json, so a.caf gets a.caf.json. It is
    // written first, to be in place once the main file exists. An empty text still makes a file;
    // only an absent one makes none.
    if (companion)
        VxCafTestFolder().makeFile(name + ".json", *companion);
    return VxCafTestFolder().makeFile(name, VxTestCafBytes(file));
}
