/*
 * Plans an echo in plain arithmetic: which history frames to blend, and the gain and opacity of
 * each. Selection and gains both run oldest first, so equal indices belong together when both get
 * the same count. Lists that are too short repeat their last entry.
 */
#include "VxVideoEchoPlan_p.h"

#include <algorithm>
#include <cmath>

std::vector<std::size_t> VxVideoEchoSelection(std::size_t historySize, int count, int interval)
{
    std::vector<std::size_t> taken;
    if (historySize == 0 || count <= 0)
        return taken;
    const std::size_t step = std::size_t(std::max(interval, 1));
    for (std::size_t i = 0; i < historySize && taken.size() < std::size_t(count); i += step)
        taken.push_back(i);
    // Five frames, count 4 and interval 2 take 0, 2, 4 and then 4 again, reversed to 4, 4, 2, 0.
    while (taken.size() < std::size_t(count))
        taken.push_back(taken.back());
    std::reverse(taken.begin(), taken.end());
    return taken;
}

std::vector<std::array<float, 3>> VxVideoEchoGains(int count, const std::vector<std::array<float, 4>>& colors)
{
    std::vector<std::array<float, 3>> gains(std::size_t(std::max(count, 0)));
    for (std::size_t i = 0; i < gains.size(); ++i) {
        if (!colors.empty()) {
            const std::array<float, 4>& c = colors[std::min(i, colors.size() - 1)];
            gains[i] = { c[0], c[1], c[2] };
            continue;
        }
        // A lone frame counts as the newest and comes out red, which also avoids dividing by zero.
        const float t = gains.size() > 1 ? float(i) / float(gains.size() - 1) : 1.0f;
        const float a = std::exp(-8 * t * t);
        const float b = std::exp(-8 * (1 - t) * (1 - t));
        gains[i] = { b, std::max(1 - a - b, 0.0f), a };
    }
    return gains;
}

float VxVideoEchoOpacity(std::size_t slot, const std::vector<float>& opacities)
{
    if (opacities.empty())
        return 0.2f;
    return opacities[std::min(slot, opacities.size() - 1)];
}
