/*
 * Holds the built-in choices for re-toning skin and looks them up. VxNearestSkinAction converts a
 * measured colour to Y, Cb, Cr and returns the action of the closest reference tone in a district.
 * That action names either a table, whose file VxSkinTablePath gives, or a style, whose numbers
 * VxSkinAdjustStyleOf gives; its strength travels with it.
 */
#include "VxSkinColorPresets_p.h"

#include "VxYuvPackingCoefficients.h"

#include <cmath>
#include <limits>

namespace {

// A reference tone (Y, Cb, Cr on 0 ... 255) and the action taken for skin nearest it.
struct SReferenceTone {
    float y, cb, cr;
    SVxSkinAction action;
};

// Fills unused places in a district. It lies about 25 away in the weighted distance below, while
// real tones stay under 1 for colours on 0 ... 1, so a filler is not chosen.
constexpr float kEmpty = 9999.9f;

// The first field tells the two kinds of action apart: true here, with the style number left at 0,
// and false in style(), with the table index left at 0.
SVxSkinAction table(int index, double strength)
{
    return { true, index, strength, 0 };
}

SVxSkinAction style(int number, double strength)
{
    return { false, 0, strength, number };
}

// Has to stand before kDistricts, which copies it: objects of one source file are initialised in
// the order of their definitions.
const SReferenceTone kEmptyTone { kEmpty, kEmpty, kEmpty, style(0, 0) };

// The row's position is the district number, so a row put in between would renumber those after
// it. Shorter districts are filled up to five tones.
const std::array<std::array<SReferenceTone, 5>, 8> kDistricts { {
    { { { 174.5122f, 117.9612f, 144.4505f, table(0, 0.35) }, { 146.0149f, 110.9262f, 152.4936f, table(0, 0.7) },
        { 128.8963f, 106.7015f, 155.2281f, table(0, 0.5) }, { 75.8711f, 118.0118f, 153.1361f, style(4, 1) },
        { kEmpty, kEmpty, kEmpty, style(0, 1) } } },
    { { { 174.5225f, 117.9586f, 144.4506f, table(0, 0.35) }, { 145.9952f, 110.8367f, 153.6268f, table(0, 0.7) },
        { 134.9004f, 106.6618f, 155.2985f, table(0, 0.5) }, { 96.9519f, 117.9679f, 146.3206f, table(0, 0.25) },
        kEmptyTone } },
    { { { 166.4909f, 118.0685f, 144.2078f, style(3, 1) }, { 160.6058f, 114.7413f, 149.8525f, table(0, 0.5) },
        { 136.9037f, 108.3714f, 154.4480f, style(2, 1) }, { 121.4357f, 107.0263f, 157.9203f, style(4, 1) },
        { 96.9849f, 117.9662f, 146.3186f, style(5, 1) } } },
    { { { 166.2171f, 118.0710f, 144.2216f, style(3, 0.7) }, { 136.2108f, 108.4379f, 154.3099f, style(2, 1) },
        { 120.5965f, 107.2092f, 157.7237f, style(4, 0.7) }, { 120.5965f, 107.2092f, 157.7237f, table(2, 0.7) },
        kEmptyTone } },
    { { { 166.2171f, 118.0710f, 144.2216f, style(3, 1) }, { 158.4484f, 114.8508f, 149.6598f, table(0, 0.5) },
        { 136.2108f, 108.4379f, 154.3099f, style(2, 1) }, { 106.9452f, 113.9366f, 150.6920f, style(4, 1) },
        kEmptyTone } },
    { { { 166.2171f, 118.0710f, 144.2216f, table(0, 0.35) }, { 135.8335f, 108.4920f, 154.4371f, style(2, 1) },
        { 110.2480f, 112.0036f, 152.5757f, style(4, 0.5) }, kEmptyTone, kEmptyTone } },
    { { { 166.8672f, 118.0225f, 144.3579f, table(0, 0.35) }, { 135.8335f, 108.4920f, 154.4371f, table(0, 0.5) },
        { 110.2480f, 112.0036f, 152.5757f, style(4, 0.5) }, kEmptyTone, kEmptyTone } },
    { { { 162.3809f, 116.6887f, 146.6627f, table(0, 0.5) }, { 136.9037f, 108.3714f, 154.4480f, style(2, 0.7) },
        { 120.5965f, 107.2092f, 157.7237f, style(4, 1) }, { 96.8301f, 118.0949f, 146.0788f, style(5, 1) },
        kEmptyTone } },
} };

} // namespace

SVxSkinAction VxNearestSkinAction(int district, const std::array<float, 3>& skin)
{
    const auto& tones = kDistricts[district >= 0 && district < int(kDistricts.size()) ? std::size_t(district) : 0];
    // BT.709 limited range, 8-bit offsets.
    const SVxYuvPackingCoefficients rec709 = VxYuvPackingCoefficients(2, false);
    const auto component = [&](const float(&weights)[4]) {
        return weights[0] * skin[0] + weights[1] * skin[1] + weights[2] * skin[2] + weights[3];
    };
    const float y = component(rec709.y);
    const float cb = component(rec709.u);
    const float cr = component(rec709.v);
    float nearest = std::numeric_limits<float>::infinity();
    // Stays the answer when no distance compares as smaller, as with a NaN colour.
    SVxSkinAction chosen = tones[0].action;
    for (const SReferenceTone& tone : tones) {
        // The tones are brought down to the 0 ... 1 scale of the converted colour. A luma gap
        // weighs about two thirds of an equal chroma gap.
        const float dy = 0.283f * (tone.y / 255.0f - y);
        const float dcb = 0.416f * (tone.cb / 255.0f - cb);
        const float dcr = 0.411f * (tone.cr / 255.0f - cr);
        const float distance = std::sqrt(dy * dy + dcb * dcb + dcr * dcr);
        // Strictly smaller, so of two equally near tones the earlier one in the row wins.
        if (distance < nearest) {
            nearest = distance;
            chosen = tone.action;
        }
    }
    return chosen;
}

SVxSkinAdjustStyle VxSkinAdjustStyleOf(int style)
{
    switch (style) {
    case 1:
        return { { 0.6f, 0.74f, 0.8f }, 0, 0.35f, 0.05f, 0.9f, 0, 0 };
    case 2:
        return { { 0.69f, 0.79f, 0.84f }, 0, 0.35f, 0.05f, 0.9f, 0, 0 };
    case 3:
        return { { 0.73f, 0.95f, 1.2f }, 0.6f, 0.35f, 0.05f, 0.95f, 1, 0 };
    case 4:
        return { { 0.88f, 1.1f, 1.25f }, 0.2f, 0.26f, 0.05f, 0.9f, 1, 0.08f };
    case 5:
        return { { 0.9f, 1.12f, 1.35f }, 0.3f, 0.26f, 0.05f, 0.9f, 1, 0.08f };
    // Style 0 and unknown numbers get the structure's own initial values.
    default:
        return {};
    }
}

const char* VxSkinTablePath(int tableIndex)
{
    switch (tableIndex) {
    case 0:
        return ":/skincolor/Nature.png";
    case 1:
        return ":/skincolor/fair.zvlut";
    case 2:
        return ":/skincolor/bronze.png";
    default:
        // Null marks an index without a table, so the result needs a check before it is used as a
        // path.
        return nullptr;
    }
}
