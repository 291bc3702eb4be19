#include "CTNEngineManager.h"

#include "CTNHttpGetEffectManager.h"
#include "CTNSDKCommonInterface.h"
#include "CVxMessageLogger.h"
#include "TNNetworkSettings.h"

#include <QFile>
#include <QFileInfo>
#include <QUrl>

namespace {

// The built-in background pictures in the order of their built-in names bk0.jpg to bk14.jpg.
const char* const kBackgroundImageIds[] = {
    "d3206e9a-be7e-4f0e-be3b-654158fc87b9",
    "217b159e-79d5-4f8e-8535-20861248d4d1",
    "f31e7702-587c-41c3-97c3-90af377f914a",
    "fdae4f85-90f1-46ed-b207-209db3511df1",
    "f513a297-4b3a-4b65-ac19-4aeaae5c8360",
    "323d8f09-fbdb-4f28-a3ca-19615d3e6d5f",
    "dd0f6c58-d0d9-4f61-8dfc-63078acf37c7",
    "71a0677b-5573-4e09-8918-636ad3a0291a",
    "d6bc9a5f-ddcd-4f4e-a754-8d36d1e8d74b",
    "ffba65e2-9ace-4560-9ebe-df02cebd1f82",
    "b4e4ffb2-3dd2-4ca7-9c76-a10b79e8ffe0",
    "9cc48c75-b3ce-4f55-9f7a-4840836a2fb4",
    "4afb969a-8503-4fbd-8ace-da48e3ce0876",
    "31e619eb-7136-402b-8c6c-873f1a436257",
    "74315313-46e9-4dae-be4b-5b6584600792",
};
constexpr int kBackgroundImageCount = int(sizeof(kBackgroundImageIds) / sizeof(kBackgroundImageIds[0]));

QString backgroundFolder()
{
    return CTNSDKCommonInterface::getAppDataDir() + QStringLiteral("/clipbackground/");
}

// The material server's folder of the pictures; empty while no server is configured.
QString backgroundBaseAddress()
{
    return serverUrl(ETNServer::Material, QStringLiteral("material/bgimage/")).toString();
}

} // namespace

bool CTNEngineManager::downloadBackgroundImage()
{
    m_backgroundImages.clear();
    m_backgroundImageUrls.clear();
    m_backgroundDownloadIndex = -1;
    if (!CTNHttpGetEffectManager::getInstance())
        return false;
    m_backgroundBaseAddress = backgroundBaseAddress();
    if (m_backgroundBaseAddress.isEmpty())
        return false;
    if (!m_backgroundDownloadConnected) {
        connect(CTNHttpGetEffectManager::getInstance(), &CTNHttpGetEffectManager::signalloadFileFinish, this,
            &CTNEngineManager::onBackgroundImageDownloaded);
        m_backgroundDownloadConnected = true;
    }
    continueBackgroundImages(0);
    return true;
}

// Records the pictures from the index on while their files are there; the first missing one is
// fetched by the HTTP workers, and the walk goes on when it has arrived, so that the GUI thread
// never waits on the network.
void CTNEngineManager::continueBackgroundImages(int index)
{
    const QString folder = backgroundFolder();
    for (; index < kBackgroundImageCount; ++index) {
        const QString id = QString::fromLatin1(kBackgroundImageIds[index]);
        const QString builtInName = folder + QStringLiteral("bk%1.jpg").arg(index);
        // The built-in names are keys only; a file of that name is a leftover.
        QFile::remove(builtInName);
        const QString file = folder + id + QStringLiteral(".jpg");
        const QString address = m_backgroundBaseAddress + id + QStringLiteral(".jpg");
        m_backgroundImages.insert(builtInName, file);
        m_backgroundImageUrls.insert(file, address);
        if (QFile::exists(file))
            continue;
        m_backgroundDownloadIndex = index;
        if (!CTNHttpGetEffectManager::getInstance()->downLoadFile(id, file, address, false))
            onBackgroundImageDownloaded(id, false, QStringLiteral("not queued"));
        return;
    }
    m_backgroundDownloadIndex = -1;
    emit signal_backgroundImagesDownloaded(true);
}

void CTNEngineManager::onBackgroundImageDownloaded(const QString& taskId, bool success, const QString& message)
{
    if (m_backgroundDownloadIndex < 0 || taskId != QLatin1String(kBackgroundImageIds[m_backgroundDownloadIndex]))
        return;
    if (!success) {
        CVxMessageLogger().error("downloadBackgroundImage::syncDownLoadFile failed:%s (%s)", qPrintable(taskId),
            qPrintable(message));
        m_backgroundDownloadIndex = -1;
        emit signal_backgroundImagesDownloaded(false);
        return;
    }
    continueBackgroundImages(m_backgroundDownloadIndex + 1);
}

QString CTNEngineManager::getBackgroundImageUrl(const QString& file) const
{
    if (file.isEmpty() || m_backgroundImageUrls.isEmpty())
        return QString();
    const auto known = m_backgroundImageUrls.constFind(file);
    if (known != m_backgroundImageUrls.constEnd())
        return *known;
    const QString downloaded = QFileInfo(m_backgroundImageUrls.firstKey()).absolutePath() + QLatin1Char('/')
        + QFileInfo(file).fileName();
    return QFile::exists(downloaded) ? m_backgroundImageUrls.value(downloaded) : QString();
}
