#pragma once

#include "TNAppSettings.h"
#include "TNNetworkTrust.h"

#include <QString>
#include <QVariant>

// Trusts a loopback server's authority through the program's setting for one row, then restores
// the setting.
class CBenchTrustedAuthority {
public:
    explicit CBenchTrustedAuthority(const QString& file)
        : m_previous(getSettingValue(QString::fromLatin1(NetworkCaCertificatesKey), QVariant()).toString())
    {
        setSettingValue(QString::fromLatin1(NetworkCaCertificatesKey), file);
    }
    ~CBenchTrustedAuthority() { setSettingValue(QString::fromLatin1(NetworkCaCertificatesKey), m_previous); }
    CBenchTrustedAuthority(const CBenchTrustedAuthority&) = delete;
    CBenchTrustedAuthority& operator=(const CBenchTrustedAuthority&) = delete;

private:
    QString m_previous;
};
