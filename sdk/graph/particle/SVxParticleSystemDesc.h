#pragma once

#include "CVxObjectCache.h"
#include "CVxString.h"
#include "SVxParamValue.h"

#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

// A parsed particle description: the scene, its emitters and what each emitter is made of, in scene
// units (origin at the centre, y upward), seconds, radians and fractions of a particle's life. The
// system record owns the whole tree. Read-only once parsed, but for a mask shape's points, which
// the first sampling fills; so a description is used by one thread, the renderer of its effect.

struct SVxParticleSystemDesc;
struct SVxParticleSubEmitterDesc;

// {left, top, right, bottom} with top above bottom.
struct SVxParticleRect {
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;
};

// A start velocity or an acceleration: by angle and magnitude, or by x and y.
struct SVxParticleDirectionDesc {
    enum EType : std::int32_t { Angle = 0, Point = 1 };

    // Two draws from the generator state.
    std::pair<float, float> Sample(std::uint32_t* seed) const;

    std::int32_t type = Angle;
    float angle = 0;
    float angleVariation = 0;
    float magnitude = 0;
    float magnitudeVariation = 0;
    float x = 0;
    float xVariation = 0;
    float y = 0;
    float yVariation = 0;
};

// Where in the emitter rectangle particles are born.
struct SVxParticleShapeDesc {
    enum EType : std::int32_t { Rectangle = 0, Line = 1, Ellipse = 2, Mask = 3 };

    std::pair<float, float> SamplePosition(const SVxParticleRect& rect, std::uint32_t* seed,
        const CVxString& resourceFolder);
    // Reads the mask image once, for the rectangle of the first call: its set pixels become cells.
    void LoadMask(const SVxParticleRect& rect, const CVxString& resourceFolder);

    std::int32_t type = Rectangle;
    bool fill = true;
    bool mirrored = false;
    CVxString mask;
    // Cells (column, row) from the rectangle's bottom-left corner.
    std::vector<std::pair<std::int32_t, std::int32_t>> maskPoints;
    bool maskLoaded = false;
};

// A value over a particle's life, keyed by fractions of it.
struct SVxParticleAnimationDesc {
    // Value types of the keys: a double, or four floats RGBA.
    enum EValueType : std::int32_t { FloatValue = 2, ColorValue = 6 };

    // count entries from birth to death; the fill value where there are no keys.
    void BakeFloatTable(float* table, int count, float fill) const;
    // count RGBA byte quadruples.
    void BakeColorTable(std::uint8_t* table, int count, std::uint8_t red, std::uint8_t green, std::uint8_t blue,
        std::uint8_t alpha) const;

    CVxString name;
    std::int32_t valueType = FloatValue;
    std::map<float, SVxParamValue> keys;
    float firstKeyTime = -1;
    float lastKeyTime = -1;
};

// When a particle fires a sub-emitter.
struct SVxParticleConditionDesc {
    enum EMode : std::int32_t { Life = 0, InRectangle = 1, InEllipse = 2 };

    std::int32_t mode = Life;
    float threshold = 0;
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;
};

struct SVxParticleEmitterDesc {
    enum EEntryEffect : std::int32_t { EntryNone = 0, EntryFade = 1, EntryScale = 2 };

    SVxParticleEmitterDesc(SVxParticleSystemDesc* system) : system(system) { }
    virtual ~SVxParticleEmitterDesc();
    SVxParticleEmitterDesc(const SVxParticleEmitterDesc&) = delete;
    SVxParticleEmitterDesc& operator=(const SVxParticleEmitterDesc&) = delete;

    SVxParticleSystemDesc* system;
    CVxString name;
    std::int32_t width = 0;
    std::int32_t height = 0;
    float offsetX = 0;
    float offsetY = 0;
    std::int32_t emitRate = 10;
    float lifeSpan = 1; // negative: endless
    float lifeSpanVariation = 0;
    std::int32_t maximumEmitted = -1; // negative: no cap
    float size = 16;
    float sizeVariation = 0;
    float endSize = -1; // negative: the start size
    float velocityFromMovement = 0;
    std::vector<CVxString> sources;
    bool randomSource = false;
    std::int32_t entryEffect = EntryFade;
    float color[4] = { 1, 1, 1, 1 };
    float colorVariation = 0;
    float redVariation = 0;
    float greenVariation = 0;
    float blueVariation = 0;
    float alpha = 1;
    float alphaVariation = 0;
    bool autoRotation = false;
    float rotation = 0;
    float rotationVariation = 0;
    float rotationVelocity = 0;
    float rotationVelocityVariation = 0;
    SVxParticleDirectionDesc velocity;
    SVxParticleDirectionDesc acceleration;
    SVxParticleShapeDesc shape;
    std::unique_ptr<SVxParticleAnimationDesc> colorAnimation;
    std::unique_ptr<SVxParticleAnimationDesc> opacityAnimation;
    std::unique_ptr<SVxParticleAnimationDesc> sizeAnimation;
    std::vector<std::unique_ptr<SVxParticleSubEmitterDesc>> subEmitters;
    bool usesAtlas = false;
    bool hasColor = false;
    bool hasRotation = false;
};

// Spawned per particle of its parent emitter when one of its conditions holds.
struct SVxParticleSubEmitterDesc : SVxParticleEmitterDesc {
    SVxParticleSubEmitterDesc(SVxParticleSystemDesc* system, SVxParticleEmitterDesc* parent)
        : SVxParticleEmitterDesc(system), parent(parent)
    {
    }

    SVxParticleEmitterDesc* parent;
    bool burstMode = false;
    std::int32_t burstCount = 10;
    std::vector<SVxParticleConditionDesc> conditions;
};

struct SVxParticleSystemDesc {
    using Cache = CVxObjectCache<SVxParticleSystemDesc>;

    explicit SVxParticleSystemDesc(Cache* cache) : cache(cache) { }

    Cache* cache;
    float sceneWidth = 0;
    float sceneHeight = 0;
    SVxParticleRect sceneRect;
    std::vector<std::unique_ptr<SVxParticleEmitterDesc>> emitters;
};
