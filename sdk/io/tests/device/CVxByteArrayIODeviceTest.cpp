#include "CVxByteArrayIODevice.h"

#include "CQtMessages.h"
#include "VxTestImageFiles.h"

#include <gtest/gtest.h>

#include <QImageReader>

#include <string>

namespace {

std::string text(const QByteArray& bytes)
{
    return bytes.toStdString();
}

TEST(CVxByteArrayIODevice, OpensForReadingOnly)
{
    struct SCase {
        QIODevice::OpenMode mode;
        bool opened;
        const char* warning;
    } cases[] = {
        { QIODevice::ReadOnly, true, nullptr },
        { QIODevice::ReadOnly | QIODevice::Text, true, nullptr },
        { QIODevice::NotOpen, false, "CVxByteArrayIODevice::open: Buffer access not specified" },
        { QIODevice::WriteOnly, false, "CVxByteArrayIODevice::open: write access not permited!" },
        { QIODevice::ReadWrite, false, "CVxByteArrayIODevice::open: write access not permited!" },
    };
    for (const SCase& c : cases) {
        CQtMessages messages;
        CVxByteArrayIODevice device(CVxByteArray("abc"));
        EXPECT_EQ(device.open(c.mode), c.opened) << c.mode;
        EXPECT_EQ(device.isOpen(), c.opened) << c.mode;
        const std::vector<std::string> expected
            = c.warning ? std::vector<std::string> { c.warning } : std::vector<std::string> {};
        EXPECT_EQ(messages.take(), expected) << c.mode;
        if (c.opened) {
            EXPECT_TRUE(device.openMode() & QIODevice::Unbuffered) << c.mode;
        }
    }
}

TEST(CVxByteArrayIODevice, ReadsSeeksAndLinesFollowTheArray)
{
    CVxByteArray source("a\nb");
    CVxByteArrayIODevice device(source);
    source.data()[0] = 'z'; // the adapter keeps the bytes it was given
    ASSERT_TRUE(device.open(QIODevice::ReadOnly));
    EXPECT_EQ(device.size(), 3);
    EXPECT_TRUE(device.canReadLine());
    EXPECT_EQ(text(device.readLine()), "a\n");
    EXPECT_FALSE(device.canReadLine());
    EXPECT_EQ(text(device.readAll()), "b");
    EXPECT_TRUE(device.atEnd());

    CQtMessages messages;
    EXPECT_TRUE(device.seek(3));
    EXPECT_TRUE(device.seek(1));
    EXPECT_EQ(text(device.read(5)), "\nb");
    EXPECT_FALSE(device.seek(4));
    EXPECT_FALSE(device.seek(-1));
    EXPECT_EQ(messages.take(),
        (std::vector<std::string> {
            "CVxByteArrayIODevice::seek: Invalid pos: 4", "CVxByteArrayIODevice::seek: Invalid pos: -1" }));
}

TEST(CVxByteArrayIODevice, EmptyArrayReadsNothing)
{
    CVxByteArrayIODevice device { CVxByteArray() };
    ASSERT_TRUE(device.open(QIODevice::ReadOnly));
    char byte = 0;
    EXPECT_EQ(device.read(&byte, 1), 0);
    EXPECT_TRUE(device.atEnd());
    EXPECT_FALSE(device.canReadLine());
}

TEST(CVxByteArrayIODevice, QtImageReaderDecodesTheBytes)
{
    const QImage image = VxPatternImage();
    for (const char* format : { "PNG", "JPEG" }) {
        const CVxByteArray bytes = VxImageFileBytes(image, format);
        ASSERT_FALSE(bytes.isEmpty()) << format;
        CVxByteArrayIODevice device(bytes);
        ASSERT_TRUE(device.open(QIODevice::ReadOnly));
        QImageReader reader(&device);
        EXPECT_EQ(reader.format().toUpper().toStdString(), std::string(format) == "JPEG" ? "JPEG" : "PNG");
        const QImage decoded = reader.read();
        ASSERT_FALSE(decoded.isNull()) << format << ": " << reader.errorString().toStdString();
        EXPECT_EQ(decoded.size(), image.size()) << format;
        if (std::string(format) == "PNG") {
            EXPECT_EQ(decoded.convertToFormat(QImage::Format_RGB32), image);
        }
    }
}

} // namespace
