// The login's password form: AES-128-ECB with PKCS#7 over UTF-8, base64 broken after every 76th
// character, and the key filled up to 16 bytes.
#include "CTNLoopbackMaterialServer.h"
#include "TNPasswordCipher.h"

#include <QByteArray>

#include <gtest/gtest.h>

namespace {

const QString kKey = QStringLiteral("k3yOfSixteen0001");

TEST(TNPasswordCipherTest, LengthsPaddingAndLineBreaks)
{
    struct SCase {
        int plainBytes;
        int cipherBytes;
        int lines; // lines that end in CR LF
        bool endsWithBreak;
    };
    const SCase cases[] = {
        { 0, 16, 0, false },
        { 15, 16, 0, false },
        // A whole block gains a block of padding: 32 bytes are 44 characters ending in "=".
        { 16, 32, 0, false },
        { 48, 64, 1, false },
        // 912 enciphered bytes are exactly 16 lines of 76 characters: the last one breaks too.
        { 900, 912, 16, true },
    };
    for (const SCase& test : cases) {
        SCOPED_TRACE(test.plainBytes);
        const QString plain(test.plainBytes, QLatin1Char('p'));
        const QString sealed = encryptPassword(plain, kKey);
        const QStringList lines = sealed.split(QStringLiteral("\r\n"));
        EXPECT_EQ(lines.size() - 1, test.lines);
        EXPECT_EQ(sealed.endsWith(QStringLiteral("\r\n")), test.endsWithBreak);
        for (int line = 0; line < test.lines; ++line)
            EXPECT_EQ(lines[line].size(), 76);
        EXPECT_FALSE(sealed.contains(QLatin1Char('\n')) && !sealed.contains(QStringLiteral("\r\n")));
        const QByteArray bytes = QByteArray::fromBase64(QString(sealed).remove(QStringLiteral("\r\n")).toLatin1());
        EXPECT_EQ(bytes.size(), test.cipherBytes);
        EXPECT_EQ(decipherPassword(sealed, kKey), plain);
    }
    EXPECT_TRUE(encryptPassword(QString(16, QLatin1Char('x')), kKey).endsWith(QLatin1Char('=')));
    EXPECT_EQ(encryptPassword(QString(16, QLatin1Char('x')), kKey).size(), 44);
}

TEST(TNPasswordCipherTest, EachBlockIsEncipheredAloneWithTheFilledKey)
{
    // Electronic codebook: equal blocks give equal blocks.
    const QByteArray twoBlocks
        = QByteArray::fromBase64(encryptPassword(QString(32, QLatin1Char('a')), kKey).toLatin1());
    ASSERT_EQ(twoBlocks.size(), 48);
    EXPECT_EQ(twoBlocks.mid(0, 16), twoBlocks.mid(16, 16));

    // A short key is filled with bytes of 16 minus its length; a long one counts to 16 bytes.
    const QString password = QStringLiteral("pässwörd €");
    EXPECT_EQ(encryptPassword(password, QStringLiteral("abc")),
        encryptPassword(password, QStringLiteral("abc") + QString(13, QChar(13))));
    EXPECT_EQ(encryptPassword(password, kKey), encryptPassword(password, kKey + QStringLiteral("ignored")));
    EXPECT_NE(encryptPassword(password, kKey), encryptPassword(password, QStringLiteral("abc")));
    EXPECT_EQ(decipherPassword(encryptPassword(password, QStringLiteral("abc")), QStringLiteral("abc")), password);
}

} // namespace
