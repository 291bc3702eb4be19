#include "PassthroughTesting.h"

#include "CVxEvent.h"
#include "CVxThread.h"
#include "VxBoundedWait.h"
#include "VxFileConvertThreads_p.h"
#include "WriterTesting.h"

#include <QJsonArray>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>

void CRecordingPassthroughCallback::onPassthroughProgress(double* progress)
{
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_report.progress.push_back(*progress);
    }
    if (onProgress)
        onProgress();
}

void CRecordingPassthroughCallback::clear()
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_report = SPassthroughReport();
}

void CRecordingPassthroughCallback::onPassthroughFinished()
{
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        ++m_report.finished;
    }
    m_ended.notify_all();
}

void CRecordingPassthroughCallback::onPassthroughFailed(const CVxString& message)
{
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_report.failures.push_back(message.toStdString());
    }
    m_ended.notify_all();
}

bool CRecordingPassthroughCallback::waitEnd()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    return m_ended.wait_for(lock, std::chrono::milliseconds(kBoundedWaitMs),
        [this] { return m_report.finished > 0 || !m_report.failures.empty(); });
}

SPassthroughReport CRecordingPassthroughCallback::report() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_report;
}

// Blocks its thread in the event it is posted, once it has said so, until it is opened (or the
// bounded wait is over).
class CThreadHold : public CVxObject {
public:
    // Posts the hold and waits (bounded) until the thread is in it.
    bool hold()
    {
        CVxObject::postEvent(this, new CVxEvent(CVxEvent::User));
        std::unique_lock<std::mutex> lock(m_mutex);
        return m_changed.wait_for(lock, std::chrono::milliseconds(kBoundedWaitMs), [this] { return m_entered; });
    }
    void open()
    {
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_open = true;
        }
        m_changed.notify_all();
    }

protected:
    void customEvent(CVxEvent*) override
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_entered = true;
        m_changed.notify_all();
        m_changed.wait_for(lock, std::chrono::milliseconds(kBoundedWaitMs), [this] { return m_open; });
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_entered = false;
    bool m_open = false;
};

CThreadedConvertor::CThreadedConvertor(CVxStreamingEngine* engine, const CVxString& cacheLocation)
    : m_thread(std::make_unique<CVxThread>())
    , m_convertor(new CVxPassthroughConvertor(engine, cacheLocation))
    , m_hold(std::make_unique<CThreadHold>())
{
    m_convertor->setCallback(&m_callback);
    m_hold->moveToThread(m_thread.get());
    VxStartOnThread(m_convertor, m_thread.get(), "passthrough convertor", "Passthrough Test Thread");
}

CThreadedConvertor::~CThreadedConvertor()
{
    m_hold->open();
    CVxObject* hold = m_hold.release();
    hold->deleteLater();
    VxRetireOnThread(std::unique_ptr<CVxObject>(m_convertor), std::move(m_thread));
}

bool CThreadedConvertor::hold()
{
    return m_hold->hold();
}

void CThreadedConvertor::release()
{
    m_hold->open();
}

void PassthroughTest::SetUp()
{
    ConvertTest::SetUp();
    convertor = std::make_unique<CVxPassthroughConvertor>(nullptr, cacheLocation());
    convertor->setCallback(&callback);
}

void PassthroughTest::TearDown()
{
    convertor.reset();
    ConvertTest::TearDown();
}

CVxString PassthroughTest::writeVideo(const std::string& name, const STestVideoSpec& recipe)
{
    EXPECT_TRUE(VxWriteTestVideo(folder.bytesOf(name), recipe)) << name;
    return folder.pathOf(name);
}

VxResult PassthroughTest::join(const std::vector<SVxPassthroughSegment>& segments, const std::string& output,
    const CVxSettingsMap& settings, int audioOff)
{
    return convertor->convert(segments, outputPath(output), settings, audioOff, false);
}

std::unique_ptr<CThreadedConvertor> PassthroughTest::threadedConvertor(CVxStreamingEngine* engine)
{
    return std::make_unique<CThreadedConvertor>(engine, cacheLocation());
}

bool PassthroughTest::convertOnItsThread(
    const std::vector<SVxPassthroughSegment>& segments, const std::string& output, int audioOff, bool convertHeads)
{
    const auto threaded = threadedConvertor();
    threaded->convertor()->postStart(segments, outputPath(output), {}, audioOff, convertHeads);
    const bool ended = threaded->callback().waitEnd();
    const SPassthroughReport report = threaded->callback().report();
    EXPECT_TRUE(ended) << output;
    EXPECT_EQ(report.finished, 1) << output;
    EXPECT_TRUE(report.failures.empty()) << output << ": " << (report.failures.empty() ? "" : report.failures[0]);
    return ended && report.finished == 1 && report.failures.empty();
}

std::vector<std::string> PassthroughTest::temporaryFiles() const
{
    std::vector<std::string> found;
    const std::filesystem::path root(folder.bytesOf(""));
    std::error_code error;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root, error)) {
        if (entry.path().filename().string().find("_pttmp") != std::string::npos)
            found.push_back(std::filesystem::relative(entry.path(), root).string());
    }
    std::sort(found.begin(), found.end());
    return found;
}

STestVideoSpec CutTestSpec(ETestVideoCodec codec, bool withAudio, int bFrames)
{
    STestVideoSpec recipe;
    recipe.codec = codec;
    recipe.frameCount = 50;
    recipe.gopSize = 12;
    recipe.bFrames = bFrames;
    recipe.withAudio = withAudio;
    return recipe;
}

namespace {

// selector as ffprobe's -select_streams takes it.
std::vector<SProbedPacket> PacketsOf(const std::string& path, const char* selector)
{
    const QJsonObject probe
        = ProbeMediaFile(path, { "-show_packets", "-show_data_hash", "CRC32", "-select_streams", selector });
    std::vector<SProbedPacket> packets;
    const auto microseconds
        = [](const QJsonObject& packet, const char* key) { return std::llround(NumberField(packet, key) * 1e6); };
    for (const QJsonValue& value : probe.value("packets").toArray()) {
        const QJsonObject packet = value.toObject();
        packets.push_back(
            { microseconds(packet, "pts_time"), microseconds(packet, "dts_time"), microseconds(packet, "duration_time"),
                packet.value("flags").toString().startsWith('K'), packet.value("data_hash").toString().toStdString() });
    }
    return packets;
}

} // namespace

std::vector<SProbedPacket> VideoPacketsOf(const std::string& path)
{
    return PacketsOf(path, "v:0");
}

std::vector<SProbedPacket> AudioPacketsOf(const std::string& path)
{
    return PacketsOf(path, "a:0");
}
