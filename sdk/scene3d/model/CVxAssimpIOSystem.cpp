#include "CVxAssimpIOSystem.h"

#include "CVxAssimpIOStream.h"
#include "CVxFile.h"
#include "CVxMessageLogger.h"

#include <memory>

CVxAssimpIOSystem::CVxAssimpIOSystem()
    : m_openModes {
        { "r", CVxIODevice::ReadOnly },
        { "rb", CVxIODevice::ReadOnly },
        { "r+", CVxIODevice::ReadWrite },
        { "rt", CVxIODevice::ReadOnly | CVxIODevice::Text },
        { "w", CVxIODevice::WriteOnly | CVxIODevice::Truncate },
        { "wb", CVxIODevice::WriteOnly },
        { "w+", CVxIODevice::ReadWrite | CVxIODevice::Truncate },
        { "wt", CVxIODevice::WriteOnly | CVxIODevice::Text },
        { "a", CVxIODevice::WriteOnly | CVxIODevice::Append },
        { "a+", CVxIODevice::ReadWrite | CVxIODevice::Append },
    }
{
}

CVxAssimpIOSystem::~CVxAssimpIOSystem() = default;

bool CVxAssimpIOSystem::Exists(const char* path) const
{
    return CVxFile::exists(CVxString::fromUtf8(path));
}

char CVxAssimpIOSystem::getOsSeparator() const
{
    return '/';
}

Assimp::IOStream* CVxAssimpIOSystem::Open(const char* path, const char* mode)
{
    const auto found = m_openModes.find(mode ? mode : "");
    if (found == m_openModes.end())
        return nullptr;
    auto file = std::make_unique<CVxFile>(CVxString::fromUtf8(path));
    if (!file->open(CVxIODevice::OpenMode(found->second))) {
        CVxMessageLogger().error(
            "Failed to open 3D scene file %s due to %s", path, file->errorString().toUtf8().constData());
        return nullptr;
    }
    return new CVxAssimpIOStream(std::move(file));
}

void CVxAssimpIOSystem::Close(Assimp::IOStream* stream)
{
    delete stream;
}
