#include "TNAppSettings.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace {

TEST(TNAppSettingsTest, OnlySimplifiedChineseOfChinaIsChinese)
{
    const QLocale previous;
    const struct {
        const char* locale;
        bool chinese;
    } cases[] = { { "zh_CN", true }, { "zh_TW", false }, { "zh_HK", false }, { "en_US", false }, { "C", false } };
    for (const auto& c : cases) {
        QLocale::setDefault(QLocale(QString::fromLatin1(c.locale)));
        EXPECT_EQ(isChineseLocale(), c.chinese) << c.locale;
    }
    QLocale::setDefault(previous);
}

} // namespace
