#pragma once

#include "CTemporaryFolder.h"
#include "CVxLightUnknown.h"
#include "IVxAudioFileReaderFactory.h"
#include "LoggerTest.h"
#include "VxTestMedia.h"

#include <string>

// The file made for the description under the name, once per test binary, in a folder that lives
// as long as the process, so that every test of a kind encodes its file once; the same name gives
// the same file.
CVxString audioFile(const std::string& name, const STestAudioSpec& media);

// Audio readers over media made by audioFile.
class AudioReaderTest : public LoggerTest {
protected:
    void SetUp() override;
    void TearDown() override;

    CVxComPtr<IVxAudioFileReader> open(const CVxString& path, int audioStreamIndex = -1);

    CVxComPtr<IVxAudioFileReaderFactory> factory;
};

// A file of one track of the codec in the container, durationMs long.
STestAudioSpec audioSpecOf(
    ETestAudioCodec codec, const char* container, int sampleRate, int channels, int durationMs = 1000);
// Sample i of a channel as a value of full scale 1, whatever the buffer's format.
double sampleValueOf(IVxAudioSamples* samples, int channel, int i);
// The largest distance between a buffer's samples and the tone, from the buffer's own time on;
// skip leaves out the first samples.
double toneErrorOf(IVxAudioSamples* samples, const STestAudioTrack& tone, int skip = 0);
