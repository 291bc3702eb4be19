#pragma once

#include "CVxMakeupEffectLayer.h"

// The layers drawn in the picture's plane.

// "effect2D": a storyboard of the package drawn by "storyboard", inside the feature's region when
// regional.
class CVxMakeupEffectLayer2D : public CVxMakeupEffectLayer {
public:
    explicit CVxMakeupEffectLayer2D(CVxMakeupDescriptionEffect* effect);

    void read(CVxXmlStreamReader& reader) override;
    bool isEmpty() const override { return source().isEmpty(); }
    bool isNeutral() const override { return false; }
    SVxMakeupPackageLayer view(std::int32_t index) const override;

    bool isRegional() const { return m_regional; }

private:
    bool m_regional = false;
};

// A layer drawn at a strength ("intensity", 1 unless written), which changes nothing near zero.
class CVxMakeupEffectStrengthLayer : public CVxMakeupEffectLayer {
public:
    void read(CVxXmlStreamReader& reader) override;
    bool isNeutral() const override { return VxIsNeutralMakeupIntensity(m_intensity); }
    SVxMakeupPackageLayer view(std::int32_t index) const override;

    float intensity() const { return m_intensity; }

protected:
    CVxMakeupEffectStrengthLayer(std::int32_t kind, CVxMakeupDescriptionEffect* effect, bool sourced);

private:
    bool m_sourced;
    float m_intensity = 1.0f;
};

// "distortion": a face warp of the package drawn by "general warp".
class CVxMakeupEffectLayerDistortion : public CVxMakeupEffectStrengthLayer {
public:
    explicit CVxMakeupEffectLayerDistortion(CVxMakeupDescriptionEffect* effect);

    bool isEmpty() const override { return source().isEmpty(); }
};

// "highlight": the makeup effect's own highlight pass.
class CVxMakeupEffectLayerHighlight : public CVxMakeupEffectStrengthLayer {
public:
    explicit CVxMakeupEffectLayerHighlight(CVxMakeupDescriptionEffect* effect);

    bool isEmpty() const override { return false; }
};
