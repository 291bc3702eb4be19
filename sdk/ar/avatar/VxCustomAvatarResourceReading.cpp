/*
 * Reads avatar alignment and shape operations from JSON leniently: rootOf decides whether there is
 * a document at all, and below it missing or mistyped parts become empty objects, empty arrays or
 * defaults. The float and enum parsers share readOperations, which walks "ops" and leaves the
 * type-specific part to a fill callback; both end in the same bone parser. Results go into the
 * caller's map or struct, which a failed parse leaves as it was.
 */
#include "VxCustomAvatarResourceReading.h"

#include "CVxJsonArray.h"
#include "CVxJsonDocument.h"
#include "CVxJsonObject.h"
#include "CVxJsonValue.h"

namespace {

// A key that is there but holds no number reads as 0; only a missing key keeps the default.
void readNumber(const CVxJsonObject& object, const char* key, float* value)
{
    const CVxJsonValue found = object.value(CVxLatin1String(key));
    if (!found.isUndefined())
        *value = float(found.toDouble(0));
}

// Components are read singly, so {"y": 2} changes y and keeps x and z; a value that is no object
// changes nothing.
void readVector(const CVxJsonObject& object, const char* key, CVxVector3D* vector)
{
    const CVxJsonValue found = object.value(CVxLatin1String(key));
    if (found.type() != CVxJsonValue::Object)
        return;
    const CVxJsonObject components = found.toObject();
    readNumber(components, "x", &vector->x);
    readNumber(components, "y", &vector->y);
    readNumber(components, "z", &vector->z);
}

// The "bone" sub-operations of the array, in its order; other types are skipped.
VxCustomAvatarBoneOps readBoneOperations(const CVxJsonArray& subOperations)
{
    VxCustomAvatarBoneOps operations;
    for (int i = 0; i < subOperations.size(); ++i) {
        // An element that is no object turns into an empty one, has no "type" and is skipped.
        const CVxJsonObject object = subOperations.at(i).toObject();
        const CVxJsonValue type = object.value(CVxLatin1String("type"));
        if (type.type() == CVxJsonValue::String && type.toString() == CVxString("bone"))
            operations.push_back(VxParseCustomAvatarBoneOperation(object));
    }
    return operations;
}

// A missing key or a value of another type gives an empty array, so the callers' loops simply do
// not run.
CVxJsonArray arrayOf(const CVxJsonObject& object, const char* key)
{
    return object.value(CVxLatin1String(key)).toArray();
}

// The root object of the text: false for no document; a root that is no object is empty.
bool rootOf(const CVxByteArray& json, CVxJsonObject* root)
{
    const CVxJsonDocument document = CVxJsonDocument::fromJson(json);
    if (document.isNull())
        return false;
    // For another root, such as an array, root stays as the caller made it, which is empty for
    // both callers.
    if (document.isObject())
        *root = document.object();
    return true;
}

// Each object of "ops", named and filled by fill, added unless its name is there already.
template <typename Operation, typename Fill>
bool readOperations(const CVxByteArray& json, Fill fill, std::unordered_map<CVxString, Operation>* operations)
{
    CVxJsonObject root;
    if (!rootOf(json, &root))
        return false;
    const CVxJsonArray ops = arrayOf(root, "ops");
    for (int i = 0; i < ops.size(); ++i) {
        const CVxJsonObject op = ops.at(i).toObject();
        // Made anew for each element, so nothing filled in for one op reaches the next.
        Operation operation;
        operation.name = op.value(CVxLatin1String("name")).toString();
        fill(op, &operation);
        // emplace keeps the entry already there, so the first of two equal names wins, also across
        // calls with the same map; ops without a name share one key.
        operations->emplace(operation.name, std::move(operation));
    }
    return true;
}

} // namespace

// The three steps do not commute, so their order is part of the result.
CVxMatrix4x4 SVxCustomAvatarAlignment::matrix() const
{
    CVxMatrix4x4 matrix;
    matrix.translate(translation);
    matrix.rotate(CVxQuaternion::fromEulerAngles(rotation.x, rotation.y, rotation.z));
    matrix.scale(scale);
    return matrix;
}

SVxStoryboard3DBoneOp VxParseCustomAvatarBoneOperation(const CVxJsonObject& object)
{
    SVxStoryboard3DBoneOp operation;
    operation.boneName = object.value(CVxLatin1String("boneName")).toString();
    readVector(object, "scale", &operation.scale);
    readVector(object, "rotation", &operation.rotation);
    readVector(object, "translation", &operation.translation);
    return operation;
}

bool VxParseCustomAvatarAlignment(const CVxByteArray& json, SVxCustomAvatarAlignment* out)
{
    CVxJsonObject root;
    if (!rootOf(json, &root))
        return false;
    // Filled locally and copied out at the end, with all entries merged into one result:
    // {"scaleX": 2} followed by {"scaleX": 3, "transY": 1} gives scale.x 3 and translation.y 1.
    SVxCustomAvatarAlignment alignment;
    const CVxJsonArray entries = arrayOf(root, "alignment");
    for (int i = 0; i < entries.size(); ++i) {
        const CVxJsonObject entry = entries.at(i).toObject();
        readNumber(entry, "scaleX", &alignment.scale.x);
        readNumber(entry, "scaleY", &alignment.scale.y);
        readNumber(entry, "scaleZ", &alignment.scale.z);
        readNumber(entry, "rotationX", &alignment.rotation.x);
        readNumber(entry, "rotationY", &alignment.rotation.y);
        readNumber(entry, "rotationZ", &alignment.rotation.z);
        readNumber(entry, "transX", &alignment.translation.x);
        readNumber(entry, "transY", &alignment.translation.y);
        readNumber(entry, "transZ", &alignment.translation.z);
    }
    *out = alignment;
    return true;
}

bool VxParseCustomAvatarFloatOperations(const CVxByteArray& json, VxCustomAvatarFloatOperations* operations)
{
    return readOperations(
        json,
        [&](const CVxJsonObject& op, SVxCustomAvatarFloatOperation* operation) {
            operation->minValue = readBoneOperations(arrayOf(op, "minValue"));
            operation->maxValue = readBoneOperations(arrayOf(op, "maxValue"));
        },
        operations);
}

bool VxParseCustomAvatarEnumOperations(const CVxByteArray& json, VxCustomAvatarEnumOperations* operations)
{
    return readOperations(
        json,
        [&](const CVxJsonObject& op, SVxCustomAvatarEnumOperation* operation) {
            const CVxJsonArray types = arrayOf(op, "types");
            for (int t = 0; t < types.size(); ++t) {
                const CVxJsonObject typeObject = types.at(t).toObject();
                SVxCustomAvatarEnumType type;
                // A missing index reads as 0, so two types without one collide and emplace keeps
                // the first.
                type.index = typeObject.value(CVxLatin1String("index")).toInt(0);
                type.name = typeObject.value(CVxLatin1String("name")).toString();
                type.subOps = readBoneOperations(arrayOf(typeObject, "subOps"));
                operation->types.emplace(type.index, std::move(type));
            }
        },
        operations);
}
