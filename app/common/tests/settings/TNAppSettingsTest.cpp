#include "TNAppSettings.h"
#include "TNSettingsFileText.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QSettings>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Each test starts from a first run: no settings file.
class TNAppSettingsTest : public ::testing::Test {
protected:
    void SetUp() override { clearSettingsStore(); }
    void TearDown() override { clearSettingsStore(); }

    static QStringList keysInFile()
    {
        QStringList keys;
        for (const QByteArray& line : settingsFileBytes().split('\n')) {
            const int equals = line.indexOf('=');
            if (equals > 0)
                keys.append(QString::fromUtf8(line.left(equals)));
        }
        return keys;
    }
};

TEST_F(TNAppSettingsTest, AFirstRunReadsEmptyValues)
{
    EXPECT_EQ(getAccountId(), QString());
    EXPECT_EQ(getAccount(), QString());
    EXPECT_FALSE(isSubAccount());
    EXPECT_FALSE(getDelCacheTime().isValid());
    EXPECT_EQ(getRetainCacheDays(), 0);
    EXPECT_FALSE(isAutoDelCache());
    EXPECT_FALSE(isHardDecode());
    EXPECT_FALSE(isHardEncoding());
    EXPECT_EQ(getExportPath(), QString());
    EXPECT_EQ(getTemplateExportPath(), QString());
    EXPECT_EQ(getSettingValue(QStringLiteral("MediaLastPath"), QStringLiteral("/opt/tarnelo")),
        QVariant(QStringLiteral("/opt/tarnelo")));
}

// Other parts of the program and older versions read these keys by name: the names, their case
// included, are part of the file.
TEST_F(TNAppSettingsTest, EachValueGoesToTheFileUnderItsOwnKey)
{
    const QDateTime deleted(QDate(2024, 3, 2), QTime(14, 5, 9));
    const struct {
        const char* key;
        std::function<void()> store;
        QVariant stored;
        std::function<QVariant()> read;
    } cases[] = {
        { "accountid", [] { setAccountId(QStringLiteral("u-17")); }, QStringLiteral("u-17"),
            [] { return QVariant(getAccountId()); } },
        { "account", [] { setAccount(QStringLiteral("ada")); }, QStringLiteral("ada"),
            [] { return QVariant(getAccount()); } },
        { "IsSubAccount", [] { setSubAccount(true); }, true, [] { return QVariant(isSubAccount()); } },
        { "strDelCacheTime", [&] { setDelCacheTime(deleted); }, deleted, [] { return QVariant(getDelCacheTime()); } },
        { "RetainCacheDays", [] { setRetainCacheDays(45); }, 45, [] { return QVariant(getRetainCacheDays()); } },
        { "IsAutoDelCache", [] { setAutoDelCache(true); }, true, [] { return QVariant(isAutoDelCache()); } },
        { "IsHardDecode", [] { setHardDecode(true); }, true, [] { return QVariant(isHardDecode()); } },
        { "isHardEncoding", [] { setHardEncoding(true); }, true, [] { return QVariant(isHardEncoding()); } },
        { "ExportPath", [] { setExportPath(QStringLiteral("/home/ada/Videos")); }, QStringLiteral("/home/ada/Videos"),
            [] { return QVariant(getExportPath()); } },
        { "TemplateExportPath", [] { setTemplateExportPath(QStringLiteral("/srv/templates")); },
            QStringLiteral("/srv/templates"), [] { return QVariant(getTemplateExportPath()); } },
        { "MediaLastPath", [] { EXPECT_TRUE(setSettingValue(QStringLiteral("MediaLastPath"), QStringLiteral("/m"))); },
            QStringLiteral("/m"),
            [] { return getSettingValue(QStringLiteral("MediaLastPath"), QStringLiteral("/d")); } },
    };
    QStringList expectedKeys;
    for (const auto& c : cases) {
        c.store();
        expectedKeys.append(QString::fromLatin1(c.key));
        EXPECT_EQ(c.read(), c.stored) << c.key;
        QStringList keys = keysInFile();
        keys.sort();
        expectedKeys.sort();
        EXPECT_EQ(keys, expectedKeys) << c.key;
    }
}

TEST_F(TNAppSettingsTest, EmptyFoldersLeaveTheStoredOnesButAnEmptyAccountIsStored)
{
    setExportPath(QStringLiteral("/exports"));
    setTemplateExportPath(QStringLiteral("/templates"));
    setAccount(QStringLiteral("ada"));
    setExportPath(QString());
    setTemplateExportPath(QString());
    setAccount(QString());
    EXPECT_EQ(getExportPath(), QStringLiteral("/exports"));
    EXPECT_EQ(getTemplateExportPath(), QStringLiteral("/templates"));
    EXPECT_EQ(getAccount(), QString());
    EXPECT_TRUE(keysInFile().contains(QStringLiteral("account")));
}

// Values a user or an older version wrote by hand read as their type's empty value when they do
// not convert.
TEST_F(TNAppSettingsTest, UnconvertibleValuesReadEmpty)
{
    QFile file(settingsFilePath());
    QDir().mkpath(QFileInfo(file).path());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[General]\nRetainCacheDays=thirty\nstrDelCacheTime=yesterday\nIsHardDecode=false\n");
    file.close();
    QSettings().sync();
    EXPECT_EQ(getRetainCacheDays(), 0);
    EXPECT_FALSE(getDelCacheTime().isValid());
    EXPECT_FALSE(isHardDecode());
}

TEST(TNAppSettingsLocaleTest, OnlySimplifiedChineseOfChinaIsChinese)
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
