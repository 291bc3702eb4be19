#include "CgeTestFiles.h"

#include "CVxCgeReader.h"
#include "CVxMessageLogger.h"

#include <cstring>

namespace {

template <typename T> void cgeAppend(std::string* file, T value)
{
    file->append(reinterpret_cast<const char*>(&value), sizeof value);
}

// Appends the floats, giving their offset, or 0 for none.
std::uint64_t cgeAppendBlock(std::string* file, const void* data, std::size_t bytes)
{
    if (!bytes)
        return 0;
    const std::uint64_t offset = file->size();
    file->append(static_cast<const char*>(data), bytes);
    return offset;
}

} // namespace

void CgePatch32(std::string* file, std::size_t offset, std::uint32_t value)
{
    std::memcpy(&(*file)[offset], &value, sizeof value);
}

void CgePatch64(std::string* file, std::size_t offset, std::uint64_t value)
{
    std::memcpy(&(*file)[offset], &value, sizeof value);
}

std::string CgeTestFile(const std::vector<SCgeTestFrame>& frames)
{
    std::string file(".CGE");
    cgeAppend<std::uint32_t>(&file, 1);
    cgeAppend<std::uint32_t>(&file, 24);
    cgeAppend<std::uint32_t>(&file, std::uint32_t(frames.size()));
    cgeAppend<std::uint64_t>(&file, 24);
    file.append(140 * frames.size(), '\0');
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const SCgeTestFrame& frame = frames[i];
        std::string indices;
        for (std::uint32_t index : frame.indices)
            indices.append(reinterpret_cast<const char*>(&index), frame.indexSize);
        const std::size_t record = CgeRecordOffset(i);
        CgePatch32(&file, record, frame.primitiveType);
        CgePatch32(&file, record + 4, std::uint32_t(frame.positions.size() / 3));
        CgePatch32(&file, record + 8, std::uint32_t(frame.indices.size()));
        CgePatch32(&file, record + 12, frame.indexSize);
        CgePatch64(&file, record + 16, cgeAppendBlock(&file, frame.positions.data(), frame.positions.size() * 4));
        CgePatch64(&file, record + 24,
            cgeAppendBlock(&file, frame.textureCoordinates.data(), frame.textureCoordinates.size() * 4));
        CgePatch64(&file, record + 32, cgeAppendBlock(&file, frame.normals.data(), frame.normals.size() * 4));
        CgePatch64(&file, record + 44, cgeAppendBlock(&file, indices.data(), indices.size()));
        std::memcpy(&file[record + 52], frame.boundingBox, sizeof frame.boundingBox);
    }
    return file;
}

bool CgeLoadGeometries(const CVxString& path, std::vector<std::unique_ptr<CVx3DGeometryCustom>>* geometries)
{
    if (path.isEmpty())
        return true;
    CVxCgeReader reader(path);
    if (!reader.isOpen()) {
        CVxMessageLogger().error("Failed to load geometry file %s", path.toUtf8().constData());
        return false;
    }
    std::vector<SVxCgeFrameInfo> table;
    reader.frameIndexTable(&table);
    if (table.size() != reader.frameCount())
        return false;
    for (std::uint32_t i = 0; i < table.size(); ++i) {
        const SVxCgeFrameInfo& frame = table[i];
        CVxByteArray positions, textureCoordinates, normals, indices;
        if (!reader.readFrame(i, &positions, &textureCoordinates, &normals, &indices)) {
            CVxMessageLogger().error("Skipped frame %u of %s: its arrays cannot be read", i, path.toUtf8().constData());
            continue;
        }
        CVx3DGeometryCustom::SLayout layout;
        switch (frame.primitiveType) {
        case 1: layout.topology = CVx3DBasicGeometry::LineList; break;
        case 2: layout.topology = CVx3DBasicGeometry::TriangleStrip; break;
        case 4: layout.topology = CVx3DBasicGeometry::TriangleFan; break;
        case 8: layout.topology = CVx3DBasicGeometry::TriangleList; break;
        default: continue;
        }
        if (frame.indexSize == 1) {
            CVxMessageLogger().error("Skipped frame %u of %s: 8-bit indices", i, path.toUtf8().constData());
            continue;
        }
        layout.vertexCount = frame.vertexCount;
        layout.indexed = frame.indexCount != 0;
        layout.indices32Bit = frame.indexSize == 4;
        layout.indexCount = frame.indexCount;
        layout.attributeFlags = CVx3DBasicGeometry::Positions
            | (textureCoordinates.isEmpty() ? 0 : CVx3DBasicGeometry::TextureCoordinates)
            | (normals.isEmpty() ? 0 : CVx3DBasicGeometry::Normals);
        const SVx3DBoundingBox box = { frame.boundingBox[0], frame.boundingBox[1], frame.boundingBox[2],
            frame.boundingBox[3], frame.boundingBox[4], frame.boundingBox[5] };
        auto geometry = std::make_unique<CVx3DGeometryCustom>();
        if (!geometry->Initialize(positions, textureCoordinates, normals, indices, box, layout))
            continue;
        geometry->SetLoadedFromFile(true);
        geometries->push_back(std::move(geometry));
    }
    return true;
}
