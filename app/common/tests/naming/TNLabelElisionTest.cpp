#include "TNLabelElision.h"

#include <QApplication>
#include <QFont>

#include <gtest/gtest.h>

namespace {

const QChar kEllipsis(0x2026);

QFontMetrics testMetrics()
{
    QFont font = QApplication::font();
    font.setPixelSize(12);
    return QFontMetrics(font);
}

} // namespace

TEST(TNLabelElisionTest, TextThatFitsIsShownWhole)
{
    const QFontMetrics metrics = testMetrics();
    const QString name = QStringLiteral("a.mp4");
    EXPECT_EQ(elideKeepingSuffix(name, 500, metrics, QStringLiteral("/media/a.mp4")), name);
}

TEST(TNLabelElisionTest, ShortenedFileNameEndsWithItsLastBaseCharacterAndExtension)
{
    const QFontMetrics metrics = testMetrics();
    const QString name = QStringLiteral("a very long holiday recording of the beach Z.mp4");
    const QString path = QStringLiteral("/media/") + name;
    for (const int width : { 60, 120, 200 }) {
        const QString plain = metrics.elidedText(name, Qt::ElideRight, width);
        const QString shown = elideKeepingSuffix(name, width, metrics, path);
        EXPECT_TRUE(shown.endsWith(kEllipsis + QStringLiteral("Z.mp4"))) << qPrintable(shown);
        // What the ellipsis stands for grows by the room the extension takes, so the label keeps
        // the length Qt's elision gave it.
        const int k = plain.size() - 3 - 3;
        if (k > 5) {
            EXPECT_EQ(shown, plain.left(k) + kEllipsis + QStringLiteral("Z.mp4")) << width;
            EXPECT_EQ(shown.size(), plain.size());
        }
    }
}

TEST(TNLabelElisionTest, ShortenedNameWithoutExtensionKeepsItsLastCharacter)
{
    const QFontMetrics metrics = testMetrics();
    const QString name = QStringLiteral("abcdefghijklmnopqrstuvwxyz0123456789");
    const QString plain = metrics.elidedText(name, Qt::ElideRight, 80);
    ASSERT_LT(plain.size(), name.size());
    EXPECT_EQ(elideKeepingSuffix(name, 80, metrics, QStringLiteral("/media/nosuffix")),
        plain.left(plain.size() - 2) + kEllipsis + QStringLiteral("9"));
}

TEST(TNLabelElisionTest, WidthTooSmallForAnyCharacterGivesAShortTextWithoutFailing)
{
    const QFontMetrics metrics = testMetrics();
    const QString name = QStringLiteral("abcdefghijklmnop");
    for (const int width : { -5, 0, 1, 4 }) {
        EXPECT_LE(elideKeepingSuffix(name, width, metrics, QString()).size(), 2) << width;
        EXPECT_TRUE(elideKeepingSuffix(name, width, metrics, QStringLiteral("x/abc.mov")).endsWith(QStringLiteral("c.mov")));
    }
}
