#pragma once

#include <QList>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QString>

// The settings key of a PEM file whose certificates every request trusts beside the system's own
// (a company's or a test server's authority). Unset, only the system's authorities are trusted.
inline constexpr char NetworkCaCertificatesKey[] = "Network/CaCertificates";

// The TLS settings of a request: peers are always verified, against the system's authorities and
// those of the configured file. A file that cannot be read or holds no certificate adds nothing
// (logged once for each version of the file). Any thread.
QSslConfiguration networkSslConfiguration();

// The authorities of the configured file alone, for a TLS client of our own that trusts them
// beside the system's store; none when the setting is unset or its file adds nothing. Any thread.
QList<QSslCertificate> networkAddedAuthorities();
