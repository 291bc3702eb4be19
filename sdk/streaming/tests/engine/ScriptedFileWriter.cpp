#include "ScriptedFileWriter.h"

#include "CVxLightUnknown.h"
#include "VxBoundedWait.h"

#include <chrono>
#include <fstream>
#include <sys/stat.h>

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

class CScriptedWriter : public CVxLightUnknown, public IVxAVFileWriter {
public:
    CScriptedWriter(
        std::string path, std::shared_ptr<const SWriterScript> script, std::shared_ptr<CWriterRecord> record)
        : m_path(std::move(path))
        , m_script(std::move(script))
        , m_record(std::move(record))
    {
    }

    VX_DECLARE_IUNKNOWN
    VxResult nonDelegatingQueryInterface(const IID& iid, void** out) override
    {
        if (VxIsEqualIID(iid, IID_IVxAVFileWriter))
            return VxGetInterface(static_cast<IVxAVFileWriter*>(this), out);
        return CVxLightUnknown::nonDelegatingQueryInterface(iid, out);
    }

    bool IsAsynchronous() override { return false; }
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
        return m_videoFrames++ == m_script->failingVideoFrame ? VxResultFailure : VxResultSuccess;
    }
    VxResult WriteAudioSamples(IVxAudioSamples* const* samples, const std::int64_t* streamTimes) override
    {
        m_record->add("audio samples " + std::to_string(streamTimes[0]) + " count "
            + std::to_string(samples[0]->GetActualSampleCount()) + " streams " + std::to_string(m_audioStreams));
        return VxResultSuccess;
    }
    void BeginVideoFlush() override { m_record->add("end video"); }
    void BeginAudioFlush() override { m_record->add("end audio"); }
    VxResult Finish() override
    {
        m_record->add("finish");
        return m_script->finishResult;
    }
    void GetVideoCodecName(CVxString* out) override { *out = CVxString::fromLatin1("avc"); }

private:
    ~CScriptedWriter() override
    {
        // The stage deletes a failed file only after the writer let go of it.
        m_record->add(std::string("release ") + (fileExists(m_path) ? "file there" : "no file"));
    }

    const std::string m_path;
    const std::shared_ptr<const SWriterScript> m_script;
    const std::shared_ptr<CWriterRecord> m_record;
    bool m_video = false;
    std::int32_t m_audioStreams = 0;
    int m_videoFrames = 0;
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
        *out = new CScriptedWriter(path.toStdString(), m_script, m_record);
        return VxResultSuccess;
    }
    void SetWriterCallback(IVxAVFileWriterCallback*) override { }

private:
    ~CScriptedWriterFactory() override = default;

    const std::shared_ptr<const SWriterScript> m_script;
    const std::shared_ptr<CWriterRecord> m_record;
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

std::string CWriterRecord::first(const std::string& prefix) const
{
    for (const std::string& call : calls()) {
        if (call.compare(0, prefix.size(), prefix) == 0)
            return call;
    }
    return {};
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
