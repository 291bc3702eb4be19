#pragma once

#include "CVxAudioCopierConverter_p.h"

#include <cstddef>
#include <deque>

// The copier's converters, most recently used first, at most kCapacity of them, so that repeated
// conversions between the same layouts cost no set-up. Used by the copier's rendering thread only.
class CVxAudioCopierConverterCache {
public:
    static constexpr std::size_t kCapacity = 5;

    // The converter built for the conversion, moved to the front; null when none is held.
    SwrContext* find(const SVxAudioConversion& conversion);
    // Puts the converter at the front, freeing the least recently used one when the cache is full.
    SwrContext* add(std::unique_ptr<CVxAudioCopierConverter> converter);

    std::size_t size() const { return m_converters.size(); }

private:
    std::deque<std::unique_ptr<CVxAudioCopierConverter>> m_converters;
};
