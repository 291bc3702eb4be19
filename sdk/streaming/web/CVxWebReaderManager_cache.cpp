#include "CVxWebReaderManager.h"

#include "CVxDir.h"
#include "CVxFile.h"
#include "CVxFileInfo.h"
#include "CVxMessageLogger.h"
#include "CVxSaveFile.h"

#include <algorithm>
#include <vector>

// The slice files on disk, on the GUI thread.

bool CVxWebReaderManager::writeSliceFile(const CVxString& path, const CVxByteArray& body)
{
    if (!CVxDir::mkpath(CVxFileInfo(path).absolutePath())) {
        CVxMessageLogger().error() << "Failed to make directory for slice file: " << path;
        return false;
    }
    // Through a save file: a decoder never opens a slice that is still being written, and a write
    // that fails leaves nothing behind.
    CVxSaveFile file(path);
    if (!file.open(CVxIODevice::WriteOnly)) {
        CVxMessageLogger().error() << "Failed to open slice file to write: " << path;
        return false;
    }
    if (file.write(body.constData(), body.size()) != body.size() || !file.commit()) {
        CVxMessageLogger().error() << "Failed to write data to local slice file: " << path;
        return false;
    }
    return true;
}

void CVxWebReaderManager::trimSliceCache()
{
    if (int(m_sliceFilesOnDisk.size()) <= kMaxSliceFilesOnDisk)
        return;
    int target = int(m_sliceFilesOnDisk.size()) - kTrimmedSliceFilesOnDisk;
    std::vector<CVxSliceFilesWebReader::SIdleSlice> idle;
    {
        const std::shared_lock<std::shared_mutex> locked(m_readersLock);
        for (const auto& asset : m_assetReaders)
            asset.second->collectIdleSlices(&idle);
    }
    // The least recently used first; slices stored but never opened carry the highest stamps.
    std::sort(idle.begin(), idle.end(),
        [](const CVxSliceFilesWebReader::SIdleSlice& a, const CVxSliceFilesWebReader::SIdleSlice& b) {
            return a.stamp < b.stamp;
        });
    for (const CVxSliceFilesWebReader::SIdleSlice& slice : idle) {
        // A decoder may have opened it since it was collected.
        const CVxString path = slice.reader->takeIdleSliceFile(slice.index);
        if (path.isEmpty())
            continue;
        CVxFile::remove(path);
        m_sliceFilesOnDisk.erase(path);
        if (--target == 0)
            break;
    }
}
