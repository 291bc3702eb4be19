#include "CVxDir.h"

#include "CVxVarLengthArray.h"
#include "VxFileSystemCalls.h"
#include "VxSystemPath_p.h"

namespace {

// The part at the front of a path that cleaning never touches.
int rootPrefixLength(const CVxString& path)
{
    if (path.startsWith(CVxLatin1String("//"))) {
        const int next = path.indexOf(CVxChar('/'), 2);
        return next < 0 ? path.size() : next + 1;
    }
    if (path.size() >= 2 && path.at(1) == ':')
        return path.size() >= 3 && path.at(2) == '/' ? 3 : 2;
    return path.startsWith(CVxChar('/')) ? 1 : 0;
}

bool isDots(const CVxChar* segment, int length, int count)
{
    if (length != count)
        return false;
    for (int i = 0; i < length; ++i) {
        if (segment[i] != '.')
            return false;
    }
    return true;
}

// Builds a path from its end towards its start, in a buffer that a cleaned path always fits.
class CVxBackwardPathWriter {
public:
    explicit CVxBackwardPathWriter(int capacity)
        : m_buffer(capacity)
        , m_start(capacity)
    {
    }

    void put(const CVxChar* units, int count)
    {
        m_start -= count;
        for (int i = 0; i < count; ++i)
            m_buffer[m_start + i] = units[i];
    }
    void put(CVxChar unit) { put(&unit, 1); }
    // A segment, with one '/' between it and what was written after it.
    void putSegment(const CVxChar* units, int count)
    {
        if (m_separatorNeeded)
            put(CVxChar('/'));
        put(units, count);
        m_separatorNeeded = true;
    }
    void dropFirst() { ++m_start; }

    bool isEmpty() const { return m_start == m_buffer.size(); }
    CVxChar first() const { return m_buffer[m_start]; }
    CVxString text() const { return CVxString(m_buffer.data() + m_start, m_buffer.size() - m_start); }

private:
    CVxVarLengthArray<CVxChar, 256> m_buffer;
    int m_start;
    bool m_separatorNeeded = false;
};

// Copies the segments of `rest` that survive cleaning into the writer, last segment first.
void writeCleanSegments(const CVxChar* rest, int length, CVxBackwardPathWriter& writer)
{
    if (length >= 2 && rest[length - 1] == '/')
        writer.put(CVxChar('/'));
    int pendingUp = 0;
    int segmentEnd = length;
    for (int i = length - 1; i >= -1; --i) {
        if (i >= 0 && rest[i] != '/')
            continue;
        const CVxChar* segment = rest + i + 1;
        const int segmentLength = segmentEnd - (i + 1);
        segmentEnd = i;
        if (segmentLength == 0 || isDots(segment, segmentLength, 1))
            continue;
        if (isDots(segment, segmentLength, 2))
            ++pendingUp;
        else if (pendingUp > 0)
            --pendingUp;
        else
            writer.putSegment(segment, segmentLength);
    }
    static const CVxChar up[2] = { CVxChar('.'), CVxChar('.') };
    for (; pendingUp > 0; --pendingUp)
        writer.putSegment(up, 2);
}

} // namespace

CVxString CVxDir::fromNativeSeparators(const CVxString& path)
{
    if (!path.contains(CVxChar('\\')))
        return path;
    CVxString result(path);
    return result.replace(CVxChar('\\'), CVxChar('/'));
}

CVxString CVxDir::cleanPath(const CVxString& path)
{
    if (path.isEmpty())
        return path;
    const CVxString name = fromNativeSeparators(path);
    const int prefixLength = rootPrefixLength(name);

    // One more unit than the input, for the "." that a relative path may gain.
    CVxBackwardPathWriter writer(name.size() + 1);
    writeCleanSegments(name.unicode() + prefixLength, name.size() - prefixLength, writer);
    if (prefixLength > 0) {
        if (!writer.isEmpty() && writer.first() == '/')
            writer.dropFirst();
        writer.put(name.unicode(), prefixLength);
    } else if (writer.isEmpty() || writer.first() == '/') {
        writer.put(CVxChar('.'));
    }

    CVxString result = writer.text();
    const bool driveRoot = result.size() == 3 && result.at(1) == ':';
    if (result.size() > 1 && result.endsWith(CVxChar('/')) && !driveRoot)
        result.chop(1);
    return result == path ? path : result;
}

CVxString CVxDir::currentPath()
{
    const std::string folder = VxPlatformCurrentDirectory();
    return VxStringFromSystemPath(folder.data(), folder.size());
}
