/*
 * Picks the birth position of a particle inside the emitter rectangle, by the shape's type. Each
 * draw advances the caller's seed, so the number and order of draws in a branch decide where this
 * and all later particles land. A mask shape loads its cells on the first sampling and then picks
 * among them.
 */
#include "SVxParticleSystemDesc.h"
#include "VxParticleRandom.h"

#include <cmath>

namespace {

float shapeBetween(float low, float high, std::uint32_t* seed)
{
    return ParticleRandom(seed) * (high - low) + low;
}

} // namespace

// Not const, because the mask branch fills the cell list on first use.
std::pair<float, float> SVxParticleShapeDesc::SamplePosition(
    const SVxParticleRect& rect, std::uint32_t* seed, const CVxString& resourceFolder)
{
    switch (type) {
    case Rectangle: {
        if (fill) {
            const float x = shapeBetween(rect.left, rect.right, seed);
            return { x, shapeBetween(rect.bottom, rect.top, seed) };
        }
        *seed = ParticleNextState(*seed);
        // The two low bits pick the edge, whatever its length, so a short side gets about as many
        // particles as a long one.
        switch (*seed & 3) {
        case 0:
            return { shapeBetween(rect.left, rect.right, seed), rect.bottom };
        case 1:
            return { rect.right, shapeBetween(rect.bottom, rect.top, seed) };
        case 2:
            return { shapeBetween(rect.left, rect.right, seed), rect.top };
        default:
            return { rect.left, shapeBetween(rect.bottom, rect.top, seed) };
        }
    }
    case Line: {
        // One draw serves both coordinates, which keeps the point on a diagonal: u = 0 gives the
        // bottom-left corner, or the top-left when mirrored.
        const float u = ParticleRandom(seed);
        const float x = (rect.right - rect.left) * u + rect.left;
        if (mirrored)
            return { x, (rect.bottom - rect.top) * u + rect.top };
        return { x, (rect.top - rect.bottom) * u + rect.bottom };
    }
    case Ellipse: {
        const float angle = float(2 * M_PI) * ParticleRandom(seed);
        // The radius is uniform, so a filled ellipse is denser at its centre: half the particles
        // fall in the inner quarter of its area. An outline spends one draw, a filled ellipse two.
        const float radius = fill ? ParticleRandom(seed) : 1.0f;
        return { std::cos(angle) * (rect.right - rect.left) / 2 * radius + (rect.left + rect.right) / 2,
            std::sin(angle) * (rect.top - rect.bottom) / 2 * radius + (rect.top + rect.bottom) / 2 };
    }
    default: {
        // Without cells the corner is returned and the seed is not advanced.
        LoadMask(rect, resourceFolder);
        if (maskPoints.empty())
            return { rect.left, rect.bottom };
        *seed = ParticleNextState(*seed);
        // With 5 cells a state of 7 picks cell 2; a cell (3, 1) becomes left + 3, bottom + 1.
        const auto& cell = maskPoints[*seed % maskPoints.size()];
        return { rect.left + float(cell.first), rect.bottom + float(cell.second) };
    }
    }
}
