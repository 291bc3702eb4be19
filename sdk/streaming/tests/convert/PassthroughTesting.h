#pragma once

// Test-only: what the passthrough tests share: a callback that records what a convertor tells it,
// a convertor on a thread of its own as the engine's is, a way to hold that thread while a test
// acts, the videos they cut and join, and what ffprobe and the decoder find in the output.

#include "CVxPassthroughConvertor_p.h"
#include "ConvertTesting.h"

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class CVxThread;

struct SPassthroughReport {
    std::vector<double> progress;
    int finished = 0;
    std::vector<std::string> failures;
};

class CRecordingPassthroughCallback : public IVxPassthroughConvertorCallback {
public:
    void onPassthroughProgress(double* progress) override;
    void onPassthroughFinished() override;
    void onPassthroughFailed(const CVxString& message) override;

    // Waits (bounded) until the run finished or failed; false when neither came.
    bool waitEnd();
    SPassthroughReport report() const;
    // Forgets what was reported.
    void clear();

    // Runs in each progress report, on the reporting thread.
    std::function<void()> onProgress;

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_ended;
    SPassthroughReport m_report;
};

// A convertor that lives on a thread of its own, with a recording callback.
class CThreadedConvertor {
public:
    // engine may be null; temporary files go under cacheLocation.
    CThreadedConvertor(CVxStreamingEngine* engine, const CVxString& cacheLocation);
    // The convertor goes on its own thread.
    ~CThreadedConvertor();

    CVxPassthroughConvertor* convertor() const { return m_convertor; }
    CRecordingPassthroughCallback& callback() { return m_callback; }
    // Holds the convertor's thread, once what was posted to it before is done, until release;
    // false when the thread did not come to the hold in time. Once only.
    bool hold();
    void release();

private:
    CRecordingPassthroughCallback m_callback;
    std::unique_ptr<CVxThread> m_thread;
    CVxPassthroughConvertor* m_convertor = nullptr;
    std::unique_ptr<class CThreadHold> m_hold;
};

class PassthroughTest : public ConvertTest {
protected:
    // The convertor runs on the test thread; its temporary files go under the test's cache folder.
    void SetUp() override;
    void TearDown() override;

    // A video of the recipe in the test's folder.
    CVxString writeVideo(const std::string& name, const STestVideoSpec& recipe);
    // Joins on the test thread without head conversions.
    VxResult join(const std::vector<SVxPassthroughSegment>& segments, const std::string& output,
        const CVxSettingsMap& settings = {}, int audioOff = 0);
    std::unique_ptr<CThreadedConvertor> threadedConvertor(CVxStreamingEngine* engine = nullptr);
    // Starts a run on a threaded convertor of its own and waits (bounded) for its end; false, after
    // a test failure, when it did not finish or reported a failure.
    bool convertOnItsThread(
        const std::vector<SVxPassthroughSegment>& segments, const std::string& output, int audioOff, bool convertHeads);
    CVxString cacheLocation() const { return folder.pathOf("cache"); }
    // The files under the test's folder, cache folders included, whose names mark temporary head
    // files, by their paths from the test's folder.
    std::vector<std::string> temporaryFiles() const;

    std::unique_ptr<CVxPassthroughConvertor> convertor;
    CRecordingPassthroughCallback callback;
};

// A 2 s video of 25 frames a second with a key frame every 12 frames (0, 0.48, 0.96, 1.44, 1.92 s).
STestVideoSpec CutTestSpec(ETestVideoCodec codec, bool withAudio, int bFrames = 0);

// Copies the video with the colour description in its HEVC stream's parameter sets and in the
// container set to the codes of H.273 (as FFmpeg's AVColorPrimaries, AVColorTransferCharacteristic
// and AVColorSpace number them); false, after a test failure, when FFmpeg refuses.
bool RetagHevcColours(
    const std::string& source, const std::string& destination, int primaries, int transfer, int matrix);

// The packets of a stream of a file as ffprobe lists them, in file order, times in microseconds.
struct SProbedPacket {
    std::int64_t pts = 0;
    std::int64_t dts = 0;
    std::int64_t duration = 0;
    bool key = false;
    // A checksum of the packet's bytes, which tells where a copied packet came from.
    std::string hash;
};
std::vector<SProbedPacket> VideoPacketsOf(const std::string& path);
std::vector<SProbedPacket> AudioPacketsOf(const std::string& path);
