#include "TNPasswordCipher.h"

#include <QByteArray>

#include <openssl/evp.h>

#include <memory>

namespace {

constexpr int kBlock = 16;
constexpr int kLineLength = 76;

QByteArray cipherKey(const QString& key)
{
    QByteArray bytes = key.toUtf8();
    if (bytes.size() < kBlock)
        bytes.append(kBlock - bytes.size(), static_cast<char>(kBlock - bytes.size()));
    return bytes.left(kBlock);
}

QString withLineBreaks(const QByteArray& base64)
{
    QByteArray lines;
    lines.reserve(base64.size() + base64.size() / kLineLength * 2);
    for (int at = 0; at < base64.size(); at += kLineLength) {
        const QByteArray line = base64.mid(at, kLineLength);
        lines += line;
        if (line.size() == kLineLength)
            lines += "\r\n";
    }
    return QString::fromLatin1(lines);
}

} // namespace

QString encryptPassword(const QString& text, const QString& key)
{
    const QByteArray plain = text.toUtf8();
    const QByteArray keyBytes = cipherKey(key);
    const std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    if (!context
        || EVP_EncryptInit_ex(context.get(), EVP_aes_128_ecb(), nullptr,
               reinterpret_cast<const unsigned char*>(keyBytes.constData()), nullptr)
            != 1)
        return QString();
    // PKCS#7 is the cipher's own padding: a whole block of 16s after a text of whole blocks.
    QByteArray sealed(plain.size() + kBlock, '\0');
    int written = 0;
    int last = 0;
    auto* out = reinterpret_cast<unsigned char*>(sealed.data());
    if (EVP_EncryptUpdate(context.get(), out, &written, reinterpret_cast<const unsigned char*>(plain.constData()),
            plain.size())
            != 1
        || EVP_EncryptFinal_ex(context.get(), out + written, &last) != 1)
        return QString();
    sealed.resize(written + last);
    return withLineBreaks(sealed.toBase64());
}
