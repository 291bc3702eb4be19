#pragma once

#include <string>

// A non-owning view of Latin-1 bytes, passed by value. The size always travels with the bytes, so
// no operation that takes a view scans for a terminator; the bytes may hold zeros and need no
// terminator. A null pointer is the null view and always has size 0.
class CVxLatin1String {
public:
    constexpr CVxLatin1String() noexcept = default;
    // Takes the length up to the zero byte; a null pointer gives the null view.
    constexpr explicit CVxLatin1String(const char* text) noexcept
        : m_size(text ? static_cast<int>(std::char_traits<char>::length(text)) : 0)
        , m_data(text)
    {
    }
    constexpr CVxLatin1String(const char* text, int size) noexcept
        : m_size(text && size > 0 ? size : 0)
        , m_data(text)
    {
    }

    constexpr int size() const noexcept { return m_size; }
    constexpr const char* data() const noexcept { return m_data; }
    constexpr const char* latin1() const noexcept { return m_data; }
    constexpr bool isNull() const noexcept { return !m_data; }
    constexpr bool isEmpty() const noexcept { return m_size == 0; }

private:
    int m_size = 0;
    const char* m_data = nullptr;
};

static_assert(sizeof(CVxLatin1String) == 16, "the view is passed by value as {size, data}");
