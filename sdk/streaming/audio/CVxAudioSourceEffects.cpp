#include "CVxAudioSourceEffects_p.h"

#include "CVxMessageLogger.h"
#include "IVxEffectSettings.h"
#include "VxAudioBuffer.h"
#include "VxBuiltinEffects.h"
#include "VxRenderAudioEffect.h"

namespace {

constexpr std::int32_t kCopierSampleFormat = 100;
constexpr std::int32_t kCopierChannelCount = 200;
constexpr std::int32_t kMixerGainArrays[4] = { -100, -200, -300, -400 };

} // namespace

CVxAudioSourceEffects::CVxAudioSourceEffects(CVxComPtr<IVxAudioSamplesAllocator> allocator)
    : m_allocator(std::move(allocator))
{
    IVxAudioEffectResourceManager* manager = nullptr;
    if (m_allocator && CreateAudioEffectResourceManager(m_allocator.get(), &manager) == VxResultSuccess)
        m_manager.reset(manager);
}

CVxComPtr<IVxAudioSamples> CVxAudioSourceEffects::allocate(int format, int rate, int capacity, int channels) const
{
    IVxAudioSamples* made = nullptr;
    if (m_allocator->Allocate(format, rate, capacity, channels, &made) != VxResultSuccess)
        return nullptr;
    return CVxComPtr<IVxAudioSamples>(made);
}

CVxComPtr<IVxAudioSamples> CVxAudioSourceEffects::allocateSilence(int format, int rate, int count, int channels) const
{
    CVxComPtr<IVxAudioSamples> silence = allocate(format, rate, count, channels);
    SVxAudioPlanes planes;
    if (!silence || silence->GetDataPlanes(&planes) != VxResultSuccess)
        return nullptr;
    VxFillAudioSilence(&planes, 0, count, channels, format);
    silence->SetActualSampleCount(std::uint32_t(count));
    return silence;
}

CVxComPtr<IVxEffectSettings> CVxAudioSourceEffects::createSettings(IVxAudioEffect* effect) const
{
    IVxEffectSettings* settings = nullptr;
    if (!effect || effect->CreateEffectSettings(&settings) != VxResultSuccess)
        return nullptr;
    return CVxComPtr<IVxEffectSettings>(settings);
}

CVxComPtr<IVxAudioSamples> CVxAudioSourceEffects::render(IVxAudioEffect* effect,
    const std::vector<IVxAudioSamples*>& inputs, IVxEffectSettings* settings, IVxEffectContext* context,
    VxResult* result)
{
    IVxAudioSamples* output = nullptr;
    const VxResult rendered = RenderAudioEffect(
        effect, m_manager.get(), inputs.data(), std::uint32_t(inputs.size()), settings, context, 0, &output);
    if (result)
        *result = rendered;
    CVxComPtr<IVxAudioSamples> samples(output);
    return rendered < 0 ? nullptr : samples;
}

CVxComPtr<IVxAudioSamples> CVxAudioSourceEffects::renderInternal(InternalEffect internal,
    const std::vector<IVxAudioSamples*>& inputs, const std::function<void(IVxEffectSettings&)>& configure)
{
    IVxAudioEffect* made = nullptr;
    if ((m_manager.get()->*internal)(&made) != VxResultSuccess)
        return nullptr;
    const CVxComPtr<IVxAudioEffect> effect(made);
    const CVxComPtr<IVxEffectSettings> settings = createSettings(effect.get());
    if (!settings)
        return nullptr;
    configure(*settings);
    return render(effect.get(), inputs, settings.get(), nullptr);
}

CVxComPtr<IVxAudioSamples> CVxAudioSourceEffects::convert(IVxAudioSamples* input, int format, int channels)
{
    return renderInternal(&IVxAudioEffectResourceManager::GetAudioCopier, { input }, [&](IVxEffectSettings& settings) {
        settings.SetMenuParam(kCopierSampleFormat, std::uint32_t(format));
        settings.SetIntParam(kCopierChannelCount, channels);
    });
}

CVxComPtr<IVxAudioSamples> CVxAudioSourceEffects::mix(
    const std::vector<IVxAudioSamples*>& inputs, const std::vector<VxAudioMixGains>& gains)
{
    return renderInternal(&IVxAudioEffectResourceManager::GetAudioMixer, inputs, [&](IVxEffectSettings& settings) {
        for (int k = 0; k < 4; ++k) {
            std::vector<float> values;
            for (const VxAudioMixGains& input : gains)
                values.push_back(input[std::size_t(k)]);
            settings.SetFloatArrayParam(kMixerGainArrays[k], values.data(), std::uint32_t(values.size()));
        }
    });
}

CVxComPtr<IVxAudioEffect> CVxAudioSourceEffects::effect(const CVxByteArray& name)
{
    const auto found = m_effects.find(name);
    if (found != m_effects.end())
        return found->second;
    IVxAudioEffect* made = nullptr;
    if (CreateBuiltinAudioEffect(name.constData(), m_allocator.get(), &made) < 0 || !made) {
        CVxMessageLogger().error() << "Failed to create audio effect " << name;
        return nullptr;
    }
    CVxComPtr<IVxAudioEffect> created(made);
    m_effects.emplace(name, created);
    return created;
}
