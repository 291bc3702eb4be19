#pragma once

#include "CCountedUnknown.h"
#include "CTemporaryFolder.h"
#include "CVxFFmpegVideoReaderFactory.h"
#include "LoggerTest.h"
#include "VxTestMedia.h"

#include <map>
#include <string>

// Readers over media made once per test binary: the files are written on first use into a folder
// that lives as long as the process, so that every test of a kind encodes its file once.
class ReaderTest : public LoggerTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The path of the file made for the description under the name; the same name gives the same file.
    static CVxString mediaFile(const std::string& name, const STestVideoSpec& media);
    CVxComPtr<IVxVideoFileReader> open(const CVxString& path, const CVxSettingsMap& settings = {});
    VxResult tryOpen(const CVxString& path, const CVxSettingsMap& settings = {});

    CVxRefPtr<CVxInterruptionRefObject> interrupt;
    CVxComPtr<IVxVideoFileReaderFactory> factory;

private:
    CVxComPtr<CCountedUnknown> m_resourceManager;
};

// The path of the video made for the description under the name, written on first use into a folder
// that lives as long as the process; the same name gives the same file.
CVxString sharedTestVideo(const std::string& name, const STestVideoSpec& media);

// The number a frame carries, -1 when it cannot be read.
int frameNumberOf(IVxVideoFrame* frame);

// Reads with a request of these flags.
inline SVxVideoReadRequest requestOf(unsigned flags)
{
    SVxVideoReadRequest request;
    request.flags = flags;
    return request;
}
