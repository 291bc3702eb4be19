#include "CVxFileInfo.h"

#include "CVxAbstractFileEngine.h"
#include "CVxFileMetaData_p.h"
#include "CVxFileSystem_p.h"
#include "CVxPathEntry.h"

#include <memory>

namespace {

using Flag = CVxFileMetaData::Flag;
using EngineFlag = CVxAbstractFileEngine::FileFlag;

// What the engine is asked about type and state at once: every such bit but the link flag, which
// costs more, and the refresh request.
constexpr uint32_t kEngineTypeAndState = 0xEF60000;

enum ECachedEngineAnswer : uint32_t {
    CachedTypeAndState = 0x1,
    CachedLink = 0x2,
    CachedPermissions = 0x100,
};

CVxString emptyWhenNull(const CVxString& name)
{
    return name.isNull() ? CVxString(CVxLatin1String("")) : name;
}

} // namespace

class CVxFileInfoPrivate : public CVxRefCountedObjBase {
public:
    CVxFileInfoPrivate() = default;
    explicit CVxFileInfoPrivate(const CVxString& path)
        : entry(path)
        , engine(CVxFileSystem::resolveEngine(entry, metaData))
        , isDefaultConstructed(false)
    {
    }
    CVxFileInfoPrivate(const CVxPathEntry& entry, const CVxFileMetaData& metaData)
        : entry(entry)
        , metaData(metaData)
        , isDefaultConstructed(false)
    {
    }

    // Those of flags that hold, asking the file system only when one of them is not known yet.
    uint32_t metaDataFlags(uint32_t flags) const
    {
        if (!metaData.isKnown(flags))
            CVxFileSystem::fillMetaData(entry, metaData, flags);
        return metaData.entryFlags & metaData.knownFlags & flags;
    }
    // The engine's flags of one cached group, asked once per group.
    uint32_t engineFlags(ECachedEngineAnswer group, uint32_t wanted) const
    {
        if (!(cachedFlags & group)) {
            fileFlags |= engine->fileFlags(wanted);
            cachedFlags |= group;
        }
        return fileFlags;
    }
    // The link flag costs the engine more, so it is asked only when needed: together with type and
    // state when those are not known yet, alone otherwise.
    uint32_t engineLinkFlags() const
    {
        if (cachedFlags & CachedTypeAndState)
            return engineFlags(CachedLink, EngineFlag::IsLink);
        cachedFlags |= CachedTypeAndState;
        return engineFlags(CachedLink, kEngineTypeAndState | EngineFlag::IsLink);
    }
    // One type, state or permission flag; the metadata and the engine share their flag values.
    bool hasFlag(uint32_t flag) const
    {
        if (isDefaultConstructed)
            return false;
        if (!engine)
            return metaDataFlags(flag) != 0;
        if (flag & EngineFlag::PermissionMask)
            return engineFlags(CachedPermissions, EngineFlag::PermissionMask) & flag;
        return engineFlags(CachedTypeAndState, kEngineTypeAndState) & flag;
    }

    void workOutAbsoluteNames() const
    {
        if (!absoluteFilePath.isNull())
            return;
        if (engine) {
            absoluteFilePath = emptyWhenNull(engine->fileName(CVxAbstractFileEngine::AbsoluteFileName));
            absolutePath = emptyWhenNull(engine->fileName(CVxAbstractFileEngine::AbsoluteFolderName));
            return;
        }
        const CVxPathEntry absolute = CVxFileSystem::absoluteEntry(entry);
        absoluteFilePath = emptyWhenNull(absolute.filePath());
        absolutePath = emptyWhenNull(absolute.path());
    }

    CVxPathEntry entry;
    mutable CVxFileMetaData metaData;
    std::unique_ptr<CVxAbstractFileEngine> engine;
    mutable CVxString absoluteFilePath;
    mutable CVxString absolutePath;
    mutable CVxString linkTarget;
    mutable uint32_t cachedFlags = 0;
    bool isDefaultConstructed = true;
    mutable uint32_t fileFlags = 0;
};

CVxFileInfo::CVxFileInfo()
    : m_record(new CVxFileInfoPrivate())
{
}

CVxFileInfo::CVxFileInfo(const CVxString& path)
    : m_record(new CVxFileInfoPrivate(path))
{
}

CVxFileInfo::CVxFileInfo(const CVxPathEntry& entry, const CVxFileMetaData& metaData)
    : m_record(new CVxFileInfoPrivate(entry, metaData))
{
}

CVxFileInfo::CVxFileInfo(const CVxFileInfo& other) = default;
CVxFileInfo& CVxFileInfo::operator=(const CVxFileInfo& other) = default;
CVxFileInfo::~CVxFileInfo() = default;

void CVxFileInfo::swap(CVxFileInfo& other) noexcept
{
    m_record.swap(other.m_record);
}

void CVxFileInfo::setFile(const CVxString& path)
{
    m_record.reset(new CVxFileInfoPrivate(path));
}

CVxString CVxFileInfo::filePath() const
{
    return d().entry.filePath();
}

CVxString CVxFileInfo::fileName() const
{
    return d().entry.fileName();
}

CVxString CVxFileInfo::path() const
{
    // The empty entry's folder would be ".", but a default handle has no names at all.
    return d().isDefaultConstructed ? CVxString() : d().entry.path();
}

CVxString CVxFileInfo::baseName() const
{
    return d().entry.baseName();
}

CVxString CVxFileInfo::completeBaseName() const
{
    return d().entry.completeBaseName();
}

CVxString CVxFileInfo::suffix() const
{
    return d().entry.suffix();
}

CVxString CVxFileInfo::completeSuffix() const
{
    return d().entry.completeSuffix();
}

CVxString CVxFileInfo::absoluteFilePath() const
{
    if (d().isDefaultConstructed)
        return CVxString();
    d().workOutAbsoluteNames();
    return d().absoluteFilePath;
}

CVxString CVxFileInfo::absolutePath() const
{
    if (d().isDefaultConstructed)
        return CVxString();
    d().workOutAbsoluteNames();
    return d().absolutePath;
}

CVxString CVxFileInfo::symLinkTarget() const
{
    const CVxFileInfoPrivate& record = d();
    if (record.isDefaultConstructed)
        return CVxString();
    if (!record.linkTarget.isNull())
        return record.linkTarget;
    if (!record.engine)
        record.linkTarget = emptyWhenNull(CVxFileSystem::linkTarget(record.entry, record.metaData).filePath());
    else if (isSymLink())
        record.linkTarget = emptyWhenNull(record.engine->fileName(CVxAbstractFileEngine::LinkTargetName));
    else
        record.linkTarget = emptyWhenNull(CVxString());
    return record.linkTarget;
}

bool CVxFileInfo::exists() const
{
    return d().hasFlag(Flag::Exists);
}

bool CVxFileInfo::isDir() const
{
    return d().hasFlag(Flag::IsDirectory);
}

bool CVxFileInfo::isFile() const
{
    return d().hasFlag(Flag::IsFile);
}

bool CVxFileInfo::isHidden() const
{
    return d().hasFlag(Flag::IsHidden);
}

bool CVxFileInfo::isSymLink() const
{
    const CVxFileInfoPrivate& record = d();
    if (record.isDefaultConstructed)
        return false;
    if (record.engine)
        return record.engineLinkFlags() & EngineFlag::IsLink;
    return record.metaDataFlags(Flag::IsLink | Flag::IsShortcut) != 0;
}

bool CVxFileInfo::isReadable() const
{
    return d().hasFlag(Flag::UserRead);
}

bool CVxFileInfo::isWritable() const
{
    return d().hasFlag(Flag::UserWrite);
}

bool CVxFileInfo::isExecutable() const
{
    return d().hasFlag(Flag::UserExec);
}

uint32_t CVxFileInfo::permissions() const
{
    const CVxFileInfoPrivate& record = d();
    if (record.isDefaultConstructed)
        return 0;
    if (record.engine)
        return record.engineFlags(CachedPermissions, EngineFlag::PermissionMask) & Flag::Permissions;
    return record.metaDataFlags(Flag::Permissions);
}

bool CVxFileInfo::isRelative() const
{
    const CVxFileInfoPrivate& record = d();
    if (record.isDefaultConstructed)
        return true;
    return record.engine ? record.engine->isRelativePath() : record.entry.isRelative();
}

bool CVxFileInfo::exists(const CVxString& path)
{
    if (path.isEmpty())
        return false;
    const CVxFileInfoPrivate record(path);
    return record.hasFlag(Flag::Exists);
}
