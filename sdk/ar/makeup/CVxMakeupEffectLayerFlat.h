#pragma once

#include "CVxMakeupEffectLayer.h"

// The layers drawn in the picture's plane.

// "effect2D": a storyboard of the package drawn by "storyboard", inside the feature's region when
// regional.
class CVxMakeupEffectLayer2D : public CVxMakeupEffectLayer {
public:
    explicit CVxMakeupEffectLayer2D(CVxMakeupDescriptionEffect* effect);

    void read(CVxXmlStreamReader& reader) override;
    bool isEmpty() const override { return m_source.isEmpty(); }
    bool isNeutral() const override { return false; }
    SVxMakeupPackageLayer view(std::int32_t index) const override;

    const CVxString& source() const { return m_source; }
    bool isRegional() const { return m_regional; }

private:
    CVxString m_source;
    bool m_regional = false;
};

// "distortion": a face warp of the package drawn by "general warp".
class CVxMakeupEffectLayerDistortion : public CVxMakeupEffectLayer {
public:
    explicit CVxMakeupEffectLayerDistortion(CVxMakeupDescriptionEffect* effect);

    void read(CVxXmlStreamReader& reader) override;
    bool isEmpty() const override { return m_source.isEmpty(); }
    bool isNeutral() const override { return VxIsNeutralMakeupIntensity(m_intensity); }
    SVxMakeupPackageLayer view(std::int32_t index) const override;

    const CVxString& source() const { return m_source; }
    float intensity() const { return m_intensity; }

private:
    CVxString m_source;
    float m_intensity = 1.0f;
};

// "highlight": the makeup effect's own highlight pass.
class CVxMakeupEffectLayerHighlight : public CVxMakeupEffectLayer {
public:
    explicit CVxMakeupEffectLayerHighlight(CVxMakeupDescriptionEffect* effect);

    void read(CVxXmlStreamReader& reader) override;
    bool isEmpty() const override { return false; }
    bool isNeutral() const override { return VxIsNeutralMakeupIntensity(m_intensity); }
    SVxMakeupPackageLayer view(std::int32_t index) const override;

    float intensity() const { return m_intensity; }

private:
    float m_intensity = 1.0f;
};
