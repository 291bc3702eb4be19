// The "particleSystem", "emitter" and "subEmitter" elements; their parts are read in
// VxParticleDescParts.cpp.
#include "CreateParticleSystemDesc.h"

#include "CVxMessageLogger.h"
#include "CVxXmlStreamReader.h"
#include "VxDescriptionValues.h"
#include "VxPackageNames.h"
#include "VxParticleDescParts_p.h"
#include "VxParticleNumbers_p.h"
#include "VxParticleXml_p.h"

namespace {

constexpr float kParticleDegree = 0.017453292f;

bool particleNamed(const CVxXmlStreamReader& reader, const char* name)
{
    return reader.name() == CVxLatin1String(name);
}

void particleReadSources(const CVxStringRef& value, SVxParticleEmitterDesc* emitter)
{
    int kept = 0;
    for (const CVxStringRef& item : value.split(CVxChar(','), CVxString::DropEmpty)) {
        const CVxString part = item.trimmed().toString();
        const bool atlas = part.endsWith(CVxLatin1String(".caf"), Vx::IgnoreCase);
        if ((!atlas && !part.endsWith(CVxLatin1String(".png"), Vx::IgnoreCase)) || !VxStaysInsidePackage(part)) {
            CVxMessageLogger().info("Invalid source image file %s", part.toUtf8().constData());
            continue;
        }
        emitter->sources.push_back(part);
        emitter->usesAtlas = emitter->usesAtlas || atlas;
        ++kept;
    }
    if (kept >= 2)
        emitter->usesAtlas = true;
}

void particleReadEntryEffect(const CVxStringRef& value, SVxParticleEmitterDesc* emitter)
{
    if (value.isNull())
        return;
    if (value == CVxLatin1String("fade"))
        emitter->entryEffect = SVxParticleEmitterDesc::EntryFade;
    else if (value == CVxLatin1String("scale"))
        emitter->entryEffect = SVxParticleEmitterDesc::EntryScale;
    else if (value == CVxLatin1String("none"))
        emitter->entryEffect = SVxParticleEmitterDesc::EntryNone;
    else
        CVxMessageLogger().error("Invalid entryEffect %s", value.toString().toUtf8().constData());
}

void particleReadColor(const CParticleXmlAttributes& attributes, SVxParticleEmitterDesc* emitter)
{
    const CVxStringRef color = ParticleXmlGiven(attributes, "color");
    if (!color.isNull()) {
        const CVxVector4D rgba = ParseFloat4String(color);
        const float channels[4] = { rgba.x, rgba.y, rgba.z, rgba.w };
        for (int channel = 0; channel < 4; ++channel)
            emitter->color[channel] = channels[channel];
        emitter->hasColor = true;
    }
    emitter->colorVariation = ParticleXmlAmount(attributes, "colorVariation");
    emitter->redVariation = ParticleXmlAmount(attributes, "redVariation");
    emitter->greenVariation = ParticleXmlAmount(attributes, "greenVariation");
    emitter->blueVariation = ParticleXmlAmount(attributes, "blueVariation");
    emitter->hasColor = emitter->hasColor || emitter->colorVariation != 0 || emitter->redVariation != 0
        || emitter->greenVariation != 0 || emitter->blueVariation != 0;
    const CVxStringRef alpha = ParticleXmlGiven(attributes, "alpha");
    if (!alpha.isNull())
        emitter->alpha = std::max(0.0f, ParticleXmlNumber(alpha));
    emitter->alphaVariation = ParticleXmlAmount(attributes, "alphaVariation");
}

void particleReadRotation(const CParticleXmlAttributes& attributes, SVxParticleEmitterDesc* emitter)
{
    emitter->autoRotation = ParticleXmlBoolean(attributes, "autoRotation");
    emitter->rotation = ParticleXmlFloat(attributes, "rotation") * kParticleDegree;
    emitter->rotationVariation = ParticleXmlAmount(attributes, "rotationVariation") * kParticleDegree;
    emitter->rotationVelocity = ParticleXmlAmount(attributes, "rotationVelocity") * kParticleDegree;
    emitter->rotationVelocityVariation = ParticleXmlAmount(attributes, "rotationVelocityVariation") * kParticleDegree;
    emitter->hasRotation = emitter->autoRotation || emitter->rotation != 0 || emitter->rotationVariation != 0
        || emitter->rotationVelocity != 0 || emitter->rotationVelocityVariation != 0;
}

void particleReadEmitterAttributes(const CParticleXmlAttributes& attributes, SVxParticleEmitterDesc* emitter)
{
    emitter->name = attributes.value("name").toString();
    emitter->width = VxTruncateToInt32(ParticleXmlFloat(attributes, "width"));
    emitter->height = VxTruncateToInt32(ParticleXmlFloat(attributes, "height"));
    emitter->offsetX = ParticleXmlFloat(attributes, "offsetX");
    emitter->offsetY = ParticleXmlFloat(attributes, "offsetY");
    if (const CVxStringRef rate = ParticleXmlGiven(attributes, "emitRate"); !rate.isNull())
        emitter->emitRate = ParticleXmlInteger(rate);
    if (const CVxStringRef life = ParticleXmlGiven(attributes, "lifeSpan"); !life.isNull())
        emitter->lifeSpan = float(ParticleXmlInteger(life)) / 1000;
    emitter->lifeSpanVariation
        = std::max(0.0f, float(ParticleXmlInteger(attributes.value("lifeSpanVariation"))) / 1000);
    if (const CVxStringRef maximum = ParticleXmlGiven(attributes, "maximumEmitted"); !maximum.isNull())
        emitter->maximumEmitted = ParticleXmlInteger(maximum);
    if (emitter->maximumEmitted < 0 && emitter->lifeSpan < 0) {
        CVxMessageLogger().error(
            "We can't accept an emitter with infinite life span and no maximum emitted limitation!");
        emitter->lifeSpan = 1000;
    }
    if (const CVxStringRef size = ParticleXmlGiven(attributes, "size"); !size.isNull())
        emitter->size = ParticleXmlNumber(size);
    emitter->sizeVariation = ParticleXmlAmount(attributes, "sizeVariation");
    if (const CVxStringRef endSize = ParticleXmlGiven(attributes, "endSize"); !endSize.isNull())
        emitter->endSize = ParticleXmlNumber(endSize);
    emitter->velocityFromMovement = ParticleXmlFloat(attributes, "velocityFromMovement");
    particleReadSources(attributes.value("source"), emitter);
    emitter->randomSource = ParticleXmlBoolean(attributes, "randomSource");
    particleReadEntryEffect(ParticleXmlGiven(attributes, "entryEffect"), emitter);
    particleReadColor(attributes, emitter);
    particleReadRotation(attributes, emitter);
}

// The children both kinds of emitter read; false for another child.
bool particleReadEmitterPart(CVxXmlStreamReader& reader, SVxParticleEmitterDesc* emitter)
{
    if (particleNamed(reader, "velocity"))
        ParticleReadDirection(reader, &emitter->velocity);
    else if (particleNamed(reader, "acceleration"))
        ParticleReadDirection(reader, &emitter->acceleration);
    else if (particleNamed(reader, "shape"))
        ParticleReadShape(reader, &emitter->shape);
    else if (particleNamed(reader, "animation"))
        ParticleReadAnimation(reader, emitter);
    else
        return false;
    return true;
}

bool particleEmits(const SVxParticleEmitterDesc& emitter)
{
    return emitter.emitRate >= 1 && emitter.lifeSpan != 0 && emitter.maximumEmitted != 0;
}

void particleReadSubEmitter(CVxXmlStreamReader& reader, SVxParticleEmitterDesc* parent)
{
    auto sub = std::make_unique<SVxParticleSubEmitterDesc>(parent->system, parent);
    const CParticleXmlAttributes attributes(reader.attributes());
    particleReadEmitterAttributes(attributes, sub.get());
    sub->burstMode = ParticleXmlBoolean(attributes, "burstMode");
    const CVxStringRef burstCount = ParticleXmlGiven(attributes, "burstCount");
    if (sub->burstMode && !burstCount.isNull())
        sub->burstCount = std::max(0, ParticleXmlInteger(burstCount));
    VxReadXmlChildren(reader, [&] {
        if (particleReadEmitterPart(reader, sub.get()))
            return;
        if (particleNamed(reader, "condition"))
            ParticleReadCondition(reader, &sub->conditions);
        else
            reader.skipCurrentElement();
    });
    if (!sub->sources.empty() && particleEmits(*sub) && !(sub->burstMode && sub->burstCount == 0))
        parent->subEmitters.push_back(std::move(sub));
}

void particleReadEmitter(CVxXmlStreamReader& reader, SVxParticleSystemDesc* system)
{
    auto emitter = std::make_unique<SVxParticleEmitterDesc>(system);
    particleReadEmitterAttributes(CParticleXmlAttributes(reader.attributes()), emitter.get());
    VxReadXmlChildren(reader, [&] {
        if (particleReadEmitterPart(reader, emitter.get()))
            return;
        if (particleNamed(reader, "subEmitter"))
            particleReadSubEmitter(reader, emitter.get());
        else
            reader.skipCurrentElement();
    });
    if (particleEmits(*emitter) && (!emitter->sources.empty() || !emitter->subEmitters.empty()))
        system->emitters.push_back(std::move(emitter));
}

} // namespace

std::unique_ptr<SVxParticleSystemDesc> CreateParticleSystemDesc(
    SVxParticleSystemDesc::Cache* cache, CVxXmlStreamReader& reader)
{
    auto system = std::make_unique<SVxParticleSystemDesc>(cache);
    const CParticleXmlAttributes attributes(reader.attributes());
    system->sceneWidth = ParticleXmlAmount(attributes, "sceneWidth");
    system->sceneHeight = ParticleXmlAmount(attributes, "sceneHeight");
    system->sceneRect = { -system->sceneWidth / 2, system->sceneHeight / 2, system->sceneWidth / 2,
        -system->sceneHeight / 2 };
    if (system->sceneWidth == 0 || system->sceneHeight == 0) {
        reader.skipCurrentElement();
        return system;
    }
    VxReadXmlChildren(reader, [&] {
        if (particleNamed(reader, "emitter"))
            particleReadEmitter(reader, system.get());
        else
            reader.skipCurrentElement();
    });
    return system;
}
