#pragma once

// Test-only: the file convert engine over a cache folder of the test's own, a getter that records
// what the engine tells it, the log collected from every thread, and the media the tests convert.

#include "CTemporaryFolder.h"
#include "CVxFileConvertEngine.h"
#include "CVxFileConvertGetter.h"
#include "CVxMessageLogger.h"
#include "VxTestMedia.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// What the engine told a getter, in order.
struct SConvertNotice {
    enum EKind { Progress, Finished, Mute };
    EKind kind = Progress;
    std::int64_t taskId = 0;
    float progress = 0;
    std::int32_t code = 0;
    std::int64_t muteStart = 0;
    std::int64_t muteEnd = 0;
    std::thread::id thread;
};

class CRecordingGetter : public CVxFileConvertGetter {
public:
    void onConvertProgress(std::int64_t taskId, float progress) override;
    void onConvertFinished(
        std::int64_t taskId, const CVxString& source, const CVxString& destination, std::int32_t code) override;
    void onMuteDetected(std::int64_t taskId, std::int64_t start, std::int64_t end) override;

    // Waits (bounded) for the task's onConvertFinished; its code, or -1 when it did not come.
    std::int32_t waitFinished(std::int64_t taskId);
    std::vector<SConvertNotice> notices() const;
    std::vector<SConvertNotice> noticesOf(std::int64_t taskId, SConvertNotice::EKind kind) const;
    // Waits (bounded) until the task reported some progress.
    bool waitProgress(std::int64_t taskId);

private:
    void add(const SConvertNotice& notice);

    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<SConvertNotice> m_notices;
};

// A recording getter that holds the writer thread in the first progress call until it is opened
// (or the bounded wait runs out), so that a test can act while a task is surely running.
class CGatedGetter : public CRecordingGetter {
public:
    void onConvertProgress(std::int64_t taskId, float progress) override;
    void open();

private:
    std::mutex m_gateMutex;
    std::condition_variable m_opened;
    bool m_open = false;
};

// A conversion that a test runs to its end.
struct SConversion {
    std::int64_t taskId = 0;
    std::int32_t code = -1;
};

class ConvertTest : public ::testing::Test {
protected:
    static constexpr std::int64_t kSecond = 1000000;

    void SetUp() override;
    void TearDown() override;

    // An engine whose temporary files go under the test's folder.
    CVxRefPtr<CVxFileConvertEngine> makeEngine();
    // Converts with a fresh engine and getter and waits for the end.
    SConversion convert(const CVxString& source, const std::string& destination, std::int64_t start, std::int64_t end,
        bool reverse = false, const CVxSettingsMap& settings = {});
    CVxString outputPath(const std::string& name) const { return folder.pathOf(name); }
    std::string outputBytesPath(const std::string& name) const { return folder.bytesOf(name); }
    // The engine's folder of temporary files.
    std::string cacheFolder() const;
    // Names of the files in the engine's cache folder.
    std::vector<std::string> cacheFiles() const;
    bool logged(const std::string& text) const;

    CTemporaryFolder folder;
    CVxRefPtr<CRecordingGetter> getter;

private:
    VxLogFileSink m_previousSink = nullptr;
};

CVxSettingsMap ConvertSettings(std::initializer_list<std::pair<const char*, CVxVariant>> values);

// A 320 x 240 H.264 video of 25 frames a second, its frames numbered from 0, made once per process.
CVxString TestVideo(const std::string& name, int frames, bool withAudio, int frameRate = 25);
// A WAV file of signed 16-bit samples of the test tone (VxTestToneSample, 440 Hz).
CVxString ToneWavFile(
    const CTemporaryFolder& folder, const std::string& name, int sampleRate, int channels, int durationMs);
// A WAV file of signed 16-bit samples, interleaved.
CVxString WriteWavFile(const CTemporaryFolder& folder, const std::string& name, int sampleRate, int channels,
    const std::vector<std::int16_t>& samples);
// A tone of the frequency at a quarter of full scale, count samples of each of the channels, channel
// c at frequency * (c + 1).
std::vector<std::int16_t> ToneSamples(int sampleRate, int channels, int count, double frequency);

// The stream time and the drawn number of every frame of the file's video, in decoding order.
struct SNumberedFrame {
    std::int64_t time = 0;
    int number = -1;
};
std::vector<SNumberedFrame> NumberedFramesOf(const CVxString& path);
// The number each decoded frame of the file carries, in presentation order.
std::vector<int> FrameNumbersOf(const CVxString& path);
// first, first + 1, ..., last.
std::vector<int> NumbersFrom(int first, int last);
