#include "CTNLocalReverseJob.h"

#include "CVxFileConvertGetter.h"
#include "CVxMediaFileConvertor.h"
#include "SVxAVFileInfo.h"

#include <QFileInfo>

#include <mutex>

// The job a getter reports to, cleared when the job goes: a report posts its queued call while it
// holds the lock, so the job is never gone between the check and the post, and Qt drops the calls
// still queued for a job that is deleted.
struct CTNLocalReverseJob::SLink {
    std::mutex mutex;
    CTNLocalReverseJob* job = nullptr;
};

// The convertor's callback of a reversal, the same for a track row's clip and a template slot's
// footage: both reverse through a job.
class CTNTemplateConvertorGetter : public CVxFileConvertGetter {
public:
    explicit CTNTemplateConvertorGetter(std::shared_ptr<CTNLocalReverseJob::SLink> link)
        : m_link(std::move(link))
    {
    }

    void onConvertProgress(std::int64_t, float progress) override
    {
        post([progress](CTNLocalReverseJob* job) { emit job->progressed(progress); });
    }

    void onConvertFinished(std::int64_t, const CVxString&, const CVxString&, std::int32_t code) override
    {
        post([code](CTNLocalReverseJob* job) {
            job->m_running = false;
            emit job->finished(code == VxConvertCompleted);
        });
    }

private:
    template <typename F> void post(F call)
    {
        std::lock_guard<std::mutex> lock(m_link->mutex);
        CTNLocalReverseJob* job = m_link->job;
        if (job)
            QMetaObject::invokeMethod(job, [job, call] { call(job); }, Qt::QueuedConnection);
    }

    std::shared_ptr<CTNLocalReverseJob::SLink> m_link;
};

CTNLocalReverseJob::CTNLocalReverseJob(QObject* parent)
    : QObject(parent)
    , m_link(std::make_shared<SLink>())
{
    m_link->job = this;
    m_getter.reset(new CTNTemplateConvertorGetter(m_link));
}

CTNLocalReverseJob::~CTNLocalReverseJob()
{
    {
        std::lock_guard<std::mutex> lock(m_link->mutex);
        m_link->job = nullptr;
    }
    if (m_running && m_convertor)
        m_convertor->cancelTask();
}

bool CTNLocalReverseJob::start(CVxMediaFileConvertor* convertor, const QString& sourcePath, const QString& outputPath,
    std::int64_t end, const CVxSettingsMap& settings)
{
    if (!convertor)
        return false;
    m_convertor.reset(convertor);
    convertor->addRef();
    m_running = true;
    const std::int64_t task = convertor->convertMediaFile(m_getter.get(), CVxString::fromQString(sourcePath),
        CVxString::fromQString(outputPath), 0, end, VxMediaFileConvertReverse, settings);
    m_running = task != 0;
    return m_running;
}

CVxSettingsMap CTNLocalReverseJob::settingsFor(const SVxAVFileInfo& info)
{
    const SVxVideoStreamInfo& video = info.videoStreamInfo;
    const bool turned = video.displayRotation == 1 || video.displayRotation == 3;
    const std::int64_t width = turned ? video.height : video.width;
    const std::int64_t height = turned ? video.width : video.height;
    constexpr std::int64_t kShortSide = 720;
    const std::int64_t lines = width > 0 && width < height ? height * kShortSide / width : kShortSide;
    CVxSettingsMap settings;
    settings[CVxString::fromLatin1("convert_reverse_cache_audio_stream")] = CVxVariant(true);
    settings[CVxString::fromLatin1("convert_custom_frame_rate")] = CVxVariant(30);
    settings[CVxString::fromLatin1("convert_custom_video_height")] = CVxVariant(int(lines));
    return settings;
}

QString CTNLocalReverseJob::freeOutputPath(const QString& folder, const QString& stamp, const QString& extension)
{
    const QString base = folder + QLatin1Char('/') + stamp;
    QString path = base + extension;
    for (int suffix = 1; QFileInfo::exists(path); ++suffix)
        path = base + QLatin1Char('_') + QString::number(suffix) + extension;
    return path;
}

void CTNLocalReverseJob::cancel()
{
    if (m_running && m_convertor)
        m_convertor->cancelTask();
}
