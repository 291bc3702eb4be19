#include "VxUiLanguage.h"

#include "CVxMessageLogger.h"
#include "CVxNeverDestroyed.h"

#include <QLocale>

#include <mutex>

namespace {

CVxString& storedUiLanguage()
{
    static CVxNeverDestroyed<CVxString> language("en_US");
    return language.get();
}

} // namespace

CVxString VxUiLanguageCodeOf(const QStringList& uiLanguages)
{
    if (uiLanguages.isEmpty()) {
        CVxMessageLogger().warning("Failed to detect any UI languages!");
        return CVxString("en_US");
    }
    const QStringList parts = uiLanguages.first().split(QLatin1Char('-'), Qt::SkipEmptyParts);
    if (parts.isEmpty() || parts.first() != QLatin1String("zh"))
        return CVxString("en_US");
    static const QStringList chineseRegionsAndScripts { "CN", "TW", "HK", "Hans", "Hant" };
    if (parts.size() == 1 || chineseRegionsAndScripts.contains(parts.at(1)))
        return CVxString("zh_CN");
    return CVxString("en_US");
}

void detectUiLanguage()
{
    storedUiLanguage() = VxUiLanguageCodeOf(QLocale::system().uiLanguages());
}

const CVxString& VxUiLanguage()
{
    static std::once_flag detected;
    std::call_once(detected, detectUiLanguage);
    return storedUiLanguage();
}
