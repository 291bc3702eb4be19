#include "CVxResourceInfo.h"

#include "CVxDir.h"
#include "CVxLatin1String.h"
#include "CVxMessageLogger.h"
#include "CVxResourceRegistry.h"

#include <mutex>

namespace {

// The path as the trees know it: cleaned, and never with the two slashes of a network root.
CVxString lookupPath(const CVxString& path)
{
    CVxString cleaned = CVxDir::cleanPath(path);
    if (cleaned.startsWith(CVxLatin1String("//")))
        cleaned.remove(0, 1);
    return cleaned;
}

CVxString withoutColon(const CVxString& name)
{
    return name.startsWith(CVxChar(':')) ? name.mid(1) : name;
}

} // namespace

CVxResourceInfo::CVxResourceInfo(const CVxString& fileName)
    : m_fileName(fileName)
{
}

void CVxResourceInfo::setFileName(const CVxString& fileName)
{
    clear();
    m_fileName = fileName;
}

void CVxResourceInfo::clear()
{
    m_absoluteFilePath.clear();
    m_related.clear();
    m_container = false;
    m_compressed = false;
    m_size = 0;
    m_data = nullptr;
}

CVxString CVxResourceInfo::fileName()
{
    resolve();
    return m_fileName;
}

CVxString CVxResourceInfo::absoluteFilePath()
{
    resolve();
    return m_absoluteFilePath;
}

bool CVxResourceInfo::exists()
{
    resolve();
    return !m_related.empty();
}

bool CVxResourceInfo::isContainer()
{
    resolve();
    return m_container;
}

bool CVxResourceInfo::isCompressed()
{
    resolve();
    return m_compressed;
}

const unsigned char* CVxResourceInfo::storedData()
{
    resolve();
    return m_data;
}

std::int64_t CVxResourceInfo::storedSize()
{
    resolve();
    return m_size;
}

void CVxResourceInfo::resolve()
{
    if (!m_related.empty())
        return;
    if (m_fileName == CVxLatin1String(":"))
        m_fileName = CVxLatin1String(":/");
    m_absoluteFilePath = m_fileName.startsWith(CVxChar(':')) ? m_fileName : CVxString(CVxChar(':')) + m_fileName;
    const CVxString path = withoutColon(m_fileName);
    if (path.startsWith(CVxChar('/'))) {
        load(path);
        return;
    }
    std::lock_guard<std::recursive_mutex> locker(CVxResourceRegistry::instance().mutex());
    if (load(CVxString(CVxChar('/')) + path))
        m_absoluteFilePath = CVxString(CVxLatin1String(":/")) + path;
}

// Relates every bundle that has the path. The first one gives the name its nature (folder or
// file) and a file its bytes; a later bundle that disagrees on the nature is reported and ignored.
bool CVxResourceInfo::load(const CVxString& path)
{
    m_related.clear();
    CVxResourceRegistry& registry = CVxResourceRegistry::instance();
    std::lock_guard<std::recursive_mutex> locker(registry.mutex());
    const CVxString cleaned = lookupPath(path);
    for (const CVxRefPtr<CVxResourceRoot>& root : registry.roots()) {
        const int node = root->findNode(cleaned);
        if (node < 0)
            continue;
        if (m_related.empty())
            takeNature(*root, node);
        else if (root->isFolder(node) != m_container)
            CVxMessageLogger().warning(
                "CVxResourceInfo: Resource [%s] has both data and children!", path.toLatin1().constData());
        m_related.push_back(root);
    }
    return !m_related.empty();
}

void CVxResourceInfo::takeNature(const CVxResourceRoot& root, int node)
{
    m_container = root.isFolder(node);
    if (m_container)
        return;
    m_compressed = root.isCompressed(node);
    m_size = root.storedSize(node);
    m_data = root.storedData(node);
}
