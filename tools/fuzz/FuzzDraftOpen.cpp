// Reads arbitrary bytes as a whole draft on disk and opens it as the start window and the main
// window do: the draft is brought up to date, then opened. The input is the draft's files in turn,
// "project.xml", "project_9v16.xml", "draftInfo.json" and "cover.jpg", each a two-byte little-endian
// length and that many bytes (cut short at the input's end); a file whose length is 0 or that the
// input does not reach is left out. The draft's index entry is the index's entry of the draft's id,
// else its first entry made the draft's, else one of a name alone. No crash; a draft whose
// "project.xml" changed was upgraded and keeps that file as it was beside it; one that cannot be
// read is not opened, as the start window then goes back home.
#include "CTNSDKCommonInterface.h"
#include "FuzzBridge.h"
#include "FuzzInputParts.h"
#include "TNDraftFiles.h"
#include "TNDraftIndex.h"
#include "TNDraftOpen.h"
#include "TNDraftUpgrade.h"

#include <QDir>
#include <QFile>

#include <cstdint>
#include <cstdlib>
#include <iterator>

namespace {

const QString kDraftId = QStringLiteral("0F0F0F0F-0000-4000-8000-000000000000");

// The files in input order; the index lies beside the draft folders, the others in the draft's.
const char* const kFiles[] = { "project.xml", "project_9v16.xml", "draftInfo.json", "cover.jpg" };
constexpr int kIndexFile = 2;

QByteArray contentOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        std::abort();
}

STNDraftInfo draftOfIndex(const QByteArray& index)
{
    const QList<STNDraftInfo> entries = readDraftIndex(index);
    for (const STNDraftInfo& entry : entries) {
        if (entry.id == kDraftId)
            return entry;
    }
    STNDraftInfo draft = entries.isEmpty() ? STNDraftInfo() : entries.first();
    draft.id = kDraftId;
    if (draft.name.isEmpty())
        draft.name = QStringLiteral("draft");
    return draft;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzzBridge(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CTNEngineManager& bridge = *CTNEngineManager::instance();
    const QString projects = CTNSDKCommonInterface::getProjectsDir();
    const QString folder = draftFolder(kDraftId);
    QDir(projects).removeRecursively();
    if (!QDir().mkpath(folder))
        std::abort();
    CFuzzInputParts parts(data, size);
    QByteArray index;
    for (int file = 0; file < int(std::size(kFiles)); ++file) {
        const QByteArray part = QByteArray::fromStdString(parts.nextPart());
        if (file == kIndexFile)
            index = part;
        if (!part.isEmpty())
            writeFile((file == kIndexFile ? projects : folder) + QLatin1Char('/') + QLatin1String(kFiles[file]), part);
    }
    const STNDraftInfo draft = draftOfIndex(index);
    const QString mainDocument = folder + QStringLiteral("/project.xml");
    const QByteArray document = contentOf(mainDocument);

    bridge.setDraftReadInPart(false);
    const STNDraftUpgrade upgrade = bringDraftUpToDate(bridge, draft);
    const bool upgraded = upgrade.outcome == ETNDraftUpgrade::Upgraded;
    if (contentOf(upgraded ? upgrade.keptDocument : mainDocument) != document)
        std::abort();
    if (upgrade.outcome == ETNDraftUpgrade::Unreadable)
        return 0;
    QStringList footages;
    QStringList audioFootages;
    openDraft(bridge, draft, &footages, &audioFootages);
    return 0;
}
