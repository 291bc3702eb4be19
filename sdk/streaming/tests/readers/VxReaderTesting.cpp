#include "VxReaderTesting.h"

#include "VxPixelFormat.h"

#include <gtest/gtest.h>

namespace {

CTemporaryFolder& mediaFolder()
{
    static CTemporaryFolder folder;
    return folder;
}

} // namespace

void ReaderTest::SetUp()
{
    LoggerTest::SetUp();
    VxSetLogLevel(1);
    m_resourceManager.reset(new CCountedUnknown());
    interrupt.reset(new CVxInterruptionRefObject());
    IVxVideoFileReaderFactory* made = nullptr;
    ASSERT_EQ(CreateFFmpegVideoReaderFactory(m_resourceManager->unknown(), 0, interrupt.get(), &made), VxResultSuccess);
    factory.reset(made);
}

void ReaderTest::TearDown()
{
    factory.reset();
    LoggerTest::TearDown();
}

CVxString ReaderTest::mediaFile(const std::string& name, const STestVideoSpec& media)
{
    return sharedTestVideo(name, media);
}

CVxString sharedTestVideo(const std::string& name, const STestVideoSpec& media)
{
    static std::map<std::string, CVxString> made;
    const auto found = made.find(name);
    if (found != made.end())
        return found->second;
    const CVxString path = mediaFolder().pathOf(name);
    EXPECT_TRUE(VxWriteTestVideo(mediaFolder().bytesOf(name), media)) << name;
    made.emplace(name, path);
    return path;
}

VxResult ReaderTest::tryOpen(const CVxString& path, const CVxSettingsMap& settings)
{
    IVxVideoFileReader* reader = nullptr;
    const VxResult result = factory->createReader(path, settings, 0, nullptr, &reader);
    if (reader)
        reader->Release();
    return result;
}

CVxComPtr<IVxVideoFileReader> ReaderTest::open(const CVxString& path, const CVxSettingsMap& settings)
{
    IVxVideoFileReader* reader = nullptr;
    EXPECT_EQ(factory->createReader(path, settings, 0, nullptr, &reader), VxResultSuccess);
    return CVxComPtr<IVxVideoFileReader>(reader);
}

int frameNumberOf(IVxVideoFrame* frame)
{
    if (!frame)
        return -1;
    SVxImagePlanes planes;
    if (frame->GetHostPlanes(&planes) != VxResultSuccess || !planes.data[0])
        return -1;
    const int format = frame->GetPixelFormat();
    const int bytes = format == VxPixelFormatYUV420P10LE || format == VxPixelFormatYUV422P10LE ? 2 : 1;
    return VxTestFrameNumber(planes.data[0], planes.lineSize[0], bytes);
}
