#pragma once

#include "CVxAppFxInstance.h"
#include "SVxTransitionCallback.h"

// The cross-fade of clip audio that a video track hands the engine at a cut: the default audio
// transition's instance, owned here. Made and deleted by the track's feed on the thread that
// builds the engine copy; engine threads call it while the copy lives. cutAt, strictly between 0
// and 1, is where the cut lies in the window, for a dip through silence there instead.
class CVxAudioTransitionCallbackForVideoTrack : public SVxTransitionCallback {
public:
    explicit CVxAudioTransitionCallbackForVideoTrack(CVxRefPtr<CVxAppFxInstance> instance, double cutAt = 0)
        : m_instance(std::move(instance))
        , m_cutAt(cutAt)
    {
    }
    ~CVxAudioTransitionCallbackForVideoTrack() override;

    CVxAppFxInstance* instance() const { return m_instance.get(); }
    double cutAt() const { return m_cutAt; }

    bool getEffectDescriptor(IVxEffectDescriptor** out) const override;
    void getEffectObject(CVxComPtr<IVxEffectContext>* out) override;
    bool applySettings(IVxEffectSettings* settings, std::int64_t unused) override;
    float getEngineFloat() const override { return 1.0f; }
    std::int32_t getMatchMode() const override { return 0; }
    bool getEngineFlag() const override { return false; }
    // A cross-fade has no extra effects.
    bool getExtraEffectDescriptor(std::int32_t index, IVxEffectDescriptor** out) const override;
    void getExtraEffectObject(std::int32_t index, CVxComPtr<IVxEffectContext>* out) override;
    bool applyExtraEffectSettings(std::int32_t index, IVxEffectSettings* settings) override;
    bool describeState(CVxByteArray* out) const override { return m_instance->describeState(out); }

private:
    const CVxRefPtr<CVxAppFxInstance> m_instance;
    const double m_cutAt;
};
