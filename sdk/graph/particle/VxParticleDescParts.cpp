/*
 * Turns the XML elements inside an emitter into its direction, shape, animation and condition
 * records. Each reader copies the attributes, settles the type keyword first because it decides
 * which other attributes are read, and then moves the stream past the element, on the error paths
 * too, so the caller can go on with the next sibling. Angles become radians and percentages become
 * fractions here, so later code sees scene units only. Bad input is logged or replaced by a
 * default and does not stop the parsing.
 */
#include "VxParticleDescParts_p.h"

#include "CVxMessageLogger.h"
#include "CVxXmlStreamReader.h"
#include "VxDescriptionValues.h"
#include "VxPackageNames.h"
#include "VxParticleXml_p.h"

namespace {

constexpr float kPartsDegree = 0.017453292f;

// The index of value in names, or -1.
int partsKeyword(const CVxStringRef& value, std::initializer_list<const char*> names)
{
    // The position is stored directly as the enum value, so the lists passed in must keep the
    // order of the enums: "ellipse" is third and gives 2, the value of Ellipse.
    int index = 0;
    for (const char* name : names) {
        if (value == CVxLatin1String(name))
            return index;
        ++index;
    }
    return -1;
}

// The keyword's index for a given attribute, logging message + value for an unknown one; the type
// stays as it was when the attribute is absent or unknown.
void partsReadKeyword(const CParticleXmlAttributes& attributes, const char* attribute,
    std::initializer_list<const char*> names, const char* message, std::int32_t* type)
{
    // An empty attribute counts as absent, so it is not logged as unknown.
    const CVxStringRef value = ParticleXmlGiven(attributes, attribute);
    if (value.isNull())
        return;
    const int index = partsKeyword(value, names);
    if (index < 0) {
        CVxMessageLogger().error("%s%s", message, value.toString().toUtf8().constData());
        return;
    }
    *type = index;
}

// Reads one key into the map. The animation's value type must be set before, as it chooses between
// four colour channels and one float.
void partsReadKey(CVxXmlStreamReader& reader, SVxParticleAnimationDesc* animation)
{
    const CParticleXmlAttributes attributes(reader.attributes());
    const CVxStringRef given = ParticleXmlGiven(attributes, "time");
    if (given.isNull()) {
        CVxMessageLogger().error("time attribute is missing!");
        // The key is dropped, but its element is still consumed.
        reader.skipCurrentElement();
        return;
    }
    // Time is a whole percentage of the life: "25" gives 0.25, while text that is not an integer
    // gives 0.
    const float time = float(ParticleXmlInteger(given) / 100.0);
    SVxParamValue value;
    value.type = animation->valueType;
    if (animation->valueType == SVxParticleAnimationDesc::ColorValue) {
        const CVxVector4D rgba = ParseFloat4String(attributes.value("value"));
        const float channels[4] = { rgba.x, rgba.y, rgba.z, rgba.w };
        for (int channel = 0; channel < 4; ++channel)
            value.value.vector[channel] = channels[channel];
    } else {
        value.value.floatValue = ParticleXmlFloat(attributes, "value");
    }
    // emplace keeps the first of two keys with the same time.
    animation->keys.emplace(time, value);
    reader.skipCurrentElement();
}

} // namespace

void ParticleReadDirection(CVxXmlStreamReader& reader, SVxParticleDirectionDesc* direction)
{
    const CParticleXmlAttributes attributes(reader.attributes());
    partsReadKeyword(attributes, "type", { "angle", "point" }, "Invalid direction type ", &direction->type);
    // An absent or unknown type leaves the record's default, so it is read as an angle.
    if (direction->type == SVxParticleDirectionDesc::Angle) {
        // The angle keeps its sign, 90 becoming about 1.571, while variations and magnitudes below
        // zero are read as 0.
        direction->angle = ParticleXmlFloat(attributes, "angle") * kPartsDegree;
        direction->angleVariation = ParticleXmlAmount(attributes, "angleVariation") * kPartsDegree;
        direction->magnitude = ParticleXmlAmount(attributes, "magnitude");
        direction->magnitudeVariation = ParticleXmlAmount(attributes, "magnitudeVariation");
    } else {
        direction->x = ParticleXmlFloat(attributes, "x");
        direction->xVariation = ParticleXmlAmount(attributes, "xVariation");
        direction->y = ParticleXmlFloat(attributes, "y");
        direction->yVariation = ParticleXmlAmount(attributes, "yVariation");
    }
    reader.skipCurrentElement();
}

void ParticleReadShape(CVxXmlStreamReader& reader, SVxParticleShapeDesc* shape)
{
    const CParticleXmlAttributes attributes(reader.attributes());
    partsReadKeyword(attributes, "type", { "rectangle", "line", "ellipse", "mask" }, "Invalid shape type ", &shape->type);
    if (shape->type == SVxParticleShapeDesc::Line) {
        shape->mirrored = ParticleXmlBoolean(attributes, "mirrored");
    } else if (shape->type == SVxParticleShapeDesc::Mask) {
        shape->mask = attributes.value("mask").toString();
        // The name is later appended to the resource folder, so one that is not a PNG or would
        // leave the package is cleared here. The type stays Mask.
        if (!shape->mask.endsWith(CVxLatin1String(".png"), Vx::IgnoreCase) || !VxStaysInsidePackage(shape->mask)) {
            CVxMessageLogger().info("Invalid shape mask file %s", shape->mask.toUtf8().constData());
            shape->mask.clear();
        }
    } else {
        const CVxStringRef fill = ParticleXmlGiven(attributes, "fill");
        // A missing fill means true, which is why absence is tested apart from the boolean parser.
        shape->fill = fill.isNull() || ParseBooleanString(fill);
    }
    reader.skipCurrentElement();
}

// Reads a whole animation into a local record and hands it to the emitter at the end; the name
// selects both the slot and the value type.
void ParticleReadAnimation(CVxXmlStreamReader& reader, SVxParticleEmitterDesc* emitter)
{
    auto animation = std::make_unique<SVxParticleAnimationDesc>();
    animation->name = CParticleXmlAttributes(reader.attributes()).value("name").toString();
    if (animation->name.isEmpty()) {
        CVxMessageLogger().error("Animation parameter name is empty!");
        reader.skipCurrentElement();
        return;
    }
    std::unique_ptr<SVxParticleAnimationDesc>* slot = nullptr;
    if (animation->name == CVxLatin1String("color")) {
        // Must come before the children are read, since partsReadKey looks at it.
        animation->valueType = SVxParticleAnimationDesc::ColorValue;
        slot = &emitter->colorAnimation;
    } else if (animation->name == CVxLatin1String("opacity")) {
        slot = &emitter->opacityAnimation;
    } else if (animation->name == CVxLatin1String("size")) {
        slot = &emitter->sizeAnimation;
    } else {
        CVxMessageLogger().error("Invalid Animation parameter name: %s", animation->name.toUtf8().constData());
        reader.skipCurrentElement();
        return;
    }
    // The keys are read even when the slot is already taken, because the element has to be
    // consumed anyway.
    VxReadXmlChildren(reader, [&] {
        if (reader.name() == CVxLatin1String("key"))
            partsReadKey(reader, animation.get());
        else
            reader.skipCurrentElement();
    });
    // The map is sorted by time, so its ends are the earliest and latest keys whatever their order
    // in the document. Without keys both times stay -1.
    if (!animation->keys.empty()) {
        animation->firstKeyTime = animation->keys.begin()->first;
        animation->lastKeyTime = animation->keys.rbegin()->first;
    }
    // The first animation of a name wins, even one without keys; a repeated one is freed on
    // return.
    if (!*slot)
        *slot = std::move(animation);
}

void ParticleReadCondition(CVxXmlStreamReader& reader, std::vector<SVxParticleConditionDesc>* conditions)
{
    const CParticleXmlAttributes attributes(reader.attributes());
    SVxParticleConditionDesc condition;
    partsReadKeyword(attributes, "mode", { "life", "rectangle", "ellipse" }, "Invalid condition mode ", &condition.mode);
    bool holds = false;
    if (condition.mode == SVxParticleConditionDesc::Life) {
        // A percentage of the life: 50 becomes 0.5 and a negative value 0. A threshold of 150
        // becomes 1.5, which no life fraction reaches, so the condition is dropped.
        condition.threshold = ParticleXmlAmount(attributes, "threshold") / 100;
        holds = condition.threshold <= 1;
    } else {
        condition.left = ParticleXmlFloat(attributes, "left");
        condition.right = ParticleXmlFloat(attributes, "right");
        condition.bottom = ParticleXmlFloat(attributes, "bottom");
        condition.top = ParticleXmlFloat(attributes, "top");
        // Both sides need a positive extent; with the attributes missing all edges are 0 and the
        // condition is dropped.
        holds = condition.left < condition.right && condition.bottom < condition.top;
    }
    reader.skipCurrentElement();
    if (holds)
        conditions->push_back(condition);
}
