#include "CVxARSceneEffectParticle.h"

#include "CVxARSceneDescription.h"
#include "CVxARSceneRegistry.h"
#include "VxARSceneXml_p.h"

#include <algorithm>

namespace {

constexpr const char* kARSceneParticleSources[] = { "source", "source_90", "source_180", "source_270" };

SVxARSceneEmitterControl arSceneEmitter(const CARSceneAttributes& values)
{
    SVxARSceneEmitterControl emitter;
    emitter.name = values.text("name").toString();
    emitter.enabled = values.boolean("enabled");
    emitter.rateGain = std::max(0.0f, values.number("rateGain"));
    emitter.progress = std::max(0.0f, values.number("progress"));
    emitter.threshold = std::max(0.0f, values.number("threshold"));
    const CVxStringRef type = values.text("type");
    emitter.type = ARSceneIs(type, "actInc") ? 1 : ARSceneIs(type, "actDec") ? 2 : 0;
    const CVxStringRef place = values.text("place");
    emitter.place = ARSceneIs(place, "left") ? 1 : ARSceneIs(place, "right") ? 2 : 0;
    return emitter;
}

} // namespace

CVxARSceneEffectParticle::CVxARSceneEffectParticle(CVxARSceneDescription* owner)
    : CVxARSceneEffect(EVxARSceneEffectKind::Particle, owner)
{
}

void CVxARSceneEffectParticle::read(CVxXmlStreamReader& reader)
{
    readCommon(reader.attributes());
    const CARSceneAttributes values(reader.attributes());
    const CVxStringRef type = values.text("particleType");
    particleType = ARSceneIs(type, "mouth") ? 2 : ARSceneIs(type, "eye") ? 1 : 0;
    for (std::int32_t rotation = 0; rotation < 4; ++rotation) {
        const CVxStringRef source = values.text(kARSceneParticleSources[rotation]);
        if (!source.isEmpty())
            sources.emplace(rotation, source.toString());
    }
    const CVxStringRef target = values.text("targetObjectType");
    if (!target.isEmpty())
        targetObjectTypeValue = owner->registry()->objectType(target);
    ARSceneChildren(reader, [&] {
        if (ARSceneIs(reader.name(), "emitter")) {
            SVxARSceneEmitterControl emitter = arSceneEmitter(CARSceneAttributes(reader.attributes()));
            if (!emitter.name.isEmpty())
                emitters.push_back(std::move(emitter));
        }
        reader.skipCurrentElement();
    });
}
