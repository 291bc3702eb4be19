#include "TNAppSettings.h"

#include "TNSecretService_p.h"

#include <QSettings>

namespace {

const char* const kPasswordEntry = "password";

// Older versions kept the password in the settings file as it was typed. It leaves the file on
// the first look, whatever becomes of it afterwards, and the file is rewritten at once.
QString takePasswordFromSettingsFile()
{
    QSettings settings;
    const QString key = QString::fromLatin1(kPasswordEntry);
    if (!settings.contains(key))
        return QString();
    const QString password = settings.value(key).toString();
    settings.remove(key);
    settings.sync();
    return password;
}

} // namespace

QString getPassword()
{
    const QString leftInSettings = takePasswordFromSettingsFile();
    const STNSecretLookup remembered = lookupSecret(kPasswordEntry);
    if (!remembered.reached)
        return QString();
    if (remembered.found)
        return remembered.secret;
    if (!leftInSettings.isEmpty())
        storeSecret(kPasswordEntry, leftInSettings);
    return leftInSettings;
}

void setPassword(const QString& password)
{
    takePasswordFromSettingsFile();
    if (password.isEmpty()) {
        clearSecret(kPasswordEntry);
        return;
    }
    storeSecret(kPasswordEntry, password);
}
