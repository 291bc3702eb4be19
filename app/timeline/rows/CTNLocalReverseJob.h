#pragma once

#include "CVxRefCountedObjBase.h"
#include "CVxSettingsMap.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <memory>

class CTNTemplateConvertorGetter;
class CVxMediaFileConvertor;
struct SVxAVFileInfo;

// One reversed copy of a local file made by the SDK's media file convertor. The convertor calls
// back on its own threads; the calls reach the job only as queued calls on its thread, and none
// reaches a job that is gone.
//
// Threads: made, started and destroyed on the GUI thread.
class CTNLocalReverseJob : public QObject {
    Q_OBJECT

public:
    explicit CTNLocalReverseJob(QObject* parent = nullptr);
    ~CTNLocalReverseJob() override;

    // The file up to the end (microseconds), backwards, into the output; false when the convertor
    // is missing or refuses the task.
    bool start(CVxMediaFileConvertor* convertor, const QString& sourcePath, const QString& outputPath,
        std::int64_t end, const CVxSettingsMap& settings);
    // The copy's settings for a probed video: sound cached for the backward pass, 30 frames a
    // second, 720 lines on the shorter side of the upright picture.
    static CVxSettingsMap settingsFor(const SVxAVFileInfo& info);
    // The stamp and extension in the folder, with "_1", "_2", ... before the extension while a
    // file of that name exists: a copy never overwrites one a clip may still play.
    static QString freeOutputPath(const QString& folder, const QString& stamp, const QString& extension);
    // The task stops; finished(false) follows.
    void cancel();

signals:
    // From 0 to 1.
    void progressed(float progress);
    void finished(bool completed);

private:
    friend class CTNTemplateConvertorGetter;
    struct SLink;

    std::shared_ptr<SLink> m_link;
    CVxRefPtr<CTNTemplateConvertorGetter> m_getter;
    CVxRefPtr<CVxMediaFileConvertor> m_convertor;
    bool m_running = false;
};
