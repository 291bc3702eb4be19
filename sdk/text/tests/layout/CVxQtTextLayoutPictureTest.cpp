// The records' outlines, filled as the mask generator fills them, and their colour glyph runs give
// the picture Qt draws for the same text.
#include "CVxQtTextLayout.h"
#include "TextLayoutTesting.h"

#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <QTextDocument>
#include <QTextLayout>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

namespace {

constexpr int kWidth = 900;
constexpr int kHeight = 420;

QImage pictureOf(const std::function<void(QPainter&)>& draw)
{
    QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    draw(painter);
    return image;
}

void drawRecords(QPainter& painter, CVxQtTextLayout& layout)
{
    layout.ensureLayout();
    for (const auto& line : layout.lines()) {
        for (const auto& record : line) {
            if (record->glyphRun)
                painter.drawGlyphRun(QPointF(), *record->glyphRun);
            else
                painter.fillPath(record->path, Qt::black);
        }
    }
}

struct SDifference {
    double meanPerChannel;
    double farOffShare; // pixels with a channel more than 64 off
    double inkShare; // pixels of the reference that are not white
};

SDifference compare(const QImage& ours, const QImage& reference)
{
    double sum = 0;
    long farOff = 0;
    long ink = 0;
    for (int y = 0; y < kHeight; ++y) {
        const QRgb* a = reinterpret_cast<const QRgb*>(ours.constScanLine(y));
        const QRgb* b = reinterpret_cast<const QRgb*>(reference.constScanLine(y));
        for (int x = 0; x < kWidth; ++x) {
            const int d[3] = { std::abs(qRed(a[x]) - qRed(b[x])), std::abs(qGreen(a[x]) - qGreen(b[x])),
                std::abs(qBlue(a[x]) - qBlue(b[x])) };
            sum += d[0] + d[1] + d[2];
            if (std::max({ d[0], d[1], d[2] }) > 64)
                ++farOff;
            if (b[x] != qRgb(255, 255, 255))
                ++ink;
        }
    }
    const double pixels = double(kWidth) * kHeight;
    return { sum / (pixels * 3), farOff / pixels, ink / pixels };
}

void expectSamePicture(const std::string& name, const QImage& ours, const QImage& reference)
{
    ours.save(QString::fromStdString(std::string(TARNELO_TEXT_TEST_PICTURES) + "/" + name + "-records.png"));
    reference.save(QString::fromStdString(std::string(TARNELO_TEXT_TEST_PICTURES) + "/" + name + "-qt.png"));
    const SDifference difference = compare(ours, reference);
    EXPECT_GT(difference.inkShare, 0.02) << name << ": the text must be drawn at all";
    EXPECT_LT(difference.meanPerChannel, 1.5) << name;
    EXPECT_LT(difference.farOffShare, 0.003) << name;
}

TEST(CVxQtTextLayoutPictureTest, WrappedLatinCaptionMatchesQtsDocument)
{
    const char* text = "Tarnelo lays captions out with Qt, wrapped at words; then draws each glyph alone.";
    const auto layout = makeTestLayout({ text, kLatinFamily, 64, {}, kWidth, kHeight });
    ASSERT_GT(layout->lineCount(), 2);
    const QImage ours = pictureOf([&](QPainter& painter) { drawRecords(painter, *layout); });
    const QImage qt = pictureOf([&](QPainter& painter) {
        QTextDocument document;
        document.setDefaultFont(layout->font()->qtFont());
        document.setDocumentMargin(0);
        document.setPlainText(QString::fromUtf8(text));
        document.setTextWidth(kWidth);
        document.drawContents(&painter);
    });
    expectSamePicture("latin", ours, qt);
}

TEST(CVxQtTextLayoutPictureTest, VerticalCjkColumnsMatchQtsGlyphsAtTheRecordOrigins)
{
    // Two columns of CJK text with a Latin letter: U+5B57 U+5E55 U+6587 U+672C A, a break, U+7AD6 U+6392.
    const QString text = QString::fromUtf8("\xE5\xAD\x97\xE5\xB9\x95\xE6\x96\x87\xE6\x9C\xAC"
                                           "A\n\xE7\xAB\x96\xE6\x8E\x92");
    const auto layout = makeTestLayout({ text.toUtf8().constData(), kCjkFamily, 72, {}, kWidth, kHeight, true });
    ASSERT_EQ(layout->lineCount(), 2);
    const QImage ours = pictureOf([&](QPainter& painter) { drawRecords(painter, *layout); });
    const QImage qt = pictureOf([&](QPainter& painter) {
        painter.setPen(Qt::black);
        int character = 0;
        for (const auto& line : layout->lines()) {
            for (const auto& record : line) {
                while (text.at(character) == QLatin1Char('\n'))
                    ++character;
                QFont font(record->rawFont.familyName());
                font.setPixelSize(int(record->rawFont.pixelSize()));
                painter.setFont(font);
                painter.drawText(QPointF(record->originX, record->originY), text.mid(character++, 1));
            }
        }
    });
    expectSamePicture("vertical-cjk", ours, qt);
}

TEST(CVxQtTextLayoutPictureTest, EmojiLineMatchesQtsLayoutWithTheSameFormats)
{
    const QString text = QString::fromUtf8("Hi \xF0\x9F\x98\x80 there \xF0\x9F\x8E\x89!");
    const auto spans = makeSpanList({ new CVxTextLayout::FamilySpan(3, 5, CVxString(kEmojiFamily)),
        new CVxTextLayout::FamilySpan(12, 14, CVxString(kEmojiFamily)) });
    const auto layout
        = makeTestLayout({ text.toUtf8().constData(), kLatinFamily, 80, {}, kWidth, kHeight, false, 100, spans.get() });
    int colourGlyphs = 0;
    layout->ensureLayout();
    for (const auto& record : layout->lines()[0])
        colourGlyphs += record->isColorGlyph ? 1 : 0;
    EXPECT_EQ(colourGlyphs, 2);
    const QImage ours = pictureOf([&](QPainter& painter) { drawRecords(painter, *layout); });
    const QImage qt = pictureOf([&](QPainter& painter) {
        QTextLayout qtLayout(text, layout->font()->qtFont());
        QTextOption option;
        option.setWrapMode(QTextOption::WordWrap);
        qtLayout.setTextOption(option);
        QVector<QTextLayout::FormatRange> formats;
        for (const int start : { 3, 12 }) {
            QTextLayout::FormatRange range;
            range.start = start;
            range.length = 2;
            range.format.setFontFamily(QString(kEmojiFamily));
            formats.push_back(range);
        }
        qtLayout.setFormats(formats);
        qtLayout.beginLayout();
        for (QTextLine line = qtLayout.createLine(); line.isValid(); line = qtLayout.createLine())
            line.setLineWidth(kWidth);
        qtLayout.endLayout();
        painter.setPen(Qt::black);
        qtLayout.draw(&painter, QPointF());
    });
    expectSamePicture("emoji", ours, qt);
}

} // namespace
