/*
 * Exercises the adapter that lets Qt code read from a CVxFile. Each adapter borrows a pointer to a
 * file that the test owns, and the file has to be open before the adapter will open. Reads pass
 * through Qt's own buffer, so the adapter and the file below it can stand at different positions.
 * The tests follow that gap through reads, seeks and the end-of-data check, then decode an image
 * through the adapter.
 */
#include "CVxFileIODevice.h"

#include "CQtMessages.h"
#include "CTemporaryFolder.h"
#include "CTestResourceBundle.h"
#include "CVxFile.h"
#include "VxTestImageFiles.h"
#include "VxTestText.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImageReader>

#include <string>

namespace {

TEST(CVxFileIODevice, OpensForReadingOnlyOverAnOpenFile)
{
    CTemporaryFolder folder;
    CVxFile file(folder.makeFile("f.txt", "abc"));
    CQtMessages messages;

    // A null file and a closed file are both refused without a message. The size is then 0, yet
    // atEnd() stays false, so a caller can't use atEnd() to detect an unopened adapter.
    CVxFileIODevice withoutFile(nullptr);
    EXPECT_FALSE(withoutFile.open(QIODevice::ReadOnly));
    EXPECT_EQ(withoutFile.size(), 0);
    EXPECT_FALSE(withoutFile.seek(0));
    EXPECT_FALSE(withoutFile.atEnd());
    CVxFileIODevice overClosed(&file);
    EXPECT_FALSE(overClosed.open(QIODevice::ReadOnly));
    EXPECT_TRUE(messages.take().empty());

    ASSERT_TRUE(file.open(CVxIODevice::ReadWrite));
    struct SCase {
        QIODevice::OpenMode mode;
        bool opened;
        const char* warning;
    } cases[] = {
        { QIODevice::NotOpen, false, "CVxFileIODevice::open: Buffer access not specified" },
        { QIODevice::WriteOnly, false, "CVxFileIODevice::open: write access not permited!" },
        { QIODevice::ReadOnly, true, nullptr },
    };
    // A new adapter for each case keeps an earlier open from affecting the next one. The whole
    // message list is compared, so an extra warning fails the case too.
    for (const SCase& c : cases) {
        CVxFileIODevice device(&file);
        EXPECT_EQ(device.open(c.mode), c.opened) << c.mode;
        const std::vector<std::string> expected
            = c.warning ? std::vector<std::string> { c.warning } : std::vector<std::string> {};
        EXPECT_EQ(messages.take(), expected) << c.mode;
    }
}

TEST(CVxFileIODevice, ReadsAheadOfTheFileAndSeeksBoth)
{
    CTemporaryFolder folder;
    std::string contents;
    // Running numbers make the text differ from place to place, so a read from a wrong offset
    // shows up as wrong text.
    for (int i = 0; contents.size() < 40000; ++i)
        contents += std::to_string(i) + "\n";
    CVxFile file(folder.makeFile("big.txt", contents));
    ASSERT_TRUE(file.open(CVxIODevice::ReadOnly));
    CVxFileIODevice device(&file);
    ASSERT_TRUE(device.open(QIODevice::ReadOnly));
    EXPECT_EQ(device.size(), std::int64_t(contents.size()));
    EXPECT_FALSE(device.canReadLine());

    EXPECT_EQ(device.read(10).toStdString(), contents.substr(0, 10));
    EXPECT_GT(file.pos(), 10); // Qt's buffer took more
    ASSERT_TRUE(device.seek(20000));
    // The exact position shows that the seek reached the file and did not merely move within Qt's
    // buffer.
    EXPECT_EQ(file.pos(), 20000);
    EXPECT_EQ(device.read(10).toStdString(), contents.substr(20000, 10));
    ASSERT_TRUE(device.seek(5));
    EXPECT_EQ(device.readAll().toStdString(), contents.substr(5));
    EXPECT_TRUE(device.atEnd());
}

TEST(CVxFileIODevice, BytesReadAheadAreNotTheEnd)
{
    CTemporaryFolder folder;
    CVxFile file(folder.makeFile("small.txt", "abc"));
    ASSERT_TRUE(file.open(CVxIODevice::ReadOnly));
    CVxFileIODevice device(&file);
    ASSERT_TRUE(device.open(QIODevice::ReadOnly));
    EXPECT_EQ(device.read(1).toStdString(), "a");
    // Asking for one byte pulled all three into Qt's buffer. The file is at its end while "bc"
    // still waits, so the adapter can't simply forward the file's atEnd().
    EXPECT_TRUE(file.atEnd());
    EXPECT_FALSE(device.atEnd());
    EXPECT_EQ(device.readAll().toStdString(), "bc");
    EXPECT_TRUE(device.atEnd());
}

// Qt's own file classes cannot see the SDK's resources; through the adapter its image reader can.
TEST(CVxFileIODevice, QtImageReaderDecodesAResource)
{
    const QImage image = VxPatternImage();
    const CVxByteArray png = VxImageFileBytes(image, "PNG");
    CTestResourceBundle bundle({ { "adapterTest/pattern.png", bytesOf(png) } }, 2, false);
    ASSERT_TRUE(bundle.registerData());
    EXPECT_FALSE(QFile::exists(":/adapterTest/pattern.png"));

    CVxFile file(CVxString(":/adapterTest/pattern.png"));
    ASSERT_TRUE(file.open(CVxIODevice::ReadOnly));
    CVxFileIODevice device(&file);
    ASSERT_TRUE(device.open(QIODevice::ReadOnly));
    QImageReader reader(&device);
    const QImage decoded = reader.read();
    ASSERT_FALSE(decoded.isNull()) << reader.errorString().toStdString();
    // QImage equality also compares the pixel format, and the decoder may choose another one, so
    // the result is converted first.
    EXPECT_EQ(decoded.convertToFormat(QImage::Format_RGB32), image);
}

} // namespace
