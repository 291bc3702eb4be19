#pragma once

#include <QString>

#include <atomic>

class CTNLoopbackHttpsServer;
struct STNRecordedRequest;

// The account and keys the loopback material and login server knows.
struct STNMaterialServerAccount {
    QString loginName = QStringLiteral("alice@example.org");
    QString password = QStringLiteral("correct horse");
    QString cipherKey = QStringLiteral("k3yOfSixteen0001");
    QString clientKey = QStringLiteral("0123456789abcdef0123456789abcdef");
    QString clientSecret = QStringLiteral("fedcba9876543210fedcba9876543210");
    QString token = QStringLiteral("T0KEN-1");
    QString nanoId = QStringLiteral("N-42");
};

// Plays the material and login server on a loopback server as the program relies on it: the
// multipart login (the password deciphered with the account's key, the client key as appId),
// the signed list pages of every view (the "token" header required for the user's views) with
// covers on the same server, and the covers themselves. Points the Network settings of the
// production environment at the server and the account's keys while it lives.
class CTNLoopbackMaterialServer {
public:
    CTNLoopbackMaterialServer(CTNLoopbackHttpsServer& server, const STNMaterialServerAccount& account = {});
    ~CTNLoopbackMaterialServer();

    const STNMaterialServerAccount& account() const { return m_account; }
    int logins() const { return m_logins; }
    int refusedLogins() const { return m_refusedLogins; }
    // List requests whose signature or token was wrong.
    int refusedPages() const { return m_refusedPages; }

private:
    QByteArray login(const STNRecordedRequest& request);
    QByteArray page(const STNRecordedRequest& request, bool needsToken);

    CTNLoopbackHttpsServer& m_server;
    const STNMaterialServerAccount m_account;
    std::atomic<int> m_logins { 0 };
    std::atomic<int> m_refusedLogins { 0 };
    std::atomic<int> m_refusedPages { 0 };
};

// The cover the server gives the material: a small PNG of a colour of its own.
QByteArray coverFor(const QString& id);

// The reverse of the login's password form, for servers of tests; empty when it does not decipher.
QString decipherPassword(const QString& base64, const QString& key);
