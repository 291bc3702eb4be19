#pragma once

#include <cstdint>
#include <cstdlib>
#include <cstring>

// 32-bit words collected while a base is parsed: the first N inline, then on the heap, doubling.
// append is false when the heap is exhausted, which the parser reports as a document too large.
template <int N> class CVxJsonWordList {
public:
    CVxJsonWordList() = default;
    CVxJsonWordList(const CVxJsonWordList&) = delete;
    CVxJsonWordList& operator=(const CVxJsonWordList&) = delete;
    ~CVxJsonWordList()
    {
        if (m_words != m_inline)
            std::free(m_words);
    }

    std::uint32_t size() const { return m_size; }
    std::uint32_t* begin() { return m_words; }
    std::uint32_t* end() { return m_words + m_size; }
    void truncate(std::uint32_t size) { m_size = size; }

    bool append(std::uint32_t word)
    {
        if (m_size == m_capacity && !grow())
            return false;
        m_words[m_size++] = word;
        return true;
    }

private:
    bool grow()
    {
        const std::size_t capacity = 2 * std::size_t(m_capacity);
        auto* heap = static_cast<std::uint32_t*>(std::malloc(capacity * sizeof(std::uint32_t)));
        if (!heap || capacity > UINT32_MAX) {
            std::free(heap);
            return false;
        }
        std::memcpy(heap, m_words, m_size * sizeof(std::uint32_t));
        if (m_words != m_inline)
            std::free(m_words);
        m_words = heap;
        m_capacity = std::uint32_t(capacity);
        return true;
    }

    std::uint32_t m_inline[N];
    std::uint32_t* m_words = m_inline;
    std::uint32_t m_size = 0;
    std::uint32_t m_capacity = N;
};
