#include "TNDraftFiles.h"

#include "CTNSDKCommonInterface.h"
#include "CVxMessageLogger.h"
#include "CVxSaveFile.h"
#include "TNRatioTable.h"
#include "TNWriteFailure.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUuid>

#include <atomic>
#include <vector>

namespace {

std::atomic<TNSaveFileMaker> g_saveFileMaker { nullptr };

// Between a draft file's name and the six letters of its save file: a name that no user gives a
// file, so that what a killed save left can be told from the copies a user keeps beside the file.
constexpr char kSaveFileMarker[] = ".tarnelo-save-";
constexpr char kUpgradeCopyMarker[] = ".before-upgrade-";

// A full disk is the one failure the device names itself; for the others the folder tells.
void describeFailure(const CVxSaveFile& file, const QString& path, std::int64_t bytes, STNWriteFailure* failure)
{
    if (!failure)
        return;
    const QString folder = QFileInfo(path).absolutePath();
    const QString systemText = file.errorString().toQString();
    if (file.error() == CVxFileDevice::ResourceError) {
        *failure = STNWriteFailure { ETNWriteFailure::NoSpace, folder, systemText };
        return;
    }
    *failure = lookAtFailedWrite(folder, bytes, systemText);
}

} // namespace

bool isDraftId(const QString& draftId)
{
    static const QRegularExpression form(
        QStringLiteral("^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$"));
    return form.match(draftId).hasMatch();
}

QString newDraftId()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
}

QString draftFolder(const QString& draftId)
{
    return isDraftId(draftId) ? CTNSDKCommonInterface::getProjectsDir() + QLatin1Char('/') + draftId : QString();
}

bool isAspectRatioName(const QString& name)
{
    for (const STNAspectRatio& ratio : aspectRatios()) {
        if (name == QLatin1String(ratio.name))
            return true;
    }
    return false;
}

QString ratioDocumentName(const QString& ratioName)
{
    if (ratioName.isEmpty() || ratioName == QLatin1String("16v9"))
        return QStringLiteral("/project.xml");
    return QStringLiteral("/project_%1.xml").arg(ratioName);
}

bool isDraftDocumentName(const QString& fileName)
{
    if (fileName == QLatin1String("project.xml"))
        return true;
    static const QRegularExpression ratioDocument(QStringLiteral("^project_(.+)\\.xml$"));
    const QRegularExpressionMatch match = ratioDocument.match(fileName);
    return match.hasMatch() && isAspectRatioName(match.captured(1));
}

QString upgradeCopyName(const QString& documentName, const QDateTime& time)
{
    return documentName + QLatin1String(kUpgradeCopyMarker) + time.toString(QStringLiteral("yyyyMMdd-hhmmss"));
}

bool isUpgradeCopyName(const QString& fileName)
{
    static const QRegularExpression form(
        QStringLiteral("^(.+)%1[0-9]{8}-[0-9]{6}$").arg(QRegularExpression::escape(QLatin1String(kUpgradeCopyMarker))));
    const QRegularExpressionMatch match = form.match(fileName);
    return match.hasMatch() && isDraftDocumentName(match.captured(1));
}

bool writeDraftFiles(const TNDraftFileList& files, STNWriteFailure* failure)
{
    const TNSaveFileMaker maker = g_saveFileMaker.load();
    std::vector<std::unique_ptr<CVxSaveFile>> saves;
    for (const auto& [path, bytes] : files) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        const CVxString name = CVxString::fromQString(path);
        std::unique_ptr<CVxSaveFile> file = maker ? maker(name) : std::make_unique<CVxSaveFile>(name);
        file->setTemporaryNameSuffix(CVxString::fromLatin1(kSaveFileMarker) + CVxString::fromLatin1("XXXXXX"));
        if (!file->open(CVxIODevice::WriteOnly)) {
            CVxMessageLogger().error("failed to open file: %s", path.toUtf8().constData());
            describeFailure(*file, path, bytes.size(), failure);
            return false;
        }
        if (file->write(bytes.constData(), bytes.size()) != bytes.size()) {
            CVxMessageLogger().error("failed to write data: %s", path.toUtf8().constData());
            describeFailure(*file, path, bytes.size(), failure);
            return false;
        }
        saves.push_back(std::move(file));
    }
    for (std::size_t i = 0; i < saves.size(); ++i) {
        if (!saves[i]->commit()) {
            CVxMessageLogger().error("failed to write data: %s", files[int(i)].first.toUtf8().constData());
            describeFailure(*saves[i], files[int(i)].first, files[int(i)].second.size(), failure);
            return false;
        }
    }
    return true;
}

bool writeDraftFile(const QString& path, const QByteArray& bytes)
{
    return writeDraftFiles({ { path, bytes } });
}

void removeSaveLeftovers(const QString& folder, const std::function<bool(const QString& fileName)>& isTarget)
{
    static const QRegularExpression saveFileName(
        QStringLiteral("^(.+)%1[A-Za-z]{6}$").arg(QRegularExpression::escape(QLatin1String(kSaveFileMarker))));
    QDir dir(folder);
    // A save file is never a link: a link of that name is not one.
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks)) {
        const QRegularExpressionMatch match = saveFileName.match(name);
        if (!match.hasMatch() || !isTarget(match.captured(1)))
            continue;
        if (dir.remove(name))
            CVxMessageLogger().info(
                "removed what an interrupted save left: %s", dir.filePath(name).toUtf8().constData());
        else
            CVxMessageLogger().error(
                "cannot remove what an interrupted save left: %s", dir.filePath(name).toUtf8().constData());
    }
}

void setSaveFileMaker(TNSaveFileMaker maker)
{
    g_saveFileMaker.store(maker);
}
