#include "CVxAbstractFileEngine.h"

#include "CVxAbstractFileEngine_p.h"

#include <utility>

CVxAbstractFileEngine::CVxAbstractFileEngine(std::unique_ptr<CVxAbstractFileEnginePrivate> state)
    : m_state(std::move(state))
{
    m_state->q = this;
}

CVxAbstractFileEngine::~CVxAbstractFileEngine() = default;

bool CVxAbstractFileEngine::open(CVxIODevice::OpenMode)
{
    return false;
}
bool CVxAbstractFileEngine::close()
{
    return false;
}
bool CVxAbstractFileEngine::flush()
{
    return false;
}
bool CVxAbstractFileEngine::syncToDisk()
{
    return false;
}
std::int64_t CVxAbstractFileEngine::size()
{
    return 0;
}
std::int64_t CVxAbstractFileEngine::pos() const
{
    return 0;
}
bool CVxAbstractFileEngine::seek(std::int64_t)
{
    return false;
}
bool CVxAbstractFileEngine::isSequential() const
{
    return false;
}
bool CVxAbstractFileEngine::remove()
{
    return false;
}
bool CVxAbstractFileEngine::rename(const CVxString&)
{
    return false;
}
bool CVxAbstractFileEngine::renameOverwrite(const CVxString&)
{
    return false;
}
bool CVxAbstractFileEngine::setSize(std::int64_t)
{
    return false;
}
bool CVxAbstractFileEngine::caseSensitive() const
{
    return false;
}
bool CVxAbstractFileEngine::isRelativePath() const
{
    return false;
}
CVxAbstractFileEngine::FileFlags CVxAbstractFileEngine::fileFlags(FileFlags) const
{
    return 0;
}
bool CVxAbstractFileEngine::setPermissions(std::uint32_t)
{
    return false;
}
CVxByteArray CVxAbstractFileEngine::id() const
{
    return CVxByteArray();
}
CVxString CVxAbstractFileEngine::fileName(NameKind) const
{
    return CVxString();
}
void CVxAbstractFileEngine::setFileName(const CVxString&) { }
std::int64_t CVxAbstractFileEngine::read(char*, std::int64_t)
{
    return -1;
}
std::int64_t CVxAbstractFileEngine::write(const char*, std::int64_t)
{
    return -1;
}
bool CVxAbstractFileEngine::extension(Extension, const ExtensionOption*, ExtensionReturn*)
{
    return false;
}
bool CVxAbstractFileEngine::supportsExtension(Extension) const
{
    return false;
}

std::int64_t CVxAbstractFileEngine::readLine(char* data, std::int64_t maxSize)
{
    std::int64_t stored = 0;
    while (stored < maxSize) {
        if (read(data + stored, 1) <= 0)
            return stored > 0 ? stored : -1;
        if (data[stored++] == '\n')
            break;
    }
    return stored;
}

CVxFileDevice::FileError CVxAbstractFileEngine::error() const
{
    return m_state->error;
}

CVxString CVxAbstractFileEngine::errorString() const
{
    return m_state->errorString;
}

void CVxAbstractFileEngine::setError(CVxFileDevice::FileError error, const CVxString& text)
{
    m_state->setError(error, text);
}
