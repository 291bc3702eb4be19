#include "CVxZipWriter.h"

#include "CVxDir.h"
#include "CVxDirIterator.h"
#include "CVxFileInfo.h"
#include "CVxFileSystem_p.h"
#include "CVxMessageLogger.h"
#include "CVxPathEntry.h"
#include "CVxZipWriter_p.h"

#include <algorithm>
#include <vector>

namespace {

// Folders and files, hidden ones and "." and ".." left out.
constexpr int kTreeFilter
    = CVxDirIterator::ListDirs | CVxDirIterator::ListFiles | CVxDirIterator::SkipDot | CVxDirIterator::SkipDotDot;

// Walks one folder tree into a writer. Links to folders are followed, except one that leads back
// to a folder being walked, which would never end.
class CTreeWalk {
public:
    CTreeWalk(CVxZipWriter& writer, const CVxZipWriterPrivate& state)
        : m_writer(writer)
        , m_state(state)
    {
    }

    // prefix is empty or ends in '/'.
    void addFolder(const CVxString& path, const CVxString& prefix)
    {
        const CVxByteArray id = CVxFileSystem::fileId(CVxPathEntry(path));
        // A folder that cannot be asked for its identity cannot be told apart: it is walked.
        if (!id.isEmpty() && std::find(m_walking.begin(), m_walking.end(), id) != m_walking.end()) {
            CVxMessageLogger().warning() << "CVxZipWriter::addDirectoryTree: Skipping " << path
                                         << ", which leads back to a folder it is in";
            return;
        }
        if (!prefix.isEmpty())
            m_writer.addEntry(CVxZipWriter::Directory, prefix, CVxByteArray());
        m_walking.push_back(id);
        CVxDirIterator it(path, kTreeFilter);
        // A lost archive is discarded at close: the rest of the tree would be read for nothing.
        while (it.hasNext() && !m_state.lost) {
            it.next();
            const CVxFileInfo info = it.fileInfo();
            const CVxString name = prefix + CVxDir::fromNativeSeparators(info.fileName());
            if (info.isDir())
                addFolder(info.filePath(), name + "/");
            else
                m_writer.addFile(CVxZipWriter::File, name, info.filePath());
        }
        m_walking.pop_back();
    }

private:
    CVxZipWriter& m_writer;
    const CVxZipWriterPrivate& m_state;
    std::vector<CVxByteArray> m_walking;
};

} // namespace

bool CVxZipWriter::addDirectoryTree(const CVxString& dirPath, const CVxString& archivePrefix)
{
    if (!CVxFileInfo(dirPath).isDir()) {
        CVxMessageLogger().error("path is not exist");
        return false;
    }
    CVxString prefix = CVxDir::fromNativeSeparators(archivePrefix);
    if (!prefix.isEmpty() && !prefix.endsWith(CVxChar('/')))
        prefix += CVxChar('/');
    CTreeWalk(*this, *d).addFolder(dirPath, prefix);
    return !d->lost;
}
