/*
 * Names a temporary folder for each process and empties it at most once in that process.
 */
#include "VxFileConvertCacheFolder_p.h"

#include "CVxDir.h"

#include <QCoreApplication>

#include <mutex>
#include <set>

CVxString VxFileConvertCacheFolder(const CVxString& cacheLocation)
{
    if (cacheLocation.isEmpty())
        return CVxString();
    static const CVxString processId = CVxString::number(static_cast<long long>(QCoreApplication::applicationPid()));
    return cacheLocation + CVxString::fromLatin1("/zelvansdkcache") + processId + CVxString::fromLatin1("/");
}

// The lock is held during the deletion, so a second caller returns only when the folder is gone
// and can then create files there.
void VxClearFileConvertCacheFolderOnce(const CVxString& folder)
{
    static std::mutex lock;
    static std::set<CVxString> cleared;
    if (folder.isEmpty())
        return;
    const std::lock_guard<std::mutex> guard(lock);
    if (cleared.insert(folder).second)
        CVxDir::removeRecursively(folder);
}
