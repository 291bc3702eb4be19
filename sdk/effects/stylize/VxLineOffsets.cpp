/*
 * Draws a speed and a phase per line from the caller's generator, then turns them into one frame's
 * row of 8-bit texels. Swipe reads the speeds alone. Blur reads both tables at the same index, so
 * speeds must be at least as long as phases.
 */
#include "VxLineOffsets_p.h"

#include <cmath>

SVxLineTables VxLineRandomTables(std::uint32_t lines, std::minstd_rand& generator)
{
    SVxLineTables tables;
    for (std::uint32_t i = 0; i < lines; ++i)
        tables.speeds.push_back(float(generator() % 2000) / 1000.0f + 1.0f);
    // A loop of its own, since drawing speeds and phases alternately would change both tables for
    // a given seed.
    for (std::uint32_t i = 0; i < lines; ++i)
        tables.phases.push_back(float(generator() % 500) / 1000.0f);
    return tables;
}

SVxLineOffsets VxLineOffsets(const SVxLineTables& tables, bool swipe, std::int32_t angle, float progress, bool topDown)
{
    SVxLineOffsets offsets;
    offsets.blurCoeff = swipe ? 1.0f : 0.05f;
    offsets.horizontal = angle == 0 || angle == 180;
    const auto append = [&offsets](float value) {
        offsets.texels.insert(offsets.texels.end(), { std::uint8_t(value * 255.0f), 0, 0, 0 });
    };
    if (swipe) {
        // Columns slide the same way on screen whichever way the input's rows are stored.
        offsets.swipeInverse = angle == 180 || (angle == 90 && topDown) || (angle == 270 && !topDown);
        for (const float speed : tables.speeds) {
            float v = (speed * progress) * (speed * progress);
            // A finished line returns to offset 0: speed 2 gives 0.25 (texel 63) at progress 0.25,
            // but 0 from progress 0.5 on.
            if (!(v < 1.0f))
                v = 0.0f;
            append(v);
        }
        return offsets;
    }
    for (std::size_t i = 0; i < tables.phases.size(); ++i) {
        float e = progress * tables.speeds[i] + tables.phases[i];
        if (!(e < 1.0f))
            e = 0.0f;
        float s = std::sin(float((double(e) - 0.5) * 2.0 * M_PI));
        if (!(s > 0.0f))
            s = 0.0f;
        if (i % 2 == 0)
            s = -s;
        append((s + 1.0f) * 0.5f);
    }
    return offsets;
}
