/*
 * Reads the settings that accompany a model: two JSON files named after the model's path, and two
 * text values given by the caller. The companion document is only stored in m_companion, and
 * readImportOptions takes its values from there, so the file must be loaded before the options are
 * asked for. Bone physics is turned into records at once and needs the scene's nodes to be in
 * place, because each entry is tied to them by name. Both paths share the same readers, which
 * treat a value of the wrong JSON type as absent.
 */
#include "CVx3DModelScene.h"

#include "CVxFile.h"
#include "CVxJsonArray.h"
#include "CVxJsonObject.h"
#include "CVxJsonValue.h"
#include "CVxMessageLogger.h"
#include "Vx3DModelSideTexts.h"

#include <cmath>

namespace {

// A missing file is silent; one that cannot be opened or parsed is reported with the file's kind.
CVxJsonDocument sideFilesRead(const CVxString& fileName, const char* kind)
{
    if (!CVxFile::exists(fileName))
        return {};
    CVxFile file(fileName);
    // Kept in a local so that the pointer from constData stays valid for either warning.
    const CVxByteArray name = fileName.toUtf8();
    if (!file.open(CVxIODevice::ReadOnly)) {
        CVxMessageLogger().warning("Failed to open 3D model %s file: %s", kind, name.constData());
        return {};
    }
    const CVxByteArray bytes = file.readAll();
    file.close();
    CVxJsonDocument document = CVxJsonDocument::fromJson(bytes);
    if (document.isNull())
        CVxMessageLogger().warning("3D model %s file: %s is invalid!", kind, name.constData());
    return document;
}

// No conversion is tried: the string "0.5" yields the default just as a missing key does.
float sideFilesNumber(const CVxJsonObject& object, const char* key, float defaultValue)
{
    const CVxJsonValue value = object.value(CVxLatin1String(key));
    return value.type() == CVxJsonValue::Double ? float(value.toDouble()) : defaultValue;
}

CVxString sideFilesString(const CVxJsonObject& object, const char* key)
{
    const CVxJsonValue value = object.value(CVxLatin1String(key));
    return value.type() == CVxJsonValue::String ? value.toString() : CVxString();
}

// Unchanged at unit length, zero at zero length.
CVxVector3D sideFilesDirection(const CVxVector3D& v)
{
    // Summed in double, since the square of a large float such as 1e20 would overflow a float.
    const double length = std::sqrt(double(v.x) * v.x + double(v.y) * v.y + double(v.z) * v.z);
    if (std::fabs(length - 1) <= 1e-12)
        return v;
    if (length <= 1e-12)
        return {};
    // Gravity (0, -9.8, 0), for example, becomes (0, -1, 0).
    return { float(v.x / length), float(v.y / length), float(v.z / length) };
}

} // namespace

void CVx3DModelScene::loadCompanionFile(const CVxString& path)
{
    // Replaces the previous document even when the read fails; the null document then makes
    // readImportOptions return plain defaults.
    m_companion = sideFilesRead(path + ".json", "companion");
}

void CVx3DModelScene::parseReflectivity(const CVxString& text)
{
    m_reflectivity = Vx3DParseReflectivityText(text);
}

void CVx3DModelScene::parseWrapModes(const CVxString& text)
{
    m_wrapModes = Vx3DParseWrapModeText(text);
}

void CVx3DModelScene::loadBonePhysicsFile(const CVxString& path)
{
    const CVxJsonDocument document = sideFilesRead(path + ".physics.json", "bone physics");
    if (document.isNull())
        return;
    const CVxJsonArray elements = document.object().value(CVxLatin1String("bonePhysicsArray")).toArray();
    for (int i = 0; i < elements.size(); ++i) {
        const CVxJsonObject element = elements.at(i).toObject();
        const CVxString referenceName = sideFilesString(element, "refObjectName");
        const CVxString rootName = sideFilesString(element, "rootName");
        // An entry without both names is dropped quietly, whereas a name that matches no node is
        // reported below. Either way the remaining entries are still read.
        if (referenceName.isEmpty() || rootName.isEmpty())
            continue;
        SVx3DModelNode* reference = findNode(referenceName);
        SVx3DModelNode* root = findNode(rootName);
        if (!reference) {
            CVxMessageLogger().warning(
                "Can't find physics reference object node: %s", referenceName.toUtf8().constData());
            continue;
        }
        if (!root) {
            CVxMessageLogger().warning("Can't find bone physics root node: %s", rootName.toUtf8().constData());
            continue;
        }
        auto record = std::make_unique<SVx3DModelBonePhysics>();
        // The record only points at the nodes, so it must not be used after they are gone.
        record->reference = reference;
        record->root = root;
        // These four defaults repeat the initialisers in SVx3DModelBonePhysics; change them
        // together.
        record->damping = sideFilesNumber(element, "damping", 0.25f);
        record->elasticity = sideFilesNumber(element, "elasticity", 0.03f);
        record->stiffness = sideFilesNumber(element, "stiffness", 0.1f);
        record->inert = sideFilesNumber(element, "inert", 0.7f);
        record->dampingCurve = Vx3DParseCurveText(sideFilesString(element, "dampingCurve"));
        record->elasticityCurve = Vx3DParseCurveText(sideFilesString(element, "elasticityCurve"));
        record->stiffnessCurve = Vx3DParseCurveText(sideFilesString(element, "stiffnessCurve"));
        record->inertCurve = Vx3DParseCurveText(sideFilesString(element, "inertCurve"));
        record->gravity = Vx3DParseVectorText(sideFilesString(element, "gravity"));
        record->gravityDirection = sideFilesDirection(record->gravity);
        record->force = Vx3DParseVectorText(sideFilesString(element, "force"));
        // Appends without clearing, so a second load adds to the records already there.
        m_bonePhysics.push_back(std::move(record));
    }
}

CVx3DModelScene::SImportOptions CVx3DModelScene::readImportOptions() const
{
    SImportOptions options;
    if (m_companion.isNull())
        return options;
    const CVxJsonObject root = m_companion.object();
    const CVxJsonValue generated = root.value(CVxLatin1String("useGeneratedNormals"));
    // Only a JSON true counts; the number 1 leaves the option off.
    options.useGeneratedNormals = generated.type() == CVxJsonValue::Bool && generated.toBool();
    // Clamped to 0..180 degrees: 200 becomes 180 and -5 becomes 0. A companion without the key
    // gives 180, while having no companion keeps the default of SImportOptions.
    options.maxSmoothAngle = std::fmin(180.0f, std::fmax(0.0f, sideFilesNumber(root, "maxSmoothAngle", 180)));
    return options;
}
