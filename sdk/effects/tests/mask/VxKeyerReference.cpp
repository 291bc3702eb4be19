/*
 * Computes on the CPU the picture a keyer should give for an input and a setup, pixel by pixel.
 * KeyerReference picks one of three keys by mode, and each key returns a colour with its new
 * alpha. That result goes through Blended and then Stored, so an 8-bit run rounds after each pass.
 * With shrink on, two ShrinkPass calls follow, across and then down, and premultiplying waits for
 * the second.
 */
#include "VxKeyerReference.h"

#include "VxMasterKeyerUniforms_p.h"

#include <algorithm>
#include <cmath>

namespace {

// The edges must differ, or the division gives no usable t. Halfway between them t is 0.5 and the
// result 0.5 * 0.5 * 2 = 0.5.
float Smoothstep(float edge0, float edge1, float x)
{
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

RgbaF Stored(RgbaF pixel, bool eightBit)
{
    // Only an 8-bit target clamps and rounds: 0.5 becomes 128 / 255. Otherwise values outside 0..1
    // pass unchanged.
    if (eightBit) {
        for (float& channel : pixel)
            channel = std::round(std::clamp(channel, 0.0f, 1.0f) * 255.0f) / 255.0f;
    }
    return pixel;
}

// What a premultiplying pass stores of the shader's colour; an 8-bit target takes the shader's
// colour clamped to 0..1 before blending.
RgbaF Blended(RgbaF shader, bool premultiply, bool eightBit)
{
    // Clamping has to precede the multiplication: colour 1.5 at alpha 0.5 gives 0.5, not 0.75.
    if (eightBit) {
        for (float& channel : shader)
            channel = std::clamp(channel, 0.0f, 1.0f);
    }
    if (!premultiply)
        return shader;
    return { shader[0] * shader[3], shader[1] * shader[3], shader[2] * shader[3], shader[3] };
}

RgbaF ChromaKey(const RgbaF& c, const SKeyerSetup& setup, bool premultiply)
{
    const float rgb[3] = { setup.key[0], setup.key[1], setup.key[2] };
    const SVxChromaKeyUniforms k = VxChromaKeyUniforms(rgb, setup.softness, setup.aperture, setup.spillIntensity);
    const float a = c[3];
    // Undoes the input's premultiplication; the floor avoids 0 / 0 where alpha is zero.
    const float r = c[0] / std::max(a, 1.0e-6f);
    const float g = c[1] / std::max(a, 1.0e-6f);
    const float b = c[2] / std::max(a, 1.0e-6f);
    const float luma = 0.2126f * r + 0.7152f * g + 0.0722f * b;
    const float u = -0.09991f * r - 0.33609f * g + 0.436f * b;
    const float v = 0.436f * r - 0.3960227f * g - 0.0399773f * b;
    // The matrix is read column by column. It turns the chroma so that x is compared with the
    // key's chroma length and y measures the distance to either side.
    float x = k.uvRotMatrix[0] * u + k.uvRotMatrix[2] * v;
    const float y = k.uvRotMatrix[1] * u + k.uvRotMatrix[3] * v;
    // For an aperture below pi the tangent is negative, so the limit on x rises with the distance
    // from the axis and the keyed region is a wedge.
    const float tu = k.keyChromaLength - std::fabs(y) * std::tan((k.aperture - 3.14159f) / 2.0f);
    const float lbu = tu - k.softBorderWidth;
    // Up to lbu the pixel is kept, and from tu on it is keyed out except for its luma difference:
    // a difference of 0.3 leaves about 0.21.
    float key = std::clamp(1.0f - (Smoothstep(lbu, tu, x) - std::fabs(luma - k.keyLuma) / 1.41421f), 0.0f, 1.0f);
    if (!premultiply)
        key *= a;
    if (a == 0.0f)
        key = 0.0f;
    if (!setup.spill)
        return { r * a, g * a, b * a, key * a };
    // Changes x only after the key has been taken from it, so spill removal alters the colour but
    // not the alpha. Luma is kept when the chroma is turned back.
    if (x >= k.spillRemovalThreshold)
        x = (x - k.keyChromaLength) * k.spillRemovalFactor;
    const float us = k.uvInvRotMatrix[0] * x + k.uvInvRotMatrix[2] * y;
    const float vs = k.uvInvRotMatrix[1] * x + k.uvInvRotMatrix[3] * y;
    return { (luma + 1.8059701f * vs) * a, (luma - 0.21482f * us - 0.5368414f * vs) * a, (luma + 2.12798f * us) * a,
        key * a };
}

RgbaF HsvKey(const RgbaF& c, const SKeyerSetup& setup)
{
    const float rgb[3] = { setup.key[0], setup.key[1], setup.key[2] };
    const SVxHsvKeyCentre centre = VxHsvKeyCentre(rgb);
    const float u = -0.09991f * c[0] - 0.33609f * c[1] + 0.436f * c[2];
    const float v = 0.615f * c[0] - 0.55861f * c[1] - 0.05639f * c[2];
    const float hue = std::atan2(0.866f * (c[1] - c[2]), 0.5f * (2.0f * c[0] - c[1] - c[2])) * 57.29578f;
    const float sat = std::sqrt(u * u + v * v) / 0.75387f;
    const float val = std::max({ c[0], c[1], c[2] });
    // The floors keep the divisions below finite when a roll-off is zero.
    const float hrf = std::max(setup.hueRollOff, 0.01f);
    const float srf = std::max(setup.satRollOff, 0.01f);
    const float vrf = std::max(setup.valRollOff, 0.01f);
    float dh = hue - centre.hue;
    // Takes the short way round the hue circle: 170 against -170 differs by 340, which becomes
    // -20.
    if (dh >= 180.0f)
        dh -= 360.0f;
    if (dh <= -180.0f)
        dh += 360.0f;
    // Each factor is 1 within half its width and falls linearly to 0 over its roll-off. With
    // aperture 40 and roll-off 10, a hue 25 away gives (20 + 10 - 25) / 10 = 0.5. One zero factor
    // keeps the pixel.
    const float key = std::clamp((setup.aperture / 2.0f + hrf - std::fabs(dh)) / hrf, 0.0f, 1.0f)
        * std::clamp((setup.satWidth / 2.0f + srf - std::fabs(sat - centre.saturation)) / srf, 0.0f, 1.0f)
        * std::clamp((setup.valWidth / 2.0f + vrf - std::fabs(val - centre.value)) / vrf, 0.0f, 1.0f);
    return { c[0], c[1], c[2], (1.0f - key) * c[3] };
}

RgbaF RgbKey(const RgbaF& c, const SKeyerSetup& setup, bool premultiply)
{
    const float aperture = setup.aperture / 360.0f;
    const float srf = 1.0f - setup.rgbSoftness;
    const float dr = c[0] - setup.key[0];
    const float dg = c[1] - setup.key[1];
    const float db = c[2] - setup.key[2];
    const float d = std::sqrt(dr * dr + dg * dg + db * db);
    float key = 0.0f;
    // Aperture 90 gives a radius of 0.25. With softness 0.9 the ramp starts at 0.1, so a distance
    // of 0.175 gives 0.5. When the ramp would start at or beyond the radius, the edge is hard.
    if (d > aperture)
        key = 1.0f;
    else if (aperture > srf)
        key = Smoothstep(srf, aperture, d);
    key = std::clamp(key, 0.0f, 1.0f);
    if (!premultiply)
        key *= c[3];
    return { c[0], c[1], c[2], key };
}

// One shrink pass along (dx, dy) of the picture.
SCpuImage ShrinkPass(const SCpuImage& picture, int dx, int dy, float sigma, bool premultiply, bool eightBit)
{
    const SVxShrinkKernel kernel = VxShrinkKernel(sigma);
    return SCpuImage::Generate(picture.width, picture.height, [&](int x, int y) {
        const float taps[5] = { kernel.weights[0], kernel.weights[1], kernel.weights[2], kernel.weights[1],
            kernel.weights[0] };
        float s = 0;
        for (int i = 0; i < 5; ++i)
            s += picture.clamped(x + (i - 2) * dx, y + (i - 2) * dy)[3] * taps[i];
        // Missing alpha around the pixel lowers its own; the cap stops the result falling below 0.
        // Colour is taken from the centre alone.
        s = std::min(kernel.sum - s, 1.0f);
        const RgbaF& centre = picture.at(x, y);
        return Stored(Blended({ centre[0], centre[1], centre[2], 1.0f - s }, premultiply, eightBit), eightBit);
    });
}

} // namespace

SCpuImage KeyerReference(const SCpuImage& input, const SKeyerSetup& setup, bool eightBit)
{
    const bool shrink = setup.shrink >= 0.01f;
    // Premultiplying before the shrink would scale the colour by alpha a second time in the last
    // pass.
    const bool premultiply = !shrink && !setup.noPremultiply;
    const SCpuImage keyed = SCpuImage::Generate(input.width, input.height, [&](int x, int y) {
        const RgbaF& c = input.at(x, y);
        RgbaF shader {};
        // Any mode other than 1 or 2 takes the chroma key.
        if (setup.mode == 1)
            shader = HsvKey(c, setup);
        else if (setup.mode == 2)
            shader = RgbKey(c, setup, premultiply);
        else
            shader = ChromaKey(c, setup, premultiply);
        return Stored(Blended(shader, premultiply, eightBit), eightBit);
    });
    if (!shrink)
        return keyed;
    const SCpuImage across = ShrinkPass(keyed, 1, 0, setup.shrink, false, eightBit);
    return ShrinkPass(across, 0, 1, setup.shrink, !setup.noPremultiply, eightBit);
}
