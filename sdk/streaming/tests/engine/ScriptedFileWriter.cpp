#include "ScriptedFileWriter.h"

#include "CVxLightUnknown.h"
#include "VxBoundedWait.h"

#include <chrono>
#include <deque>
#include <fstream>
#include <sys/stat.h>
#include <thread>

namespace {

bool fileExists(const std::string& path)
{
    struct stat status { };
    return ::stat(path.c_str(), &status) == 0;
}

std::string rationalText(const SVxRational& value)
{
    return std::to_string(value.num) + "/" + std::to_string(value.den);
}

// The audio credits a buffer stands for, as an asynchronous writer reads them.
int creditsOf(IVxAudioSamples* samples)
{
    const CVxVariant credits = samples->GetProperty("pipe-res-cnt");
    return credits.isValid() ? credits.toInt() : 0;
}

std::string creditsText(IVxAudioSamples* samples)
{
    const CVxVariant credits = samples->GetProperty("pipe-res-cnt");
    return credits.isValid() ? std::to_string(credits.toInt()) : std::string("-");
}

// Runs the reports of an asynchronous writer in order on a thread of its own; the last ones run
// before it is destroyed.
class CReportThread {
public:
    CReportThread()
        : m_thread([this] { run(); })
    {
    }
    ~CReportThread()
    {
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_ending = true;
        }
        m_changed.notify_all();
        m_thread.join();
    }
    void post(std::function<void()> report)
    {
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_reports.push_back(std::move(report));
        }
        m_changed.notify_all();
    }

private:
    void run()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        for (;;) {
            m_changed.wait(lock, [this] { return m_ending || !m_reports.empty(); });
            if (m_reports.empty())
                return;
            const std::function<void()> report = std::move(m_reports.front());
            m_reports.pop_front();
            lock.unlock();
            report();
            lock.lock();
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<std::function<void()>> m_reports;
    bool m_ending = false;
    std::thread m_thread;
};

class CScriptedWriter : public CVxLightUnknown, public IVxAVFileWriter {
public:
    CScriptedWriter(std::string path, std::shared_ptr<const SWriterScript> script,
        std::shared_ptr<CWriterRecord> record, IVxAVFileWriterCallback* callback)
        : m_path(std::move(path))
        , m_script(std::move(script))
        , m_record(std::move(record))
        , m_callback(callback)
    {
        if (m_script->asynchronous)
            m_reports = std::make_unique<CReportThread>();
    }

    VX_DECLARE_IUNKNOWN
    VxResult nonDelegatingQueryInterface(const IID& iid, void** out) override
    {
        if (VxIsEqualIID(iid, IID_IVxAVFileWriter))
            return VxGetInterface(static_cast<IVxAVFileWriter*>(this), out);
        return CVxLightUnknown::nonDelegatingQueryInterface(iid, out);
    }

    bool IsAsynchronous() override { return m_script->asynchronous; }
    bool UsesGpuInput() override { return m_script->gpuInput; }
    void GetSupportedPixelFormats(std::vector<std::int32_t>* out) override
    {
        out->insert(out->end(), m_script->pixelFormats.begin(), m_script->pixelFormats.end());
    }
    void GetSupportedSampleFormats(std::vector<std::int32_t>* out) override
    {
        out->insert(out->end(), m_script->sampleFormats.begin(), m_script->sampleFormats.end());
    }
    void GetSupportedChannelCounts(std::vector<std::int32_t>* out) override
    {
        out->insert(out->end(), m_script->channelCounts.begin(), m_script->channelCounts.end());
    }
    VxResult AddVideoStream(const SVxVideoResolution& resolution, const SVxRational& frameRate,
        std::int32_t pixelFormat, std::int32_t rotation) override
    {
        m_record->add("video " + std::to_string(resolution.width) + "x" + std::to_string(resolution.height) + " rate "
            + rationalText(frameRate) + " format " + std::to_string(pixelFormat) + " rotation "
            + std::to_string(rotation));
        m_video = true;
        return VxResultSuccess;
    }
    bool HasVideoStream() override { return m_video; }
    VxResult AddAudioStream(const SVxAudioResolution& resolution) override
    {
        m_record->add("audio " + std::to_string(resolution.sampleRate) + " format "
            + std::to_string(resolution.sampleFormat) + " channels " + std::to_string(resolution.channelCount));
        ++m_audioStreams;
        return VxResultSuccess;
    }
    std::int32_t GetAudioStreamCount() override { return m_audioStreams; }
    std::int32_t GetAudioFrameSize(std::int32_t) override { return m_script->audioFrameSize; }
    VxResult Start() override
    {
        m_record->add("start");
        if (m_script->startResult < 0)
            return m_script->startResult;
        std::ofstream(m_path) << "header";
        return VxResultSuccess;
    }
    VxResult WriteVideoFrame(IVxVideoFrame* frame, std::int64_t streamTime) override
    {
        m_record->add(
            "video frame " + std::to_string(streamTime) + " format " + std::to_string(frame->GetPixelFormat()));
        if (m_script->onVideoFrame)
            m_script->onVideoFrame();
        const int index = m_videoFrames++;
        if (index == m_script->failingVideoFrame)
            return VxResultFailure;
        if (!m_reports)
            return VxResultSuccess;
        frame->AddRef();
        m_heldVideo.emplace_back(frame);
        if (int(m_heldVideo.size()) > m_script->heldItems)
            releaseVideo();
        if (index == m_script->errorAfterVideoFrame)
            reportError();
        return VxResultSuccess;
    }
    VxResult WriteAudioSamples(IVxAudioSamples* const* samples, const std::int64_t* streamTimes) override
    {
        std::string call = "audio samples " + std::to_string(streamTimes[0]) + " count "
            + std::to_string(samples[0]->GetActualSampleCount()) + " streams " + std::to_string(m_audioStreams);
        if (m_reports) {
            call += " credits ";
            for (int stream = 0; stream < m_audioStreams; ++stream)
                call += (stream ? "," : "") + creditsText(samples[stream]);
        }
        m_record->add(call);
        if (m_audioWrites++ == m_script->failingAudioWrite)
            return VxResultFailure;
        if (!m_reports)
            return VxResultSuccess;
        std::vector<CVxComPtr<IVxAudioSamples>> held;
        for (int stream = 0; stream < m_audioStreams; ++stream) {
            samples[stream]->AddRef();
            held.emplace_back(samples[stream]);
        }
        m_heldAudio.push_back(std::move(held));
        if (int(m_heldAudio.size()) > m_script->heldItems)
            releaseAudio();
        return VxResultSuccess;
    }
    void BeginVideoFlush() override { m_record->add("end video"); }
    void BeginAudioFlush() override { m_record->add("end audio"); }
    VxResult Finish() override
    {
        releaseAll();
        m_record->add("finish");
        return m_script->finishResult;
    }
    void GetVideoCodecName(CVxString* out) override { *out = CVxString::fromLatin1("avc"); }

private:
    ~CScriptedWriter() override
    {
        releaseAll();
        m_reports.reset();
        // The stage deletes a failed file only after the writer let go of it.
        m_record->add(std::string("release ") + (fileExists(m_path) ? "file there" : "no file"));
    }

    // The references go on the caller's thread, where the stage made them; the reports follow on
    // the writer's own.
    void releaseVideo()
    {
        m_heldVideo.pop_front();
        IVxAVFileWriterCallback* const callback = m_callback;
        const std::shared_ptr<CWriterRecord> record = m_record;
        m_reports->post([callback, record] {
            callback->onVideoFrameReleased();
            record->add("released video");
        });
    }
    void releaseAudio()
    {
        int credits = 0;
        for (const CVxComPtr<IVxAudioSamples>& samples : m_heldAudio.front())
            credits += creditsOf(samples.get());
        m_heldAudio.pop_front();
        IVxAVFileWriterCallback* const callback = m_callback;
        const std::shared_ptr<CWriterRecord> record = m_record;
        m_reports->post([callback, record, credits] {
            for (int i = 0; i < credits; ++i)
                callback->onAudioSamplesReleased();
            record->add("released audio " + std::to_string(credits));
        });
    }
    void releaseAll()
    {
        while (!m_heldVideo.empty())
            releaseVideo();
        while (!m_heldAudio.empty())
            releaseAudio();
    }
    void reportError()
    {
        IVxAVFileWriterCallback* const callback = m_callback;
        const std::int32_t code = m_script->errorCode;
        const CVxString text = CVxString::fromUtf8(m_script->errorText.c_str());
        m_reports->post([callback, code, text] { callback->onWriterError(code, text); });
    }

    const std::string m_path;
    const std::shared_ptr<const SWriterScript> m_script;
    const std::shared_ptr<CWriterRecord> m_record;
    IVxAVFileWriterCallback* const m_callback;
    bool m_video = false;
    std::int32_t m_audioStreams = 0;
    int m_videoFrames = 0;
    int m_audioWrites = 0;
    std::deque<CVxComPtr<IVxVideoFrame>> m_heldVideo;
    std::deque<std::vector<CVxComPtr<IVxAudioSamples>>> m_heldAudio;
    // Made last and destroyed first, after the references it reports on are gone.
    std::unique_ptr<CReportThread> m_reports;
};

class CScriptedWriterFactory : public CVxLightUnknown, public IVxAVFileWriterFactory {
public:
    CScriptedWriterFactory(std::shared_ptr<const SWriterScript> script, std::shared_ptr<CWriterRecord> record)
        : m_script(std::move(script))
        , m_record(std::move(record))
    {
    }

    VX_DECLARE_IUNKNOWN
    VxResult nonDelegatingQueryInterface(const IID& iid, void** out) override
    {
        if (VxIsEqualIID(iid, IID_IVxAVFileWriterFactory))
            return VxGetInterface(static_cast<IVxAVFileWriterFactory*>(this), out);
        return CVxLightUnknown::nonDelegatingQueryInterface(iid, out);
    }
    VxResult CreateWriter(
        const CVxString& path, const CVxSettingsMap& settings, std::uint32_t flags, IVxAVFileWriter** out) override
    {
        const auto matrix = settings.find(CVxString::fromLatin1("encode-yuv-color-matrix"));
        m_record->add("create flags " + std::to_string(flags) + " matrix "
            + (matrix == settings.end() ? std::string("none") : matrix->second.toString().toStdString()));
        *out = new CScriptedWriter(path.toStdString(), m_script, m_record, m_callback);
        return VxResultSuccess;
    }
    void SetWriterCallback(IVxAVFileWriterCallback* callback) override { m_callback = callback; }

private:
    ~CScriptedWriterFactory() override = default;

    const std::shared_ptr<const SWriterScript> m_script;
    const std::shared_ptr<CWriterRecord> m_record;
    IVxAVFileWriterCallback* m_callback = nullptr;
};

} // namespace

void CWriterRecord::add(const std::string& call)
{
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_calls.push_back(call);
    }
    m_changed.notify_all();
}

void CWriterRecord::clear()
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_calls.clear();
}

std::vector<std::string> CWriterRecord::calls() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_calls;
}

std::vector<std::string> CWriterRecord::startingWith(const std::string& prefix) const
{
    std::vector<std::string> found;
    for (const std::string& call : calls()) {
        if (call.compare(0, prefix.size(), prefix) == 0)
            found.push_back(call);
    }
    return found;
}

std::string CWriterRecord::first(const std::string& prefix) const
{
    const std::vector<std::string> found = startingWith(prefix);
    return found.empty() ? std::string() : found.front();
}

bool CWriterRecord::waitFor(const std::string& prefix) const
{
    std::unique_lock<std::mutex> lock(m_mutex);
    return m_changed.wait_for(lock, std::chrono::milliseconds(kBoundedWaitMs), [&] {
        for (const std::string& call : m_calls) {
            if (call.compare(0, prefix.size(), prefix) == 0)
                return true;
        }
        return false;
    });
}

VxFileWriterFactoryMaker MakeScriptedWriterFactories(
    std::shared_ptr<const SWriterScript> script, std::shared_ptr<CWriterRecord> record)
{
    return [script, record](IVxVideoEffectResourceManager*, IVxAVFileWriterFactory** out) {
        *out = new CScriptedWriterFactory(script, record);
        return VxResultSuccess;
    };
}
