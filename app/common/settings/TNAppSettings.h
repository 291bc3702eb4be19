#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>

// The application's user settings: one function per key and direction, each on a short-lived
// QSettings of the running application (the INI store ~/.config/ZelVan/Tarnelo.conf), so that any
// thread may call them. An absent or unconvertible value reads as its type's empty value. The
// remembered password is kept by the desktop's Secret Service, never by the settings store.

QString getAccountId();
void setAccountId(const QString& accountId);
QString getAccount();
void setAccount(const QString& account);
bool isSubAccount();
void setSubAccount(bool subAccount);

// The remembered password. Empty when nothing is remembered or the Secret Service cannot be
// reached; storing an empty password forgets it. A password still found in the settings store
// (where older versions kept it) is moved into the Secret Service and removed from the file, and is
// removed from the file even when the service cannot take it.
QString getPassword();
void setPassword(const QString& password);

QDateTime getDelCacheTime();
void setDelCacheTime(const QDateTime& time);
// A stored 0 (or none) means this many days.
constexpr int kDefaultRetainCacheDays = 30;
int getRetainCacheDays();
void setRetainCacheDays(int days);
bool isAutoDelCache();
void setAutoDelCache(bool autoDelete);

bool isHardDecode();
void setHardDecode(bool hardDecode);
bool isHardEncoding();
void setHardEncoding(bool hardEncoding);

// An empty folder leaves the stored one as it is.
QString getExportPath();
void setExportPath(const QString& folder);
QString getTemplateExportPath();
void setTemplateExportPath(const QString& folder);

// Keys without accessors of their own ("MediaLastPath", "AudioLastPath", "accountList", ...).
QVariant getSettingValue(const QString& key, const QVariant& defaultValue);
bool setSettingValue(const QString& key, const QVariant& value);

// Whether the system locale is Chinese: the default QLocale's name is exactly "zh_CN".
bool isChineseLocale();
