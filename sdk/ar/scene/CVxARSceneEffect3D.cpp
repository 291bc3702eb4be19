#include "CVxARSceneEffect3D.h"

#include "CVxARSceneDescription.h"
#include "CVxARSceneRegistry.h"
#include "CVxMessageLogger.h"
#include "VxARSceneXml_p.h"

namespace {

// How many landmarks a target of the object type has: bound and triangle ids index them.
std::int32_t arSceneLandmarkCount(std::int32_t objectType)
{
    if (objectType == 0)
        return 106;
    if (objectType == 1)
        return 3;
    return 0;
}

} // namespace

CVxARSceneEffect3D::CVxARSceneEffect3D(CVxARSceneDescription* owner)
    : CVxARSceneEffect(EVxARSceneEffectKind::Effect3D, owner)
{
}

CVxARSceneEffect3D::~CVxARSceneEffect3D() = default;

void CVxARSceneEffect3D::read(CVxXmlStreamReader& reader)
{
    const CVxXmlStreamAttributes attributes = reader.attributes();
    readCommon(attributes);
    const CARSceneAttributes values(attributes);
    source = values.text("source").toString();
    readTargetAttributes(attributes);
    readPoseAttributes(attributes);
    readLandmarkAttributes(attributes);
    if (source.isEmpty()) {
        reader.skipCurrentElement();
        return;
    }
    VxReadXmlChildren(reader, [&] {
        if (ARSceneIs(reader.name(), "materialTable"))
            VxReadMaterialTable(reader, &materialTable);
        else
            reader.skipCurrentElement();
    });
    materials = VxLoadMaterialFiles(owner->folder(), materialTable);
}

void CVxARSceneEffect3D::readTargetAttributes(const CVxXmlStreamAttributes& attributes)
{
    const CARSceneAttributes values(attributes);
    const CVxStringRef target = values.text("targetObjectType");
    if (!target.isEmpty())
        targetObjectTypeValue = owner->registry()->objectType(target);
    const std::vector<CVxStringRef> names = ARSceneList(values.text("animation"), ':');
    for (std::size_t i = 0; i + 1 < names.size(); i += 2)
        animations.emplace_back(names[i].toString(), names[i + 1].toString());
    if (targetObjectTypeValue == -1)
        return;
    const CVxStringRef perFace = values.text("perFaceStateControl");
    perTargetStateControl = targetObjectTypeValue == 0 && !perFace.isEmpty() ? values.boolean("perFaceStateControl")
                                                                             : values.boolean("perTargetStateControl");
}

void CVxARSceneEffect3D::readPoseAttributes(const CVxXmlStreamAttributes& attributes)
{
    const CARSceneAttributes values(attributes);
    if (!values.text("targetCameraNearPlane").isEmpty())
        targetCameraNearPlane = values.number("targetCameraNearPlane");
    if (!values.text("targetCameraFarPlane").isEmpty())
        targetCameraFarPlane = values.number("targetCameraFarPlane");
    noPoseRot = values.boolean("noPoseRot");
    const CVxStringRef factor = values.text("poseRotFactor");
    if (noPoseRot) {
        poseRotFactor = CVxVector3D { 0, 0, 0 };
    } else if (!factor.isEmpty()) {
        const std::vector<CVxStringRef> parts = ARSceneList(factor, ',');
        if (parts.size() == 3)
            poseRotFactor = CVxVector3D { ARSceneFloat(parts[0]), ARSceneFloat(parts[1]), ARSceneFloat(parts[2]) };
        else
            CVxMessageLogger().warning() << "Invalid poseRotFactor value: " << factor.toString();
    }
    accurateFaceMatching = values.boolean("accurateFaceMatching");
    fakeFace = values.boolean("fakeFace");
    if (fakeFace) {
        fakeFaceTexture = values.text("fakeFaceTexture").toString();
        mouthClosedFakeFaceTexture = values.text("mouthClosedFakeFaceTexture").toString();
        fakefaceMaterial = values.text("fakefaceMaterial").toString();
    }
}

void CVxARSceneEffect3D::readLandmarkAttributes(const CVxXmlStreamAttributes& attributes)
{
    const CARSceneAttributes values(attributes);
    const std::int32_t landmarks = arSceneLandmarkCount(targetObjectTypeValue);
    const auto isLandmark = [landmarks](std::int32_t id) { return id >= 0 && id < landmarks; };
    const CVxStringRef triangle = values.text("alignmentTriangleIds");
    if (!triangle.isEmpty()) {
        const std::vector<CVxStringRef> parts = ARSceneList(triangle, ',');
        const bool valid = parts.size() >= 3 && isLandmark(ARSceneInteger(parts[0]))
            && isLandmark(ARSceneInteger(parts[1])) && isLandmark(ARSceneInteger(parts[2]));
        if (valid) {
            alignmentTriangle = { ARSceneInteger(parts[0]), ARSceneInteger(parts[1]), ARSceneInteger(parts[2]) };
            hasAlignmentTriangle = true;
        } else {
            CVxMessageLogger().warning() << "Invalid bindTriangleIds value: " << triangle.toString();
        }
    }
    const CVxStringRef bound = values.text("bindLandmarkId");
    if (!bound.isEmpty()) {
        const std::int32_t id = ARSceneInteger(bound);
        if (id == -1 || isLandmark(id))
            bindLandmarkId = id;
        else
            CVxMessageLogger().warning() << "Invalid bindLandmarkId value: " << bound.toString();
    }
}
