/*
 * Counts down the expected conversions and routes each report. onConvertFinished runs on the
 * reporting thread: it ignores reports when none is expected, cleans up after a cancel, and
 * otherwise either hands the result to the upload or, when packaging, reports a failure and packs
 * after the last file. Receivers are touched only inside calls posted to the GUI thread.
 */
#include "CTNFileConvertGetter.h"

#include "CTNSDKCommonInterface.h"
#include "CVxMessageLogger.h"
#include "ITNConvertFailureReceiver.h"
#include "ITNConvertResultReceiver.h"
#include "ITNTemplatePacker.h"
#include "VxHandOffAnnotations.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>

#include <utility>

namespace {

// Whether a cancelled export may empty the folder: only the export's work folder and what lies
// inside it, never a relative path (the working folder) or anything else.
bool isExportWorkFolder(const QString& folder)
{
    if (!QDir::isAbsolutePath(folder))
        return false;
    const QString root = QDir::cleanPath(CTNSDKCommonInterface::getProjectsDir() + QStringLiteral("/tmp"));
    const QString clean = QDir::cleanPath(folder);
    // cleanPath has folded any "..", so a path that climbs out of the root no longer starts with
    // it. The added slash keeps out a sibling such as "tmp2".
    return clean == root || clean.startsWith(root + QLatin1Char('/'));
}

// Runs the call on the GUI thread, after the report that asks for it has returned. The call is moved
// into Qt's posted event here and read there, which Qt orders with a lock ThreadSanitizer cannot
// see: the move is left unrecorded.
template <typename Call> void postToGuiThread(Call call)
{
    // Without an application object the call is dropped.
    if (QCoreApplication* application = QCoreApplication::instance()) {
        const CVxUnrecordedAccesses unrecorded;
        QMetaObject::invokeMethod(application, std::move(call), Qt::QueuedConnection);
    }
}

} // namespace

// Call this before addResultMapping, since it clears the map. It does not undo cancel(): a
// cancelled getter stays cancelled.
void CTNFileConvertGetter::setPendingCount(qint64 count)
{
    m_pendingCount = count;
    m_anyFailed = false;
    m_resultMap.clear();
}

void CTNFileConvertGetter::addResultMapping(const QString& value, const QString& destinationPath)
{
    // Keyed by destination because that is what a report is looked up by; a second value for the
    // same destination replaces the first.
    if (!value.isEmpty() && !destinationPath.isEmpty())
        m_resultMap.insert(destinationPath, value);
}

void CTNFileConvertGetter::onConvertFinished(
    std::int64_t taskId, const CVxString& sourcePath, const CVxString& destinationPath, std::int32_t code)
{
    const QString source = sourcePath.toQString();
    const QString destination = destinationPath.toQString();
    qDebug() << "taskId:" << taskId;
    qDebug() << "src path:" << source;
    qDebug() << "dst path:" << destination;
    if (m_pendingCount.load() == 0)
        return;
    const QString folder = m_uploadMode ? QString() : QFileInfo(destination).path();
    // Returns without counting down, so a cancelled export never reaches the packing below.
    if (m_cancelled) {
        if (!m_uploadMode && QFileInfo::exists(folder) && isExportWorkFolder(folder))
            CTNSDKCommonInterface::deleteDirectory(folder, true);
        return;
    }
    if (code != 0)
        CVxMessageLogger().error("file:[%s] convert error:[%d]", source.toUtf8().constData(), code);
    // The decrement's own result is kept instead of reading the counter again, so just one report
    // sees 0: three expected files give 2, 1, 0.
    const qint64 remaining = --m_pendingCount;
    if (m_uploadMode) {
        reportToUpload(taskId, remaining, code == 0, source, destination);
        return;
    }
    if (code != 0) {
        // Set before the check below: if the last file is the one that fails, remaining is already
        // 0 and only this flag stops the packing.
        m_anyFailed = true;
        reportFailure(source);
    }
    if (remaining == 0 && !m_anyFailed)
        packTemplate(taskId, folder);
}

void CTNFileConvertGetter::packTemplate(std::int64_t taskId, const QString& folder) const
{
    // The call captures copies and not this object, so it does not depend on the getter still
    // existing. The QPointer turns null if the packer is deleted first, and that ends in the error
    // log like an empty argument.
    postToGuiThread([taskId, folder, package = m_templatePackage, id = m_templateId, output = m_outputPath] {
        auto* packer = dynamic_cast<ITNTemplatePacker*>(package.data());
        if (!packer || folder.isEmpty() || id.isEmpty() || output.isEmpty()
            || !packer->generateTemplatePackage(folder, id, output))
            CVxMessageLogger().error("task[%lld] generateTemplatePackage failed!", static_cast<long long>(taskId));
    });
}

void CTNFileConvertGetter::reportFailure(const QString& source) const
{
    postToGuiThread([source, receiver = m_failureReceiver] {
        if (auto* failures = dynamic_cast<ITNConvertFailureReceiver*>(receiver.data()))
            failures->onConversionFailed(source);
    });
}

void CTNFileConvertGetter::reportToUpload(std::int64_t taskId, std::int64_t remaining, bool converted,
    const QString& source, const QString& destination) const
{
    STNConvertResult result;
    result.taskId = taskId;
    result.remainingCount = remaining;
    result.state = converted ? STNConvertResult::kConverted : STNConvertResult::kFailed;
    result.destinationPath = destination;
    // The destination must equal the mapped path character for character. Without a match both
    // paths are logged, even for a file that converted well, and the result is still handed over
    // so that the upload learns the remaining count.
    const auto value = m_resultMap.constFind(destination);
    if (value != m_resultMap.constEnd()) {
        result.value = *value;
    } else {
        CVxMessageLogger().error("[src]task convert failed:%s", source.toUtf8().constData());
        CVxMessageLogger().error("[dst]task convert failed:%s", destination.toUtf8().constData());
    }
    postToGuiThread([result, task = m_uploadTask] {
        if (auto* receiver = dynamic_cast<ITNConvertResultReceiver*>(task.data()))
            receiver->onFileConverted(result);
    });
}
