#pragma once

#include <locale.h>

// Gives the calling thread a locale of its own for one scope (newlocale/uselocale), so that a test
// sees another local 8-bit encoding without touching the process's locale or other tests.
class VxScopedThreadLocale {
public:
    explicit VxScopedThreadLocale(const char* name)
        : m_locale(newlocale(LC_ALL_MASK, name, static_cast<locale_t>(nullptr)))
        , m_previous(m_locale ? uselocale(m_locale) : static_cast<locale_t>(nullptr))
    {
    }
    VxScopedThreadLocale(const VxScopedThreadLocale&) = delete;
    VxScopedThreadLocale& operator=(const VxScopedThreadLocale&) = delete;
    ~VxScopedThreadLocale()
    {
        if (!m_locale)
            return;
        uselocale(m_previous);
        freelocale(m_locale);
    }

    bool isValid() const { return m_locale != static_cast<locale_t>(nullptr); }

private:
    locale_t m_locale;
    locale_t m_previous;
};
