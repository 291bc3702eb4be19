#include "TNNetUtils.h"
#include "TNColorConversion.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

namespace {

TEST(TNNetUtilsTest, ValuesReadAsText)
{
    const QJsonObject object = QJsonDocument::fromJson(R"({
        "whole": 12, "fraction": 12.5, "text": "12.5", "yes": true, "no": false, "nothing": null,
        "list": [1], "object": {"a": 1}, "negative": -2147483648, "beyond": 2147483648, "big": 1e20
    })")
                                   .object();
    const std::pair<const char*, const char*> cases[] = {
        { "whole", "12" },
        { "fraction", "0" },
        { "text", "12.5" },
        { "yes", "1" },
        { "no", "0" },
        { "nothing", "" },
        { "list", "" },
        { "object", "" },
        { "missing", "" },
        { "negative", "-2147483648" },
        { "beyond", "0" },
        { "big", "0" },
    };
    for (const auto& c : cases) {
        const QString text = valueAsString(object, QLatin1String(c.first));
        EXPECT_EQ(text, QLatin1String(c.second)) << c.first;
        EXPECT_FALSE(text.isNull()) << c.first;
    }
}

TEST(TNNetUtilsTest, APackageUnpacksIntoAFolderNamedUpToItsFirstDot)
{
    EXPECT_EQ(unpackFolderFor(QStringLiteral("/x/y/pack.1.2.zip")), QStringLiteral("/x/y/pack"));
    EXPECT_EQ(unpackFolderFor(QStringLiteral("/x/y/pack")), QStringLiteral("/x/y/pack"));
}

// A colour keeps 16 bits a component, so a round trip is exact to within one step of 65535.
void expectColor(const SVxColor& actual, const SVxColor& expected)
{
    constexpr float step = 1.0f / 65535.0f;
    EXPECT_NEAR(actual.red, expected.red, step);
    EXPECT_NEAR(actual.green, expected.green, step);
    EXPECT_NEAR(actual.blue, expected.blue, step);
    EXPECT_NEAR(actual.alpha, expected.alpha, step);
}

TEST(TNNetUtilsTest, ColoursKeepTheirComponentsBothWays)
{
    expectColor(rgbaFFromColor(colorFromRgbaF(0.25f, 0.5f, 0.75f, 0.1f)), SVxColor { 0.25f, 0.5f, 0.75f, 0.1f });
    expectColor(
        rgbaFFromColor(colorFromName(QStringLiteral("#80ff0000"))), SVxColor { 1.0f, 0.0f, 0.0f, 128.0f / 255.0f });
    expectColor(rgbaFFromColor(colorFromName(QStringLiteral("white"))), SVxColor { 1.0f, 1.0f, 1.0f, 1.0f });
    EXPECT_FALSE(colorFromName(QStringLiteral("no such colour")).isValid());
}

} // namespace
