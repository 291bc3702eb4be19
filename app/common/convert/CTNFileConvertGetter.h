#pragma once

#include "CVxFileConvertGetter.h"

#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>

#include <atomic>
#include <cstdint>

// The end of the conversions of a template export or a project upload. Packaging mode packs the
// template (ITNTemplatePacker) from the folder of the converted files once the last expected
// conversion ended, unless one of them failed: each failure goes to the failure receiver
// (ITNConvertFailureReceiver) and nothing is packed; upload mode hands every ended conversion to the
// upload (ITNConvertResultReceiver) at once. Once cancelled, a report only empties the folder of
// its file, and only when that folder is the template export's work folder (the projects folder
// + "/tmp") or inside it.
//
// Threads: the owner sets everything on the GUI thread before it starts the conversions; the
// reports come on the convertor's worker or on the thread that cancels it. Packing and hand-over
// are posted to the GUI thread, where the receivers may have gone meanwhile.
class CTNFileConvertGetter : public CVxFileConvertGetter {
public:
    CTNFileConvertGetter() = default;

    // Objects that implement ITNTemplatePacker and ITNConvertResultReceiver; watched, not owned.
    void setTemplatePackage(QObject* package) { m_templatePackage = package; }
    void setUploadTask(QObject* task) { m_uploadTask = task; }
    void setFailureReceiver(QObject* receiver) { m_failureReceiver = receiver; }
    void setTemplateId(const QString& id) { m_templateId = id; }
    void setOutputPath(const QString& path) { m_outputPath = path; }
    void setUploadMode(bool on) { m_uploadMode = on; }
    // The conversions still expected; empties the upload's values.
    void setPendingCount(qint64 count);
    // The upload's value for a converted file; nothing when either is empty.
    void addResultMapping(const QString& value, const QString& destinationPath);
    // Any thread.
    void cancel() { m_cancelled = true; }

    void onConvertFinished(
        std::int64_t taskId, const CVxString& sourcePath, const CVxString& destinationPath, std::int32_t code) override;

protected:
    ~CTNFileConvertGetter() override = default;

private:
    void packTemplate(std::int64_t taskId, const QString& folder) const;
    void reportFailure(const QString& source) const;
    void reportToUpload(std::int64_t taskId, std::int64_t remaining, bool converted, const QString& source,
        const QString& destination) const;

    QPointer<QObject> m_templatePackage;
    QString m_templateId;
    QString m_outputPath;
    QMap<QString, QString> m_resultMap;
    std::atomic<qint64> m_pendingCount { 0 };
    std::atomic<bool> m_cancelled { false };
    std::atomic<bool> m_anyFailed { false };
    bool m_uploadMode = false;
    QPointer<QObject> m_uploadTask;
    QPointer<QObject> m_failureReceiver;
};
