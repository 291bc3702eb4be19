/*
 * Compares the bytes of the record's first window with those of the previous call and rebuilds the
 * texture only when they differ.
 */
#include "CVxHdrPlusLutCache.h"

#include "CVxSharedDrawPrograms.h"

#include <cstring>

extern "C" {
#include <libavutil/hdr_dynamic_metadata.h>
}

CQelTexture* CVxHdrPlusLutCache::Get(const AVDynamicHDRPlus& record)
{
    const char* window = reinterpret_cast<const char*>(&record.params[0]);
    const std::size_t size = sizeof(record.params[0]);
    if (m_key.size() == size && std::memcmp(m_key.data(), window, size) == 0)
        return m_texture.get();
    // Stored before the build, so a window whose build failed gives null again without another
    // attempt.
    m_key.assign(window, window + size);
    m_texture.reset();
    CVxRefPtr<CQelTexture> texture;
    if (CVxSharedDrawPrograms::CreateHdrPlusLutTexture(&record, &texture))
        m_texture = std::move(texture);
    return m_texture.get();
}
