#include "CafTesting.h"

#include "VxPixelFormat.h"
#include "VxTestImageFiles.h"

#include <gtest/gtest.h>

#include <QColor>

namespace {

constexpr std::uint64_t kHeaderSize = 64;
constexpr std::uint64_t kRecordSize = 16;

void putU32(std::string* bytes, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes->push_back(char((value >> (8 * i)) & 0xFF));
}

void putU64(std::string* bytes, std::uint64_t value)
{
    putU32(bytes, std::uint32_t(value));
    putU32(bytes, std::uint32_t(value >> 32));
}

// Exactly four characters, padded with zero bytes.
std::string fourChars(const std::string& text)
{
    std::string chars = text.substr(0, 4);
    chars.resize(4, '\0');
    return chars;
}

} // namespace

std::string VxTestCafBytes(const STestCafFile& file)
{
    const std::uint32_t count = file.frameCount.value_or(std::uint32_t(file.payloads.size()));
    const std::uint64_t indexOffset = file.frameIndexOffset.value_or(kHeaderSize);
    // The index sits after the header only when it is where the writer puts it.
    const bool indexAfterHeader = indexOffset == kHeaderSize;
    const std::uint32_t written = indexAfterHeader ? std::min(count, file.recordsWritten.value_or(count)) : 0;
    const std::uint64_t payloadStart = kHeaderSize + kRecordSize * written;

    std::string bytes = fourChars(file.signature);
    putU32(&bytes, file.version);
    putU32(&bytes, file.headerSize);
    bytes += fourChars(file.payloadKind);
    for (const std::uint32_t value : { file.payloadFlags, file.width, file.height, file.pixelAspectNum,
             file.pixelAspectDen, file.frameRateNum, file.frameRateDen, count, file.defaultLoopMode, file.unnamed })
        putU32(&bytes, value);
    putU64(&bytes, indexOffset);

    std::vector<std::pair<std::int64_t, std::uint32_t>> places;
    std::uint64_t offset = payloadStart;
    for (const std::string& payload : file.payloads) {
        places.emplace_back(std::int64_t(offset), std::uint32_t(payload.size()));
        offset += payload.size();
    }
    for (std::uint32_t i = 0; i < written; ++i) {
        std::pair<std::int64_t, std::uint32_t> place = places.empty()
            ? std::make_pair(std::int64_t(0), 0u)
            : places[std::min<std::size_t>(i, places.size() - 1)];
        const auto moved = file.records.find(i);
        if (moved != file.records.end())
            place = moved->second;
        putU64(&bytes, std::uint64_t(place.first));
        putU32(&bytes, place.second);
        putU32(&bytes, 0);
    }
    for (const std::string& payload : file.payloads)
        bytes += payload;
    return bytes;
}

QImage VxTestCafPicture(int width, int height, int red, int alpha)
{
    QImage image(width, height, QImage::Format_ARGB32);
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

int VxRedOfFrame(IVxVideoFrame* frame)
{
    SVxImagePlanes planes;
    if (!frame || frame->GetHostPlanes(&planes) != VxResultSuccess || !planes.data[0])
        return -1;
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
    if (!frame || frame->GetHostPlanes(&planes) != VxResultSuccess || !planes.data[plane])
        return -1;
    return VxTestFrameNumber(planes.data[plane], planes.lineSize[plane], 1);
}

CTemporaryFolder& VxCafTestFolder()
{
    static CTemporaryFolder folder;
    return folder;
}

CVxString VxWriteTestCafFile(
    const std::string& name, const STestCafFile& file, const std::optional<std::string>& companion)
{
    if (companion)
        VxCafTestFolder().makeFile(name + ".json", *companion);
    return VxCafTestFolder().makeFile(name, VxTestCafBytes(file));
}
