#include "CTNTrackWidget.h"

#include "CTNEngineManager.h"
#include "CTNLocalReverseJob.h"
#include "CTNSDKCommonInterface.h"

#include <QCryptographicHash>
#include <QDir>
#include <QEventLoop>
#include <QPointer>
#include <QProgressDialog>

namespace {

// One reversed copy per source file, in the cache folder.
QString reversedFileFor(const QString& sourcePath)
{
    const QString folder = CTNSDKCommonInterface::getCacheDir() + QStringLiteral("reverse");
    if (!QDir().mkpath(folder))
        return QString();
    const QByteArray key = QCryptographicHash::hash(sourcePath.toUtf8(), QCryptographicHash::Md5).toHex();
    return folder + QLatin1Char('/') + QString::fromLatin1(key) + QStringLiteral(".mp4");
}

} // namespace

QString CTNTrackWidget::reverseLocalFile(const QString& sourcePath)
{
    CVxMediaFileConvertor* convertor = CTNEngineManager::instance()->getMediaFileConvertor();
    const QString output = reversedFileFor(sourcePath);
    if (!convertor || output.isEmpty())
        return QString();
    QProgressDialog progress(tr("running backward..."), tr("Cancel"), 0, 100, this);
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(0);
    CTNLocalReverseJob job;
    QEventLoop loop;
    bool completed = false;
    connect(&job, &CTNLocalReverseJob::progressed, &progress, [&progress](float done) {
        progress.setValue(int(done * 100));
    });
    connect(&job, &CTNLocalReverseJob::finished, &loop, [&](bool ok) {
        completed = ok;
        loop.quit();
    });
    connect(&progress, &QProgressDialog::canceled, &job, &CTNLocalReverseJob::cancel);
    if (!job.start(convertor, sourcePath, output))
        return QString();
    progress.show();
    loop.exec();
    return completed ? output : QString();
}

QString CTNTrackWidget::reverseNetFile(const QString&)
{
    // The server's reversal comes with the network services; until then cloud media stays forward.
    return QString();
}
