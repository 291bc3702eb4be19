/*
 * Plays the material and mall servers on a loopback server for one account. The constructor points
 * the program's settings at it and registers the handlers: login checks the form parts and hands
 * out the account's token, the list handlers check the query's signature, and some that token too,
 * before they return generated materials, whose cover addresses lead back here to a drawn picture.
 * Refusals go out as bodies with code 1 and are counted.
 */
#include "CTNLoopbackMaterialServer.h"

#include "CTNLoopbackHttpsServer.h"
#include "TNAppSettings.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>

#include <openssl/evp.h>

#include <memory>

namespace {

// The destructor clears these, so a key set in the constructor belongs here too.
const char* const kSettings[] = { "Network/MaterialServer", "Network/MallServer", "Network/LoginCipherKey",
    "Network/ClientKey", "Network/MaterialClientSecret", "Network/MaterialAssemblyId", "Network/MaterialClientId" };

QByteArray envelope(int code, const QString& message, const QJsonValue& data = QJsonValue())
{
    QJsonObject reply { { QStringLiteral("code"), code }, { QStringLiteral("enMsg"), message } };
    if (!data.isUndefined())
        reply.insert(QStringLiteral("data"), data);
    return QJsonDocument(reply).toJson(QJsonDocument::Compact);
}

QString partText(const STNRecordedRequest& request, const char* name)
{
    for (const STNRecordedPart& part : request.parts)
        if (part.name == QLatin1String(name))
            return QString::fromUtf8(part.body);
    return QString();
}

// What the client signs, computed here on its own.
QString expectedSign(const QUrlQuery& query, const QString& secret)
{
    // The map sorts the items by name, as the signature needs, and a repeated name keeps its last
    // value. Empty values are left out below: b=2&a=1&c= with secret S hashes
    // a=1&b=2&clientSecret=S.
    QMap<QString, QString> items;
    for (const auto& item : query.queryItems(QUrl::FullyDecoded))
        if (item.first != QLatin1String("sign"))
            items.insert(item.first, item.second);
    QString text;
    for (auto item = items.cbegin(); item != items.cend(); ++item)
        if (!item.value().isEmpty())
            text += item.key() + QLatin1Char('=') + item.value() + QLatin1Char('&');
    text += QStringLiteral("clientSecret=") + secret;
    return QString::fromLatin1(QCryptographicHash::hash(text.toLatin1(), QCryptographicHash::Md5).toHex());
}

} // namespace

QByteArray coverFor(const QString& id)
{
    QImage cover(90, 90, QImage::Format_RGB32);
    // The colour comes from the id's hash, so an id gets the same cover each time. A digest byte
    // of 200 gives 200 in red or blue and 160 in green; no channel passes 227.
    const QByteArray digest = QCryptographicHash::hash(id.toUtf8(), QCryptographicHash::Md5);
    cover.fill(QColor(quint8(digest[0]) / 2 + 100, quint8(digest[1]) / 2 + 60, quint8(digest[2]) / 2 + 100));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    cover.save(&buffer, "PNG");
    return png;
}

QString decipherPassword(const QString& base64, const QString& key)
{
    const QByteArray sealed = QByteArray::fromBase64(base64.toLatin1());
    QByteArray keyBytes = key.toUtf8();
    // A short key is filled to 16 bytes with the number of bytes added: a 10-byte key gets six
    // bytes of value 6. A longer one is cut, since AES-128 takes exactly 16.
    if (keyBytes.size() < 16)
        keyBytes.append(16 - keyBytes.size(), static_cast<char>(16 - keyBytes.size()));
    keyBytes.truncate(16);
    const std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    QByteArray plain(sealed.size() + 16, '\0');
    int written = 0;
    int last = 0;
    auto* out = reinterpret_cast<unsigned char*>(plain.data());
    // Empty input or a partial block is turned away before OpenSSL decrypts anything. The final
    // step checks the padding, so a wrong key usually fails there and gives an empty string.
    if (sealed.isEmpty() || sealed.size() % 16 != 0
        || EVP_DecryptInit_ex(context.get(), EVP_aes_128_ecb(), nullptr,
               reinterpret_cast<const unsigned char*>(keyBytes.constData()), nullptr)
            != 1
        || EVP_DecryptUpdate(context.get(), out, &written, reinterpret_cast<const unsigned char*>(sealed.constData()),
               sealed.size())
            != 1
        || EVP_DecryptFinal_ex(context.get(), out + written, &last) != 1)
        return QString();
    // Both counts matter, since the last block is held back until its padding is checked: one
    // sealed block with an 8-byte password gives written 0 and last 8.
    plain.resize(written + last);
    return QString::fromUtf8(plain);
}

// The handlers capture this object, so it has to live as long as requests to its paths can come.
CTNLoopbackMaterialServer::CTNLoopbackMaterialServer(CTNLoopbackHttpsServer& server, const STNMaterialServerAccount& account)
    : m_server(server)
    , m_account(account)
{
    setSettingValue(QStringLiteral("Network/MaterialServer"), server.baseUrl());
    setSettingValue(QStringLiteral("Network/MallServer"), server.baseUrl());
    setSettingValue(QStringLiteral("Network/LoginCipherKey"), account.cipherKey);
    setSettingValue(QStringLiteral("Network/ClientKey"), account.clientKey);
    setSettingValue(QStringLiteral("Network/MaterialClientSecret"), account.clientSecret);
    setSettingValue(QStringLiteral("Network/MaterialAssemblyId"), QStringLiteral("ASSEMBLY"));
    setSettingValue(QStringLiteral("Network/MaterialClientId"), QStringLiteral("0123456789abcdef01234567"));
    server.answerWith(QStringLiteral("/materialcenter/tarnelo/user/login"),
        [this](const STNRecordedRequest& request) { return STNScriptedReply::withBody(login(request)); });
    server.answerWith(QStringLiteral("/materialcenter/mall/custom/listAllAssemblyMaterial"),
        [this](const STNRecordedRequest& request) { return STNScriptedReply::withBody(page(request, false)); });
    for (const char* path : { "/materialcenter/tarnelo/material/listAuthed", "/materialcenter/tarnelo/material/listPrivate" })
        server.answerWith(QString::fromLatin1(path),
            [this](const STNRecordedRequest& request) { return STNScriptedReply::withBody(page(request, true)); });
    server.answerWith(QStringLiteral("/cover.png"), [](const STNRecordedRequest& request) {
        return STNScriptedReply::withBody(coverFor(request.query.queryItemValue(QStringLiteral("id"))), "image/png");
    });
}

CTNLoopbackMaterialServer::~CTNLoopbackMaterialServer()
{
    for (const char* key : kSettings)
        setSettingValue(QString::fromLatin1(key), QString());
}

QByteArray CTNLoopbackMaterialServer::login(const STNRecordedRequest& request)
{
    // A token header is refused because a login comes before there is a token. isSubAccount may be
    // either value but has to be spelled out.
    const bool accepted = request.method == "POST" && !request.hasHeader("token")
        && partText(request, "loginName") == m_account.loginName
        && decipherPassword(partText(request, "password"), m_account.cipherKey) == m_account.password
        && partText(request, "appId") == m_account.clientKey
        && (partText(request, "isSubAccount") == QLatin1String("true")
            || partText(request, "isSubAccount") == QLatin1String("false"));
    if (!accepted) {
        ++m_refusedLogins;
        return envelope(1, QStringLiteral("The account or password is incorrect"));
    }
    ++m_logins;
    return envelope(0, QStringLiteral("ok"),
        QJsonObject { { QStringLiteral("token"), m_account.token }, { QStringLiteral("nanoId"), m_account.nanoId } });
}

QByteArray CTNLoopbackMaterialServer::page(const STNRecordedRequest& request, bool needsToken)
{
    const QUrlQuery& query = request.query;
    const bool signedRight = query.queryItemValue(QStringLiteral("sign")) == expectedSign(query, m_account.clientSecret);
    if (!signedRight || (needsToken && request.header("token") != m_account.token.toUtf8())) {
        ++m_refusedPages;
        return envelope(1, QStringLiteral("not signed or not logged in"));
    }
    const QString type = query.queryItemValue(QStringLiteral("type"));
    const int pageNum = query.queryItemValue(QStringLiteral("pageNum")).toInt();
    const int pageSize = query.queryItemValue(QStringLiteral("pageSize")).toInt();
    QJsonArray elements;
    for (int item = 0; item < pageSize; ++item) {
        // Type, page and place make the id unique across pages: type 2, page 3, first item gives
        // T2-P3-M0. The displayName starts again at Material 1 on each page.
        const QString id = QStringLiteral("T%1-P%2-M%3").arg(type).arg(pageNum).arg(item);
        elements.append(QJsonObject { { QStringLiteral("id"), id }, { QStringLiteral("uuid"), id },
            { QStringLiteral("displayName"), QStringLiteral("Material %1").arg(item + 1) },
            { QStringLiteral("coverUrl"), m_server.url(QStringLiteral("cover.png?id=") + id) } });
    }
    // Announces three pages' worth, 60 for a page size of 20; the page number is not checked
    // against it, so page 4 is filled as well.
    return envelope(0, QStringLiteral("ok"),
        QJsonObject { { QStringLiteral("total"), pageSize * 3 }, { QStringLiteral("elements"), elements } });
}
