#include "NumericLocale.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

// localedef writes the locale under a folder of the process's own; it goes when the process ends.
class CGermanLocaleFolder {
public:
    CGermanLocaleFolder()
        : m_folder(std::filesystem::temp_directory_path() / ("vx-numeric-locale-" + std::to_string(getpid())))
    {
        std::filesystem::create_directories(m_folder);
        const std::string command
            = "localedef -i de_DE -f UTF-8 '" + (m_folder / "de_DE.UTF-8").string() + "' >/dev/null 2>&1";
        m_built = std::system(command.c_str()) == 0;
        setenv("LOCPATH", m_folder.c_str(), 1);
    }
    ~CGermanLocaleFolder() { std::filesystem::remove_all(m_folder); }

    bool built() const { return m_built; }

private:
    std::filesystem::path m_folder;
    bool m_built = false;
};

} // namespace

void UseNumericLocale(ENumericLocale locale)
{
    if (locale == ENumericLocale::C) {
        std::setlocale(LC_NUMERIC, "C");
        return;
    }
    static const CGermanLocaleFolder folder;
    // The sources localedef reads come with the locales package (scripts/install-deps).
    ASSERT_TRUE(folder.built()) << "localedef cannot build de_DE.UTF-8";
    ASSERT_NE(std::setlocale(LC_NUMERIC, "de_DE.UTF-8"), nullptr);
    char check[8];
    std::snprintf(check, sizeof check, "%.1f", 1.5);
    ASSERT_STREQ(check, "1,5");
}

const char* NumericLocaleName(ENumericLocale locale)
{
    return locale == ENumericLocale::C ? "C" : "German";
}
