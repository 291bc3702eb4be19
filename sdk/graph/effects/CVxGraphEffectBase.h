#pragma once

// The root of every graph effect: what the graph effect manager keeps one of per effect name.
class CVxGraphEffectBase {
public:
    CVxGraphEffectBase() = default;
    virtual ~CVxGraphEffectBase() = default;
    CVxGraphEffectBase(const CVxGraphEffectBase&) = delete;
    CVxGraphEffectBase& operator=(const CVxGraphEffectBase&) = delete;
};
