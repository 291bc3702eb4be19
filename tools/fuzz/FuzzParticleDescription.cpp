// Reads arbitrary bytes as a particle description, samples and bakes it, and runs its emitters
// through forward steps, jumps and seeks back. Rates and bursts are held to small numbers here so
// that one input stays quick; the emitters' own cap is tested apart.
#include "CVxMessageLogger.h"
#include "CVxParticleEmitter.h"
#include "CVxXmlStreamReader.h"
#include "CreateParticleSystemDesc.h"

#include <algorithm>

namespace {

// The length of the name asked about picks the answer: one character means paused, two a position
// that moves with the time, three a velocity, and any other length none of these.
class FuzzParticleContext : public IVxParticleEmitterContext {
public:
    std::uint32_t ParticleSeed() const override { return 0xffffffffu; }
    bool IsEmitterPaused(const CVxString& name) const override { return name.size() == 1; }
    float EmitterRateScale(const CVxString&) const override { return 1.5f; }
    float EmitterSizeScale(const CVxString&) const override { return 0.5f; }
    SMotion EmitterMotion(const CVxString& name, float seconds) const override
    {
        SMotion motion;
        motion.hasPosition = name.size() == 2;
        motion.x = seconds;
        motion.hasVelocity = name.size() == 3;
        return motion;
    }
};

// Runs before an emitter is built from the description. It only lowers values: a rate of 1000
// becomes 400, while 0 or a negative number passes through as read. Sub-emitters are capped one
// level down, in rate and in burst count.
void fuzzHoldBack(SVxParticleEmitterDesc* emitter)
{
    emitter->emitRate = std::min(emitter->emitRate, 400);
    for (const auto& sub : emitter->subEmitters) {
        sub->emitRate = std::min(sub->emitRate, 50);
        sub->burstCount = std::min(sub->burstCount, 20);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    VxSetLogLevel(0);
    CVxXmlStreamReader reader(CVxByteArray(reinterpret_cast<const char*>(data), int(size)));
    while (!reader.atEnd()) {
        if (reader.readNext() != CVxXmlStreamReader::StartElement || !(reader.name() == CVxLatin1String("particleSystem")))
            continue;
        const auto description = CreateParticleSystemDesc(nullptr, reader);
        FuzzParticleContext context;
        const CVxString folder = CVxString::fromUtf8("/nonexistent/");
        for (const auto& emitterDescription : description->emitters) {
            fuzzHoldBack(emitterDescription.get());
            float sizes[64];
            std::uint8_t colors[4 * 256];
            // Both bakes run on whichever of the three animations exist, so the opacity animation
            // also fills a colour table. The counts must match the arrays: 64 floats, and 256
            // entries of 4 bytes.
            for (const auto* animation : { emitterDescription->colorAnimation.get(), emitterDescription->opacityAnimation.get(),
                     emitterDescription->sizeAnimation.get() }) {
                if (animation) {
                    animation->BakeFloatTable(sizes, 64, 1.0f);
                    animation->BakeColorTable(colors, 256, 255, 255, 255, 255);
                }
            }
            CVxParticleEmitter emitter(&context, emitterDescription.get());
            // One emitter goes through all seven times in turn, so its state carries over: 0 to 40
            // is a short step, 40 to 1300 a jump, 1300 to 700 and 2610 to 100 are seeks back.
            for (std::int32_t time : { 0, 40, 1300, 700, 2600, 2610, 100 })
                CVxParticleEmitter::AdvanceTree(&emitter, time, folder);
        }
        // Only the first particleSystem element is used; whatever follows it is left unread.
        break;
    }
    return 0;
}
