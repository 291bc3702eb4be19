#pragma once

#include "CVxRefCountedObjBase.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <memory>

class CVxMediaFileConvertor;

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

    // The whole file, backwards, into the output; false when the convertor is missing.
    bool start(CVxMediaFileConvertor* convertor, const QString& sourcePath, const QString& outputPath);
    // The task stops; finished(false) follows.
    void cancel();

signals:
    // From 0 to 1.
    void progressed(float progress);
    void finished(bool completed);

private:
    class CGetter;
    struct SLink;

    std::shared_ptr<SLink> m_link;
    CVxRefPtr<CGetter> m_getter;
    CVxRefPtr<CVxMediaFileConvertor> m_convertor;
    bool m_running = false;
};
