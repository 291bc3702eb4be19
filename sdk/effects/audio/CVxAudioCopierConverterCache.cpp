#include "CVxAudioCopierConverterCache_p.h"

#include <algorithm>
#include <utility>

SwrContext* CVxAudioCopierConverterCache::find(const SVxAudioConversion& conversion)
{
    const auto hit = std::find_if(m_converters.begin(), m_converters.end(),
        [&](const std::unique_ptr<CVxAudioCopierConverter>& held) { return held->conversion() == conversion; });
    if (hit == m_converters.end())
        return nullptr;
    std::unique_ptr<CVxAudioCopierConverter> converter = std::move(*hit);
    m_converters.erase(hit);
    m_converters.push_front(std::move(converter));
    return m_converters.front()->context();
}

SwrContext* CVxAudioCopierConverterCache::add(std::unique_ptr<CVxAudioCopierConverter> converter)
{
    if (m_converters.size() >= kCapacity)
        m_converters.pop_back();
    m_converters.push_front(std::move(converter));
    return m_converters.front()->context();
}
