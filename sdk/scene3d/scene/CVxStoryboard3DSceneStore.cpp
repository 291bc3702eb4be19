/*
 * Supplies what scene descriptions have in common: the name tables for blending modes and geometry
 * types, and the registry through which descriptions read from files are shared by path. The
 * tables are filled in the constructor and only looked up here afterwards. AcquireDescriptionFile
 * first asks the registry, then reads the file with ReadDescription and offers the result to the
 * registry. Several users may do this at once, so the outcome of that offer decides whose
 * description is returned.
 */
#include "CVxStoryboard3DSceneStore.h"

#include "CVxFile.h"
#include "CVxMessageLogger.h"
#include "CVxXmlStreamReader.h"

namespace {

struct SStoryboard3DNamedValue {
    const char* name;
    std::int32_t value;
};

const SStoryboard3DNamedValue kStoryboard3DBlendingModes[] = {
    { "normal", 0 },
    { "multiply", 1 },
    { "subtract", 2 },
    { "screen", 3 },
    { "add", 4 },
    { "exclusion", 5 },
};

const SStoryboard3DNamedValue kStoryboard3DGeometryTypes[] = {
    { "plane", 0 },
    { "bilinearSurface", 1 },
    { "bicubicSurface", 2 },
    { "cube", 3 },
    { "sphere", 4 },
    { "geometryLoader", 5 },
};

// The row count is deduced from the array, so a table can grow without a change here. Should a
// name occur twice, emplace keeps the first row.
template <std::size_t N>
void storyboard3DFill(std::unordered_map<CVxString, std::int32_t>* map, const SStoryboard3DNamedValue (&rows)[N])
{
    for (const SStoryboard3DNamedValue& row : rows)
        map->emplace(CVxString(CVxLatin1String(row.name)), row.value);
}

} // namespace

CVxStoryboard3DSceneStore::CVxStoryboard3DSceneStore()
    : m_paramRegistry(true)
{
    storyboard3DFill(&m_blendingModes, kStoryboard3DBlendingModes);
    storyboard3DFill(&m_geometryTypes, kStoryboard3DGeometryTypes);
}

std::int32_t CVxStoryboard3DSceneStore::GetBlendingMode(const CVxString& name) const
{
    auto found = m_blendingModes.find(name);
    if (found != m_blendingModes.end())
        return found->second;
    CVxMessageLogger().error() << "Invalid blending mode " << name;
    // Falls back to the value of "normal", so the caller always gets a mode from the table.
    return 0;
}

std::int32_t CVxStoryboard3DSceneStore::GetGeometryType(const CVxString& name) const
{
    auto found = m_geometryTypes.find(name);
    if (found != m_geometryTypes.end())
        return found->second;
    CVxMessageLogger().error() << "Invalid geometry type " << name;
    // Unlike the blending mode there is no fallback: -1 is not in the table, so callers can tell
    // an unknown name.
    return -1;
}

std::unique_ptr<CVxStoryboard3DSceneDescription> CVxStoryboard3DSceneStore::ReadDescription(
    CVxXmlStreamReader& reader, double duration)
{
    while (!reader.atEnd()) {
        // Skips the prologue, text and end elements that may come before the description.
        if (reader.readNext() != CVxXmlStreamReader::StartElement)
            continue;
        if (reader.name() == CVxLatin1String("storyboard3d"))
            return CVxStoryboard3DSceneDescription::Create(this, reader, duration);
        // The whole subtree is skipped, so a "storyboard3d" nested in another element met here is
        // not found.
        reader.skipCurrentElement();
    }
    return nullptr;
}

CVxStoryboard3DSceneDescription* CVxStoryboard3DSceneStore::AcquireDescriptionFile(
    const CVxString& path, double duration, bool* unreadable)
{
    // Set at once, so it is true only for a file that is missing or can't be opened. A document
    // without a description also returns null but leaves it false.
    if (unreadable)
        *unreadable = false;
    // The path alone is the key; on a hit the file is not read and the duration not used.
    if (CVxStoryboard3DSceneDescription* shared = m_descriptions.acquire(path))
        return shared;
    if (!CVxFile::exists(path)) {
        CVxMessageLogger().error() << "Description file " << path << " doesn't exists!";
        if (unreadable)
            *unreadable = true;
        return nullptr;
    }
    CVxFile file(path);
    if (!file.open(CVxIODevice::ReadOnly)) {
        CVxMessageLogger().error() << "Failed to open file " << path << " due to " << file.errorString();
        if (unreadable)
            *unreadable = true;
        return nullptr;
    }
    CVxXmlStreamReader reader(&file);
    std::unique_ptr<CVxStoryboard3DSceneDescription> read = ReadDescription(reader, duration);
    // Kept as a plain pointer, because a successful add takes the description out of read.
    CVxStoryboard3DSceneDescription* description = read.get();
    if (!description) {
        // The registry reports the document without a description.
        m_descriptions.add(path, read);
        return nullptr;
    }
    // Another user may add the path meanwhile: share theirs, so both draw the same scene, unless
    // its last user put it back in between, when ours goes in after all.
    for (;;) {
        // A refused add must leave read filled, as the next round may offer it again. When another
        // user's description is returned instead, ours is destroyed with read.
        if (m_descriptions.add(path, read))
            return description;
        if (CVxStoryboard3DSceneDescription* shared = m_descriptions.acquire(path))
            return shared;
    }
}
