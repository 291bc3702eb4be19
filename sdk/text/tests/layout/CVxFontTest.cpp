#include "CVxFont.h"
#include "CVxDefaultFontFamily_p.h"
#include "LoggerTest.h"
#include "TextTestFonts.h"
#include "VxFontFamily.h"
#include "VxRawFontAdvance.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QRawFont>

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

SVxFontDesc latinDesc(float pixelSize)
{
    SVxFontDesc desc;
    desc.family = CVxString(kLatinFamily);
    desc.pixelSize = pixelSize;
    return desc;
}

class CVxFontTest : public LoggerTest { };

TEST_F(CVxFontTest, CreateHoldsTheRequestInRange)
{
    SVxFontDesc desc = latinDesc(0.4f);
    desc.styleBits.stretch = 4095;
    const CVxRefPtr<CVxFont> small = CVxFont::create(desc);
    EXPECT_EQ(small->pixelSize(), 1.0f);
    EXPECT_EQ(small->desc().styleBits.stretch, 4000u);

    desc.pixelSize = std::nanf("");
    EXPECT_EQ(CVxFont::create(desc)->pixelSize(), 1.0f);

    const CVxRefPtr<CVxFont> font = CVxFont::create(latinDesc(12.9f));
    EXPECT_EQ(font->qtFont().pixelSize(), 12);
    EXPECT_EQ(font->qtFont().family(), QString(kLatinFamily));
    EXPECT_EQ(font->qtFont().styleStrategy(), QFont::PreferOutline);
}

TEST_F(CVxFontTest, StyleBitsReachTheQtFont)
{
    SVxFontDesc desc = latinDesc(30);
    desc.styleBits.weight = 75;
    desc.styleBits.fixedPitch = 1;
    desc.styleBits.style = SVxFontStyleBits::Oblique;
    desc.styleBits.stretch = 150;
    const QFont font = CVxFont::create(desc)->qtFont();
    EXPECT_EQ(font.weight(), 75);
    EXPECT_TRUE(font.fixedPitch());
    EXPECT_EQ(font.style(), QFont::StyleOblique);
    EXPECT_EQ(font.stretch(), 150);
    desc.styleBits.style = 3; // not a style: normal
    EXPECT_EQ(CVxFont::create(desc)->qtFont().style(), QFont::StyleNormal);
}

TEST_F(CVxFontTest, LetterSpacingByModeAndSwitch)
{
    const qreal m = QFontMetricsF(CVxFont::create(latinDesc(20))->qtFont()).horizontalAdvance(QLatin1Char('M'));
    const struct Case {
        const char* name;
        bool absolute;
        float spacing;
        bool noLetterSpacing;
        qreal qtSpacing;
        bool hasSpacing;
    } cases[] = {
        { "normal percentage", false, 100, false, 0, false },
        { "nearly normal percentage", false, 100.0005f, false, 0, false },
        { "wide percentage", false, 150, false, m * 0.5, true },
        { "narrow percentage", false, 50, false, -m * 0.5, true },
        { "switched off", false, 150, true, 0, true },
        { "absolute", true, 3, false, 3, true },
        { "no absolute spacing", true, 0.000001f, false, 0, false },
    };
    for (const Case& c : cases) {
        SVxFontDesc desc = latinDesc(20);
        desc.letterSpacing = c.spacing;
        desc.layoutBits = c.absolute ? SVxFontDesc::kLetterSpacingAbsolute : 0;
        desc.styleBits.noLetterSpacing = c.noLetterSpacing;
        const CVxRefPtr<CVxFont> font = CVxFont::create(desc);
        EXPECT_NEAR(font->qtFont().letterSpacing(), c.qtSpacing, 0.02) << c.name;
        EXPECT_EQ(font->hasLetterSpacing(), c.hasSpacing) << c.name;
    }
}

TEST_F(CVxFontTest, MetricsComeFromTheQtFont)
{
    const CVxRefPtr<CVxFont> font = CVxFont::create(latinDesc(40));
    const QFontMetricsF metrics(font->qtFont());
    EXPECT_FLOAT_EQ(font->ascent(), float(metrics.ascent()));
    EXPECT_FLOAT_EQ(font->descent(), float(metrics.descent()));
    EXPECT_FLOAT_EQ(font->advance('W'), float(metrics.horizontalAdvance(QLatin1Char('W'))));

    const QRawFont raw = QRawFont::fromFont(font->qtFont());
    EXPECT_NEAR(VxRawFontAdvance(raw, 'W'), font->advance('W'), 0.5f);
    // No glyph in the font: 0.
    EXPECT_EQ(VxRawFontAdvance(raw, 0x4e2d), 0.0f);
}

TEST(VxFontFamilyTest, SplitCutsOneBracketedSuffix)
{
    const struct Case {
        const char* text;
        const char* family;
        const char* suffix;
    } cases[] = {
        { "WenQuanYi Micro Hei [WenQuanYiMicroHei]", "WenQuanYi Micro Hei", "WenQuanYiMicroHei" },
        { "Name[Post]", "Name", "Post" },
        { "Name  [Post]", "Name ", "Post" },
        { "Name]", "Name]", "" },
        { "Name [open", "Name [open", "" },
        { "Name ] [x", "Name ] [x", "" },
        { "A [b] [c]", "A [b]", "c" },
        { "", "", "" },
    };
    for (const Case& c : cases) {
        CVxString family;
        CVxString suffix;
        VxSplitFontFamily(CVxString(c.text), family, suffix);
        EXPECT_EQ(family, CVxString(c.family)) << c.text;
        EXPECT_EQ(suffix, CVxString(c.suffix)) << c.text;
    }
    EXPECT_EQ(VxResolveFontFamily(QStringLiteral("DejaVu Sans [DejaVuSans]")), QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(VxResolveFontFamily(QString()), VxDefaultFontFamily());
}

class CVxDefaultFontFamilyTest : public LoggerTest { };

// A family is found even where the font engine names none for a font without a family.
TEST_F(CVxDefaultFontFamilyTest, IsAnInstalledFamilyMadeAndLoggedOnceUnderConcurrentFirstCalls)
{
    CVxDefaultFontFamily family;
    std::vector<QString> seen(8);
    const std::string log = debugOutputOf([&] {
        std::vector<std::thread> threads;
        for (QString& value : seen)
            threads.emplace_back([&family, &value] { value = family.value(); });
        for (std::thread& thread : threads)
            thread.join();
        family.value();
    });
    EXPECT_FALSE(seen[0].isEmpty());
    for (const QString& value : seen)
        EXPECT_EQ(value, seen[0]);
    EXPECT_TRUE(QFontDatabase().families().contains(seen[0])) << seen[0].toStdString();
    EXPECT_EQ(log, "Default font family: " + seen[0].toStdString() + "\n");
}

} // namespace
