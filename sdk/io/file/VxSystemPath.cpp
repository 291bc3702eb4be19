#include "VxSystemPath_p.h"

#include "VxFileNameEncoding.h"

#include <cstring>
#include <memory>

bool VxSystemPathBytes(const CVxString& path, CVxByteArray& bytes)
{
    if (path.contains(CVxChar(CVxChar::Null)))
        return false;
    const std::size_t units = std::size_t(path.size());
    // Most paths are encoded on the stack, so that their bytes cost one allocation.
    char local[3 * 1024];
    std::unique_ptr<char[]> heap;
    char* out = local;
    if (units * kVxFileNameBytesPerUnit > sizeof local) {
        heap.reset(new char[units * kVxFileNameBytesPerUnit]);
        out = heap.get();
    }
    const std::size_t count
        = VxPlatformFileNameFromUtf16(reinterpret_cast<const unsigned short*>(path.constData()), units, out);
    bytes = CVxByteArray(out, int(count));
    return true;
}

CVxString VxStringFromSystemPath(const char* bytes, std::size_t size)
{
    CVxString decoded(int(size), Vx::NoInit);
    decoded.resize(int(VxPlatformFileNameToUtf16(bytes, size, reinterpret_cast<unsigned short*>(decoded.data()))));
    return decoded;
}

CVxSystemPath::CVxSystemPath(const CVxString& path)
{
    const std::size_t units = std::size_t(path.size());
    if (units * kVxFileNameBytesPerUnit >= sizeof m_local) {
        if (VxSystemPathBytes(path, m_heap))
            m_bytes = m_heap.constData();
        return;
    }
    const std::size_t count
        = VxPlatformFileNameFromUtf16(reinterpret_cast<const unsigned short*>(path.constData()), units, m_local);
    m_local[count] = '\0';
    // Only a zero unit encodes to a zero byte.
    if (!std::memchr(m_local, 0, count))
        m_bytes = m_local;
}
