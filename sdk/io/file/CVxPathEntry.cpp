#include "CVxPathEntry.h"

#include "CVxDir.h"

#include <algorithm>

namespace {

bool hasDrivePrefix(const CVxString& path)
{
    return path.size() >= 2 && path.at(1) == ':';
}

bool isAsciiLetter(CVxChar ch)
{
    return unsigned(ch.unicode() | 0x20) - 'a' < 26u;
}

} // namespace

CVxPathEntry::CVxPathEntry(const CVxString& path)
    : m_filePath(CVxDir::fromNativeSeparators(path))
{
}

CVxPathEntry::CVxPathEntry(const CVxString& path, FromInternalPath)
    : m_filePath(path)
{
}

CVxPathEntry::CVxPathEntry(const CVxString& path, FromNativePath)
    : m_filePath(path)
{
}

int CVxPathEntry::lastSeparator() const
{
    if (m_lastSeparator == NotWorkedOut)
        m_lastSeparator = m_filePath.lastIndexOf(CVxChar('/'));
    return m_lastSeparator;
}

int CVxPathEntry::fileNameStart() const
{
    const int separator = lastSeparator();
    if (separator >= 0)
        return separator + 1;
    return hasDrivePrefix(m_filePath) ? 2 : 0;
}

bool CVxPathEntry::findDots() const
{
    if (m_firstDotInName != NotWorkedOut)
        return m_firstDotInName >= 0;
    // Only dots inside the file name count, so that a drive prefix never lends one.
    const int start = fileNameStart();
    int firstDot = -1;
    int lastDot = -1;
    for (int i = m_filePath.size() - 1; i >= start; --i) {
        if (m_filePath.at(i) != '.')
            continue;
        if (lastDot < 0)
            lastDot = i;
        firstDot = i;
    }
    if (firstDot < 0) {
        m_firstDotInName = -1;
        m_lastDotInName = -1;
        return false;
    }
    m_firstDotInName = firstDot - std::max(lastSeparator(), 0);
    m_lastDotInName = lastDot - firstDot;
    return true;
}

int CVxPathEntry::firstDotIndex() const
{
    return std::max(lastSeparator(), 0) + m_firstDotInName;
}

int CVxPathEntry::lastDotIndex() const
{
    return firstDotIndex() + m_lastDotInName;
}

CVxString CVxPathEntry::fileName() const
{
    const int start = fileNameStart();
    return start == 0 ? m_filePath : m_filePath.mid(start);
}

bool CVxPathEntry::hasHiddenName() const
{
    const int start = fileNameStart();
    return start < m_filePath.size() && m_filePath.at(start) == '.';
}

CVxString CVxPathEntry::path() const
{
    const int separator = lastSeparator();
    if (separator < 0)
        return hasDrivePrefix(m_filePath) ? m_filePath.left(2) : CVxString(CVxChar('.'));
    if (separator == 0)
        return CVxString(CVxChar('/'));
    if (separator == 2 && hasDrivePrefix(m_filePath))
        return m_filePath.left(3);
    return m_filePath.left(separator);
}

CVxString CVxPathEntry::baseName() const
{
    if (!findDots())
        return fileName();
    const int start = fileNameStart();
    return m_filePath.mid(start, firstDotIndex() - start);
}

CVxString CVxPathEntry::completeBaseName() const
{
    if (!findDots())
        return fileName();
    const int start = fileNameStart();
    return m_filePath.mid(start, lastDotIndex() - start);
}

CVxString CVxPathEntry::suffix() const
{
    return findDots() ? m_filePath.mid(lastDotIndex() + 1) : CVxString();
}

CVxString CVxPathEntry::completeSuffix() const
{
    return findDots() ? m_filePath.mid(firstDotIndex() + 1) : CVxString();
}

bool CVxPathEntry::isRelative() const
{
    return m_filePath.isEmpty() || (m_filePath.at(0) != '/' && !hasDrivePrefix(m_filePath));
}

bool CVxPathEntry::isAbsolute() const
{
    return m_filePath.startsWith(CVxChar('/'));
}

bool CVxPathEntry::isClean() const
{
    const CVxChar* units = m_filePath.unicode();
    const int size = m_filePath.size();
    int segmentLength = 0;
    int dots = 0;
    for (int i = 0; i <= size; ++i) {
        if (i < size && units[i] != '/') {
            ++segmentLength;
            dots += units[i] == '.';
            continue;
        }
        if (i < size && i > 0 && units[i - 1] == '/')
            return false;
        if (segmentLength == dots && (dots == 1 || dots == 2))
            return false;
        segmentLength = 0;
        dots = 0;
    }
    return true;
}

bool CVxPathEntry::isDriveRoot() const
{
    return m_filePath.size() == 3 && isAsciiLetter(m_filePath.at(0)) && m_filePath.at(1) == ':'
        && m_filePath.at(2) == '/';
}

bool CVxPathEntry::isNetworkRoot() const
{
    if (!m_filePath.startsWith(CVxLatin1String("//")))
        return false;
    const int next = m_filePath.indexOf(CVxChar('/'), 2);
    if (next < 0)
        return true;
    for (int i = next + 1; i < m_filePath.size(); ++i) {
        if (!m_filePath.at(i).isSpace())
            return false;
    }
    return true;
}

bool CVxPathEntry::isRoot() const
{
    return (m_filePath.size() == 1 && m_filePath.at(0) == '/') || isDriveRoot() || isNetworkRoot();
}
