/*
 * Draws particle quads on the processor into a copy of a background picture. DrawParticleReference
 * passes each particle to particleQuad, which turns the birth record into four corners, a fade and
 * a life fraction, and colourOverLife turns that fraction into a tint. edgeDistances then decides
 * for each pixel centre near the quad whether it is covered. Particles blend over what earlier
 * ones left, so the order of the draws and of the particles in them changes the result.
 */
#include "ParticleQuadReference.h"

#include "SVxParticleSystemDesc.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

using Corner = std::array<float, 2>;

// The colour-over-life texel at t, filtered linearly over its 256 texels as the sampler does.
std::array<float, 4> colourOverLife(const SVxParticleEmitterDesc& description, float t)
{
    if (!description.colorAnimation)
        return { 1, 1, 1, 1 };
    std::vector<std::uint8_t> table(256 * 4, 255);
    description.colorAnimation->BakeColorTable(table.data(), 256, 255, 255, 255, 255);
    // Texel centres lie at (i + 0.5) / 256, so t = 0.5 gives u = 127.5, an equal mix of texels 127
    // and 128. The clamp holds the end texels beyond the outermost centres.
    const float u = std::clamp(t * 256 - 0.5f, 0.0f, 255.0f);
    const int i0 = int(std::floor(u));
    // At u = 255 both indices are 255, which keeps the second read inside the table.
    const int i1 = std::min(i0 + 1, 255);
    const float f = u - float(i0);
    std::array<float, 4> c {};
    for (int k = 0; k < 4; ++k)
        c[std::size_t(k)] = (table[std::size_t(i0 * 4 + k)] * (1 - f) + table[std::size_t(i1 * 4 + k)] * f) / 255.0f;
    return c;
}

// The four corners in the programs' order, or none when the quad collapses.
bool particleQuad(const SVxParticleRenderState& state, const SVxParticle& p, float time, std::array<Corner, 4>* quad,
    float* fadeOut, float* progress)
{
    const SVxParticleEmitterDesc& d = *state.description;
    const float age = time - p.birthTime;
    const float t = age / p.lifeTime;
    // Not yet born or already dead; t = 1 is still drawn. The out parameters stay unwritten
    // whenever the result is false.
    if (t < 0 || t > 1)
        return false;
    float size = p.startSize + (p.endSize - p.startSize) * t;
    float fade = 1;
    // The entry rises over the first tenth of the life and the exit falls over the last quarter: t
    // = 0.05 gives in = 0.5, and t = 0.875 gives out = 0.5.
    const float in = std::min(10 * t, 1.0f);
    const float out = 1 - std::clamp((t - 0.75f) * 4, 0.0f, 1.0f);
    if (state.renderMode != SVxParticleRenderState::Simple) {
        // With t from 0 to 1 the entry runs from 0 to 63, and 63 is reached only at t = 1.
        const int entry = int(std::floor(63 * t));
        size *= state.sizeTable[entry];
        fade *= state.opacityTable[entry];
    }
    if (d.entryEffect == 1)
        fade *= in * out;
    else if (d.entryEffect == 2)
        size *= in * out;
    // Tested before the minimum below, which would otherwise turn a collapsed quad into a visible
    // one of 3 units.
    if (size <= 0)
        return false;
    size = std::max(size, 3.0f);
    float angle = 0;
    if (state.renderMode == SVxParticleRenderState::Rotation) {
        angle = p.angle + p.angularVelocity * age;
        const float vx = p.velocity[0] + p.acceleration[0] * age;
        const float vy = p.velocity[1] + p.acceleration[1] * age;
        // The heading is that of the velocity at this age, not at birth. A particle at rest has no
        // heading and keeps its own angle.
        if (p.autoRotation && std::hypot(vx, vy) > 0)
            angle += std::atan2(vy, vx);
    }
    const float cx = p.PositionX(age);
    const float cy = p.PositionY(age);
    // Strip order, so neighbours in this list are not all neighbours on the outline; edgeDistances
    // puts them in ring order.
    const float corners[4][2] = { { 0, 1 }, { 0, 0 }, { 1, 1 }, { 1, 0 } };
    for (int k = 0; k < 4; ++k) {
        const float ox = (corners[k][0] - 0.5f) * size;
        const float oy = (corners[k][1] - 0.5f) * size;
        (*quad)[std::size_t(k)] = { cx + std::cos(angle) * ox - std::sin(angle) * oy,
            cy + std::sin(angle) * ox + std::cos(angle) * oy };
    }
    *fadeOut = fade;
    *progress = t;
    return true;
}

// Signed distances of the point to the quad's four edges, positive inside (either winding).
std::array<float, 4> edgeDistances(const std::array<Corner, 4>& q, float x, float y)
{
    // Indices 0, 2, 3, 1 walk around the outline: (0,1), (1,1), (1,0), (0,0).
    const Corner ring[4] = { q[0], q[2], q[3], q[1] };
    std::array<float, 4> d {};
    float area = 0;
    for (int k = 0; k < 4; ++k) {
        const Corner& a = ring[k];
        const Corner& b = ring[(k + 1) % 4];
        // The shoelace sum is twice the signed area; only its sign is used, to make the inside
        // positive.
        area += a[0] * b[1] - b[0] * a[1];
    }
    const float sign = area >= 0 ? 1.0f : -1.0f;
    for (int k = 0; k < 4; ++k) {
        const Corner& a = ring[k];
        const Corner& b = ring[(k + 1) % 4];
        const float ex = b[0] - a[0];
        const float ey = b[1] - a[1];
        // Dividing the cross product by the edge length gives a distance in scene units. The
        // minimum size of 3 keeps that length above zero.
        d[std::size_t(k)] = sign * (ex * (y - a[1]) - ey * (x - a[0])) / std::hypot(ex, ey);
    }
    return d;
}

} // namespace

SParticleReference DrawParticleReference(
    const SCpuImage& background, const std::vector<SParticleDraw>& draws, float time, float opacity, float gain)
{
    SParticleReference reference { background, std::vector<bool>(background.pixels.size(), false) };
    const float halfWidth = float(background.width) / 2;
    const float halfHeight = float(background.height) / 2;
    for (const SParticleDraw& draw : draws) {
        for (const SVxParticle* p : draw.particles) {
            std::array<Corner, 4> quad {};
            float fade = 0;
            float t = 0;
            if (!particleQuad(*draw.state, *p, time, &quad, &fade, &t))
                continue;
            const std::array<float, 4> table = draw.state->renderMode == SVxParticleRenderState::Simple
                ? std::array<float, 4> { 1, 1, 1, 1 }
                : colourOverLife(*draw.state->description, t);
            float c[4];
            for (int k = 0; k < 4; ++k)
                c[k] = float(p->color[k]) / 255.0f * fade * table[std::size_t(k)] * opacity;
            float left = quad[0][0], right = quad[0][0], bottom = quad[0][1], top = quad[0][1];
            for (const Corner& corner : quad) {
                left = std::min(left, corner[0]);
                right = std::max(right, corner[0]);
                bottom = std::min(bottom, corner[1]);
                top = std::max(top, corner[1]);
            }
            // The box is a pixel wider than the quad on each side so that centres just outside an
            // edge are also visited and flagged. A quad outside the picture gives an empty range.
            const int x0 = std::max(0, int(std::floor(left + halfWidth)) - 1);
            const int x1 = std::min(background.width - 1, int(std::ceil(right + halfWidth)) + 1);
            const int y0 = std::max(0, int(std::floor(halfHeight - top)) - 1);
            const int y1 = std::min(background.height - 1, int(std::ceil(halfHeight - bottom)) + 1);
            for (int py = y0; py <= y1; ++py) {
                for (int px = x0; px <= x1; ++px) {
                    // Pixel centre to scene units: in a 32 x 16 picture, pixel (0, 0) is at
                    // (-15.5, 7.5).
                    const float x = float(px) + 0.5f - halfWidth;
                    const float y = halfHeight - (float(py) + 0.5f);
                    const std::array<float, 4> d = edgeDistances(quad, x, y);
                    const float nearest = *std::min_element(d.begin(), d.end());
                    const std::size_t index = std::size_t(py * background.width + px);
                    // A pixel's half diagonal is about 0.707, so 0.75 flags every pixel that an
                    // edge crosses. A flagged pixel is still blended when its centre is inside.
                    if (std::fabs(nearest) < 0.75f)
                        reference.uncertain[index] = true;
                    if (nearest <= 0)
                        continue;
                    RgbaF& dst = reference.picture.at(px, py);
                    // The gain brightens the colour but leaves alpha alone, so the background is
                    // covered to the same degree at any gain.
                    for (int k = 0; k < 3; ++k)
                        dst[k] = c[k] * gain + dst[k] * (1 - c[3]);
                    dst[3] = c[3] + dst[3] * (1 - c[3]);
                }
            }
        }
    }
    return reference;
}
