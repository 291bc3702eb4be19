/*
 * Fills m_materials with one record per material of the loaded scene, combining what Assimp read
 * from the model with an optional companion JSON. buildMaterials sorts the companion's entries by
 * material index and hands each material to readMaterial, which reads the texture slots first,
 * then colours and scalars. Colours, shininess and opacity fall back key by key from companion to
 * model file to the record's default, whereas textures come from one source only. materialOverride
 * answers from storyboard settings instead and borrows just the wrap modes from m_materials, so
 * buildMaterials has to run before it.
 */
#include "CVx3DModelScene.h"

#include "CVxFileInfo.h"
#include "CVxJsonArray.h"
#include "CVxJsonObject.h"
#include "CVxJsonValue.h"
#include "CVxMessageLogger.h"
#include "CVxStoryboard3DMaterialInfo.h"
#include "CVxStringList.h"
#include "Vx3DModelSideTexts.h"
#include "VxParseInputReference.h"
#include "VxResolveStoryboardResource.h"

#include <assimp/material.h>
#include <assimp/scene.h>

#include <algorithm>
#include <cmath>
#include <map>

namespace {

struct SMaterialsSlotKeys {
    const char* companionKey;
    aiTextureType importerType;
};

// Indexed directly by slot number, so the rows must keep the order of the slot constants in
// SVx3DModelMaterial. The two IBL rows have no importer type, which means only a companion can
// fill them.
const SMaterialsSlotKeys materialsSlotKeys[SVx3DModelMaterial::SlotCount] = {
    { "diffuseTexture", aiTextureType_DIFFUSE },
    { "reflectionTexture", aiTextureType_REFLECTION },
    { "normalTexture", aiTextureType_NORMALS },
    { "specularTexture", aiTextureType_SPECULAR },
    { "emissiveTexture", aiTextureType_EMISSIVE },
    { "roughnessTexture", aiTextureType_DIFFUSE_ROUGHNESS },
    { "metalnessTexture", aiTextureType_METALNESS },
    { "ambientOcclusionTexture", aiTextureType_AMBIENT_OCCLUSION },
    { "iblIrradianceTexture", aiTextureType_NONE },
    { "iblPrefilterTexture", aiTextureType_NONE },
};

// A missing value reads as 0, so callers test for the key first wherever the record's default
// should survive.
float materialsNumber(const CVxJsonObject& object, const char* key)
{
    return float(object.value(CVxLatin1String(key)).toDouble(0));
}

// Null is allowed and stands for a material without a companion entry.
bool materialsHas(const CVxJsonObject* object, const char* key)
{
    return object && object->contains(CVxLatin1String(key));
}

// Takes the first texture of the type and ignores further layers. An empty result means the
// material has none.
CVxString materialsTexturePath(const aiMaterial& material, aiTextureType type)
{
    aiString path;
    if (material.GetTextureCount(type) == 0 || material.GetTexture(type, 0, &path) != aiReturn_SUCCESS)
        return CVxString();
    return CVxString::fromUtf8(path.C_Str(), int(path.length));
}

// The file's colour as opaque RGB, or the fallback when the file has none.
CVxVector4D materialsColour(const aiMaterial& material, const char* key, const CVxVector4D& fallback)
{
    aiColor3D colour;
    // The keys are Assimp's raw property names; type 0 and index 0 are what it uses for properties
    // that belong to no texture.
    if (material.Get(key, 0, 0, colour) != aiReturn_SUCCESS)
        return fallback;
    return { colour.r, colour.g, colour.b, 1 };
}

// False means the property could not be read, and the caller then keeps the record's default.
bool materialsFloat(const aiMaterial& material, const char* key, float* value)
{
    return material.Get(key, 0, 0, *value) == aiReturn_SUCCESS;
}

// The slot type's map mode, else the diffuse type's, else clamp.
std::int32_t materialsWrap(const aiMaterial& material, const char* key, aiTextureType type)
{
    int mode = 0;
    if (type != aiTextureType_NONE && material.Get(key, type, 0, mode) == aiReturn_SUCCESS)
        return mode;
    if (material.Get(key, aiTextureType_DIFFUSE, 0, mode) == aiReturn_SUCCESS)
        return mode;
    // Like the two results above, this is an aiTextureMapMode number: 0 wraps, 1 clamps, 2
    // mirrors.
    return 1;
}

// Only whether the text parses matters here; the parsed index is dropped.
bool materialsInputReference(const CVxString& path)
{
    int index = 0;
    return VxParseInputReference(path.toUtf8().constData(), &index);
}

} // namespace

void CVx3DModelScene::buildMaterials()
{
    m_materials.clear();
    std::map<int, CVxJsonObject> overrides;
    if (!m_companion.isNull()) {
        const CVxJsonArray entries = m_companion.object().value(CVxLatin1String("materials")).toArray();
        for (int i = 0; i < entries.size(); ++i) {
            const CVxJsonObject entry = entries.at(i).toObject();
            // An entry without an index counts for material 0. emplace keeps the first entry for
            // an index, so of two entries for index 2 the later one is ignored. Anything that is
            // not an object comes out empty and is skipped.
            if (!entry.isEmpty())
                overrides.emplace(entry.value(CVxLatin1String("index")).toInt(0), entry);
        }
    }
    for (unsigned m = 0; m_scene->mMaterials && m < m_scene->mNumMaterials; ++m) {
        SVx3DModelMaterial record;
        const aiMaterial* material = m_scene->mMaterials[m];
        const auto found = overrides.find(int(m));
        const CVxJsonObject* companion = found == overrides.end() ? nullptr : &found->second;
        if (material)
            readMaterial(*material, companion, &record);
        // Only the paths are blanked; colours, scalars and the other slot values stay as read.
        if (m_importFlags & BuiltInFaceModel) {
            for (SVx3DModelTextureSlot& slot : record.textureSlots)
                slot.path = CVxString();
        }
        // A null material still gets a record, filled with defaults, so that position i here stays
        // scene material i. materialOverride looks records up by that number.
        m_materials.push_back(std::move(record));
    }
}

void CVx3DModelScene::readMaterial(
    const aiMaterial& material, const CVxJsonObject* companion, SVx3DModelMaterial* record) const
{
    for (int slot = 0; slot < SVx3DModelMaterial::SlotCount; ++slot)
        readTextureSlot(material, companion, slot, &record->textureSlots[std::size_t(slot)]);
    const struct {
        const char* companionKey;
        const char* importerKey;
        CVxVector4D* colour;
    } colours[] = {
        { "diffuseColor", "$clr.diffuse", &record->diffuseColor },
        { "specularColor", "$clr.specular", &record->specularColor },
        { "ambientColor", "$clr.ambient", &record->ambientColor },
        { "emissiveColor", "$clr.emissive", &record->emissiveColor },
    };
    // Decided per colour: a companion that sets only diffuseColor still leaves the specular colour
    // to the model file. The last argument passes in the record's current value, so a colour found
    // in neither place keeps its default.
    for (const auto& colour : colours) {
        *colour.colour = materialsHas(companion, colour.companionKey)
            ? Vx3DParseColourText(companion->value(CVxLatin1String(colour.companionKey)).toString())
            : materialsColour(material, colour.importerKey, *colour.colour);
    }
    float shininess = 0;
    // The lower limit applies to the model file's value only: 0 from the file becomes 0.01, while
    // 0 from the companion stays 0.
    if (materialsHas(companion, "shininess"))
        record->shininess = materialsNumber(*companion, "shininess");
    else if (materialsFloat(material, "$mat.shininess", &shininess))
        record->shininess = std::max(shininess, 0.01f);
    if (companion)
        readCompanionScalars(*companion, record);
    float opacity = 0;
    if (materialsHas(companion, "opacity"))
        record->opacity = materialsNumber(*companion, "opacity");
    else if (materialsFloat(material, "$mat.opacity", &opacity))
        record->opacity = opacity;
}

// Handles the values that readMaterial takes from the companion alone. An absent key leaves the
// record's default untouched.
void CVx3DModelScene::readCompanionScalars(const CVxJsonObject& companion, SVx3DModelMaterial* record)
{
    const struct {
        const char* key;
        float* value;
    } unitScalars[] = {
        { "roughness", &record->roughness },
        { "metalness", &record->metalness },
        { "ambientOcclusion", &record->ambientOcclusion },
    };
    // Out-of-range numbers are pulled to the nearest limit: 1.5 becomes 1 and -0.2 becomes 0.
    for (const auto& scalar : unitScalars) {
        if (companion.contains(CVxLatin1String(scalar.key)))
            *scalar.value = std::clamp(materialsNumber(companion, scalar.key), 0.0f, 1.0f);
    }
    if (companion.contains(CVxLatin1String("iblIntensity")))
        record->iblIntensity = std::max(materialsNumber(companion, "iblIntensity"), 0.0f);
    if (companion.contains(CVxLatin1String("iblRotationAngleY"))) {
        // fmod keeps the sign of its input, hence the correction below: 450 gives 90 at once,
        // while -90 stays -90 and needs the added 360 to become 270.
        float angle = std::fmod(materialsNumber(companion, "iblRotationAngleY"), 360.0f);
        if (angle < 0)
            angle += 360;
        record->iblRotationAngleY = angle;
    }
    if (companion.contains(CVxLatin1String("shadowReceiver")))
        record->shadowReceiver = companion.value(CVxLatin1String("shadowReceiver")).toInt(0) != 0;
    if (companion.contains(CVxLatin1String("shadowCaster")))
        record->shadowCaster = companion.value(CVxLatin1String("shadowCaster")).toInt(0) != 0;
}

// Expects a slot that still holds its defaults, since several branches return early and leave the
// remaining fields alone. A slot ends up with a texture only if its path is non-empty afterwards.
void CVx3DModelScene::readTextureSlot(
    const aiMaterial& material, const CVxJsonObject* companion, int slot, SVx3DModelTextureSlot* out) const
{
    const SMaterialsSlotKeys& keys = materialsSlotKeys[slot];
    CVxString path;
    if (companion) {
        // The companion's material replaces the file's textures altogether.
        path = companion->value(CVxLatin1String(keys.companionKey)).toString();
    } else if (keys.importerType != aiTextureType_NONE) {
        path = materialsTexturePath(material, keys.importerType);
        // Assimp reports the bump maps of some formats, OBJ among them, as height textures, so the
        // normal slot tries that type second.
        if (path.isEmpty() && slot == SVx3DModelMaterial::NormalSlot)
            path = materialsTexturePath(material, aiTextureType_HEIGHT);
    }
    if (path.isEmpty()) {
        out->path = CVxString();
        return;
    }
    // Has to come before the slashes are changed, because the reflectivity lookup uses the path
    // exactly as the model file spells it.
    readSlotStrengths(material, companion, slot, path, out);
    path.replace(CVxChar('\\'), CVxChar('/'));
    const SVxStoryboardResourceFolder folder { m_modelFolder, false };
    // These slots hold a comma-separated list of images, so they must branch off before the whole
    // text is resolved as one file name.
    if (slot == SVx3DModelMaterial::IblIrradianceSlot || slot == SVx3DModelMaterial::IblPrefilterSlot) {
        readCubeFaces(path, folder, out);
        return;
    }
    // An input reference names no file, so it is kept as written and not looked up in the folder.
    if (materialsInputReference(path)) {
        out->path = path;
    } else {
        // Names from a model file or its companion stay inside the model's folder.
        out->path = VxResolveStoryboardResource(folder, path);
        // An unresolved name leaves the slot without a texture, and its animation flag and wrap
        // modes keep their defaults.
        if (out->path.isEmpty())
            return;
    }
    out->animated = path.endsWith(CVxLatin1String(".caf"), Vx::IgnoreCase);
    out->wrapU = materialsWrap(material, "$tex.mapmodeu", keys.importerType);
    out->wrapV = materialsWrap(material, "$tex.mapmodev", keys.importerType);
}

// Sets the values that scale a texture's effect, and does so only for the reflection, normal and
// emissive slots. For reflection a companion is final: if it lacks reflectivity, the default stays
// and the model file is not asked.
void CVx3DModelScene::readSlotStrengths(const aiMaterial& material, const CVxJsonObject* companion, int slot,
    const CVxString& path, SVx3DModelTextureSlot* out) const
{
    if (slot == SVx3DModelMaterial::ReflectionSlot) {
        if (companion) {
            if (companion->contains(CVxLatin1String("reflectivity")))
                out->reflectivity = materialsNumber(*companion, "reflectivity");
            const CVxJsonValue panoramic = companion->value(CVxLatin1String("panoramicReflectionMap"));
            // An absent key means panoramic; only a present value that reads as 0 turns it off.
            out->panoramic = panoramic.isUndefined() || panoramic.toInt(0) != 0;
            return;
        }
        // A reflectivity recorded for this very path in m_reflectivity wins over the material's
        // general property.
        const auto known = m_reflectivity.find(path);
        float reflectivity = 0;
        if (known != m_reflectivity.end())
            out->reflectivity = known->second;
        else if (materialsFloat(material, "$mat.reflectivity", &reflectivity))
            out->reflectivity = reflectivity;
        return;
    }
    if (slot == SVx3DModelMaterial::NormalSlot && materialsHas(companion, "normalMapIntensity"))
        out->normalIntensity = materialsNumber(*companion, "normalMapIntensity");
    if (slot == SVx3DModelMaterial::EmissiveSlot && materialsHas(companion, "emissiveMapIntensity"))
        out->emissiveIntensity = materialsNumber(*companion, "emissiveMapIntensity");
}

// Resolves each listed image and appends it to cubeFaces in list order, so the slot must come in
// with no faces. The path keeps the whole list as text and serves as the sign that the slot is in
// use.
void CVx3DModelScene::readCubeFaces(
    const CVxString& text, const SVxStoryboardResourceFolder& folder, SVx3DModelTextureSlot* out)
{
    out->path = text;
    const CVxStringList names = text.split(CVxChar(','), CVxString::DropEmpty);
    // Six images make one cube: 6 or 12 names pass, 7 leave the slot empty. Empty pieces, as after
    // a trailing comma, were dropped before counting.
    if (names.size() % 6 != 0) {
        CVxMessageLogger().warning("IBL related face image count must be multiple of 6!");
        out->path = CVxString();
        return;
    }
    for (const CVxString& name : names) {
        const CVxString face = VxResolveStoryboardResource(folder, name.trimmed());
        if (face.isEmpty()) {
            // A face outside the folder spoils its cube: the slot goes without.
            out->path = CVxString();
            out->cubeFaces.clear();
            return;
        }
        out->cubeFaces.push_back(face);
    }
    // 1 is clamp, which keeps sampling at the border of a face from wrapping round to its opposite
    // edge.
    out->wrapU = 1;
    out->wrapV = 1;
}

// Returns false with out untouched when the storyboard has no setting for this model and material.
// On success out is rebuilt from defaults, so whatever the setting does not carry, such as
// roughness or the emissive texture, is a default and not the model's own value.
bool CVx3DModelScene::materialOverride(
    const CVxStoryboard3DMaterialInfo* materialInfo, std::int32_t materialIndex, SVx3DModelMaterial* out) const
{
    if (!materialInfo || materialInfo->materials().empty())
        return false;
    const CVxString fileName = CVxFileInfo(m_path).fileName();
    const int dot = fileName.indexOf(CVxChar('.'));
    // Cuts at the first dot, not the last: "head.v2.fbx" gives "head".
    const CVxString baseName = dot < 0 ? fileName : fileName.mid(0, dot);
    // The key need only be a prefix of the base name, and the first match in container order wins:
    // "head" also matches a model called "head_low".
    const auto entry = std::find_if(materialInfo->materials().begin(), materialInfo->materials().end(),
        [&baseName](const auto& candidate) { return baseName.startsWith(candidate.first); });
    if (entry == materialInfo->materials().end())
        return false;
    const auto found = entry->second.find(materialIndex);
    if (found == entry->second.end())
        return false;
    const SVxStoryboard3DMaterial& setting = found->second;
    *out = SVx3DModelMaterial();
    // An index beyond the model's materials is no error; the wrap modes then keep their defaults.
    const SVx3DModelMaterial* own = materialIndex >= 0 && std::size_t(materialIndex) < m_materials.size()
        ? &m_materials[std::size_t(materialIndex)]
        : nullptr;
    const int overriddenSlots[] = { SVx3DModelMaterial::DiffuseSlot, SVx3DModelMaterial::ReflectionSlot,
        SVx3DModelMaterial::NormalSlot, SVx3DModelMaterial::SpecularSlot };
    for (int i = 0; i < 4; ++i) {
        SVx3DModelTextureSlot& slot = out->textureSlots[std::size_t(overriddenSlots[i])];
        // Texts 1 to 4 belong to the four slots in the order listed above. They are taken as they
        // stand, without resolving against the model's folder.
        slot.path = setting.texts[std::size_t(i + 1)];
        slot.animated = slot.path.endsWith(CVxLatin1String(".caf"), Vx::IgnoreCase);
        if (own) {
            slot.wrapU = own->textureSlots[std::size_t(overriddenSlots[i])].wrapU;
            slot.wrapV = own->textureSlots[std::size_t(overriddenSlots[i])].wrapV;
        }
    }
    out->textureSlots[SVx3DModelMaterial::ReflectionSlot].reflectivity = setting.reflectivity;
    out->diffuseColor = setting.vectors[0];
    out->specularColor = setting.vectors[1];
    out->ambientColor = setting.vectors[2];
    out->emissiveColor = setting.vectors[3];
    out->shininess = setting.shininess;
    out->opacity = setting.opacity;
    return true;
}
