/*
 * Turns the frames of a CGE file into custom geometries. The reader supplies the table and then
 * each frame's raw arrays; the frame record and the arrays that came back decide the layout given
 * to Initialize. A frame that fails at some step is left out and the loop goes on, so a true
 * result does not promise that anything was added.
 */
#include "VxGeometryFile.h"

#include "CVxCgeReader.h"
#include "CVxMessageLogger.h"

namespace {

// The file's primitive type as a topology; false for a type that cannot be drawn.
bool geometryFileTopology(std::uint32_t primitiveType, std::int32_t* topology)
{
    switch (primitiveType) {
    case 1: *topology = CVx3DBasicGeometry::LineList; return true;
    case 2: *topology = CVx3DBasicGeometry::TriangleStrip; return true;
    case 4: *topology = CVx3DBasicGeometry::TriangleFan; return true;
    case 8: *topology = CVx3DBasicGeometry::TriangleList; return true;
    default: return false;
    }
}

} // namespace

// Appends to the list without clearing it, so geometries already there stay in front. Skipped
// frames leave no gap, and a position in the list therefore need not match the frame number.
bool VxLoadGeometryFile(const CVxString& path, std::vector<std::unique_ptr<CVx3DGeometryCustom>>* geometries)
{
    if (path.isEmpty())
        return false;
    CVxCgeReader reader(path);
    if (!reader.isOpen()) {
        CVxMessageLogger().error("Failed to create GEO reader for %s", path.toUtf8().constData());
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
        if (!geometryFileTopology(frame.primitiveType, &layout.topology))
            continue;
        layout.vertexCount = frame.vertexCount;
        layout.indexed = frame.indexCount != 0;
        // The reader accepts one-byte indices as valid data, so they have to be turned away here.
        if (layout.indexed && frame.indexSize == 1) {
            CVxMessageLogger().error("Qela can't support unsigned byte index type.");
            continue;
        }
        layout.indices32Bit = frame.indexSize == 4;
        layout.indexCount = frame.indexCount;
        // The flags follow the arrays actually read: the reader leaves an array empty when its
        // offset is 0, and that attribute is then not announced.
        layout.attributeFlags = CVx3DBasicGeometry::Positions
            | (textureCoordinates.isEmpty() ? 0 : CVx3DBasicGeometry::TextureCoordinates)
            | (normals.isEmpty() ? 0 : CVx3DBasicGeometry::Normals);
        // The record stores minimum and maximum in pairs per axis, the same order as the box's
        // members, so the values go over one to one.
        const SVx3DBoundingBox box = { frame.boundingBox[0], frame.boundingBox[1], frame.boundingBox[2],
            frame.boundingBox[3], frame.boundingBox[4], frame.boundingBox[5] };
        auto geometry = std::make_unique<CVx3DGeometryCustom>();
        if (!geometry->Initialize(positions, textureCoordinates, normals, indices, box, layout))
            continue;
        // Marked only after Initialize succeeds; a geometry that fails is destroyed with its
        // unique_ptr.
        geometry->SetLoadedFromFile(true);
        geometries->push_back(std::move(geometry));
    }
    return true;
}
