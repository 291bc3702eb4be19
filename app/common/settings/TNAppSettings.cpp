#include "TNAppSettings.h"

#include <QLocale>
#include <QSettings>

namespace {

// Each key through a store object of its own, which writes the file when it goes.
QVariant readSetting(const QString& key)
{
    return QSettings().value(key);
}

void writeSetting(const QString& key, const QVariant& value)
{
    QSettings().setValue(key, value);
}

void writeUnlessEmpty(const QString& key, const QString& folder)
{
    if (folder.isEmpty())
        return;
    writeSetting(key, folder);
}

} // namespace

QString getAccountId()
{
    return readSetting(QStringLiteral("accountid")).toString();
}

void setAccountId(const QString& accountId)
{
    writeSetting(QStringLiteral("accountid"), accountId);
}

QString getAccount()
{
    return readSetting(QStringLiteral("account")).toString();
}

void setAccount(const QString& account)
{
    writeSetting(QStringLiteral("account"), account);
}

bool isSubAccount()
{
    return readSetting(QStringLiteral("IsSubAccount")).toBool();
}

void setSubAccount(bool subAccount)
{
    writeSetting(QStringLiteral("IsSubAccount"), subAccount);
}

QDateTime getDelCacheTime()
{
    return readSetting(QStringLiteral("strDelCacheTime")).toDateTime();
}

void setDelCacheTime(const QDateTime& time)
{
    writeSetting(QStringLiteral("strDelCacheTime"), time);
}

int getRetainCacheDays()
{
    return readSetting(QStringLiteral("RetainCacheDays")).toInt();
}

void setRetainCacheDays(int days)
{
    writeSetting(QStringLiteral("RetainCacheDays"), days);
}

bool isAutoDelCache()
{
    return readSetting(QStringLiteral("IsAutoDelCache")).toBool();
}

void setAutoDelCache(bool autoDelete)
{
    writeSetting(QStringLiteral("IsAutoDelCache"), autoDelete);
}

bool isHardDecode()
{
    return readSetting(QStringLiteral("IsHardDecode")).toBool();
}

void setHardDecode(bool hardDecode)
{
    writeSetting(QStringLiteral("IsHardDecode"), hardDecode);
}

bool isHardEncoding()
{
    return readSetting(QStringLiteral("isHardEncoding")).toBool();
}

void setHardEncoding(bool hardEncoding)
{
    writeSetting(QStringLiteral("isHardEncoding"), hardEncoding);
}

QString getExportPath()
{
    return readSetting(QStringLiteral("ExportPath")).toString();
}

void setExportPath(const QString& folder)
{
    writeUnlessEmpty(QStringLiteral("ExportPath"), folder);
}

QString getTemplateExportPath()
{
    return readSetting(QStringLiteral("TemplateExportPath")).toString();
}

void setTemplateExportPath(const QString& folder)
{
    writeUnlessEmpty(QStringLiteral("TemplateExportPath"), folder);
}

QVariant getSettingValue(const QString& key, const QVariant& defaultValue)
{
    return QSettings().value(key, defaultValue);
}

bool setSettingValue(const QString& key, const QVariant& value)
{
    writeSetting(key, value);
    return true;
}

bool isChineseLocale()
{
    return QLocale().name() == QLatin1String("zh_CN");
}
