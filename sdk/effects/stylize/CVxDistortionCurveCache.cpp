/*
 * Turns curve texts into lookup textures and keeps them in a list ordered by use. Get moves a hit
 * to the front; a miss builds, uploads and inserts a texture, then drops the oldest beyond
 * kCapacity.
 */
#include "CVxDistortionCurveCache_p.h"

#include "CQelContext.h"
#include "QelTextureFormat.h"
#include "VxCurveTable_p.h"

#include <algorithm>
#include <cmath>

std::array<std::uint8_t, 1024> CVxDistortionCurveCache::CurveTexels(const CVxString& text)
{
    std::array<std::uint8_t, 1024> texels {};
    FillCurveTable(text, 256, [&texels](float value, std::uint32_t i) {
        const float v = std::clamp(value, -1.0f, 1.0f);
        // Rounds the magnitude to 16 bits: -0.5 gives 32768, stored as red 128, green 0 and blue
        // 0.
        const auto n = std::uint32_t(std::fabs(v) * 65535.0f + 0.5f);
        texels[4 * i] = std::uint8_t(n / 256);
        texels[4 * i + 1] = std::uint8_t(n % 256);
        texels[4 * i + 2] = v >= 0 ? 255 : 0;
        texels[4 * i + 3] = 255;
    });
    return texels;
}

CQelTexture* CVxDistortionCurveCache::Get(const CVxString& text)
{
    const auto found = std::find_if(m_entries.begin(), m_entries.end(), [&](const auto& entry) { return entry.first == text; });
    if (found != m_entries.end()) {
        // Relinks the node without copying it, so the texture pointer stays the same.
        m_entries.splice(m_entries.begin(), m_entries, found);
        return m_entries.front().second.get();
    }
    CQelContext* context = CQelContext::GetCurrent();
    if (!context)
        return nullptr;
    CVxRefPtr<CQelTexture> texture(context->CreateTexture(QelFormatRGBA8, { 256, 1 }, 1, 0));
    const std::array<std::uint8_t, 1024> texels = CurveTexels(text);
    // A failure is not cached, so the next call with this text tries again.
    if (!texture || !context->UploadTextureImage(texture.get(), texels.data(), 1024, 0, 0, 256, 1, 0, 0))
        return nullptr;
    m_entries.emplace_front(text, std::move(texture));
    if (m_entries.size() > kCapacity)
        m_entries.pop_back();
    return m_entries.front().second.get();
}
