#include "CTNSDKCommonInterface.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A tree to empty or measure, and beside it a folder and a file that links inside the tree lead
// to, which must come through untouched and uncounted.
class CTNSDKCommonInterfaceTreeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_root.isValid());
        makeFile("tree/a.bin", 100);
        makeFile("tree/sub/b.bin", 20);
        makeFile("tree/sub/deeper/c.bin", 3);
        makeFile("tree/locked.bin", 7);
        QFile::setPermissions(path("tree/locked.bin"), QFile::ReadOwner);
        makeFile("outside/kept.bin", 5000);
        makeFile("outside.bin", 700);
        ASSERT_TRUE(QFile::link(path("outside"), path("tree/folderlink")));
        ASSERT_TRUE(QFile::link(path("outside.bin"), path("tree/sub/filelink")));
    }

    QString path(const QString& name) const { return m_root.filePath(name); }
    void makeFile(const QString& name, qint64 size) const
    {
        QDir().mkpath(QFileInfo(path(name)).absolutePath());
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << name.toStdString();
        file.write(QByteArray(int(size), 'x'));
    }
    bool exists(const QString& name) const
    {
        return QFileInfo(path(name)).exists() || QFileInfo(path(name)).isSymLink();
    }
    void expectOutsideUntouched() const
    {
        EXPECT_TRUE(exists("outside/kept.bin"));
        EXPECT_TRUE(exists("outside.bin"));
        EXPECT_EQ(QFileInfo(path("outside.bin")).permissions() & QFile::WriteOwner, QFile::WriteOwner);
    }

    QTemporaryDir m_root;
};

TEST_F(CTNSDKCommonInterfaceTreeTest, EmptyingKeepsTheFolderAndNeverFollowsLinks)
{
    // Four files and the two links.
    EXPECT_EQ(CTNSDKCommonInterface::deleteDirectory(path("tree"), true), 6);
    EXPECT_TRUE(QFileInfo(path("tree")).isDir());
    EXPECT_TRUE(QDir(path("tree")).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System));
    expectOutsideUntouched();
}

TEST_F(CTNSDKCommonInterfaceTreeTest, DeletingRemovesTheFolderUnlessAHiddenEntryStays)
{
    makeFile("tree/sub/.hidden", 1);
    CTNSDKCommonInterface::deleteDirectory(path("tree"), false);
    EXPECT_TRUE(exists("tree/sub/.hidden"));
    EXPECT_FALSE(exists("tree/a.bin"));
    EXPECT_FALSE(exists("tree/folderlink"));
    expectOutsideUntouched();

    QFile::remove(path("tree/sub/.hidden"));
    CTNSDKCommonInterface::deleteDirectory(path("tree"), false);
    EXPECT_FALSE(exists("tree"));
    expectOutsideUntouched();
}

TEST_F(CTNSDKCommonInterfaceTreeTest, ALinkGivenAsTheFolderIsRemovedItself)
{
    ASSERT_TRUE(QFile::link(path("outside"), path("rootlink")));
    // Named as a folder, with its final "/", too (as the cache folder is named).
    for (const QString& link : { path("rootlink"), path("rootlink") + QLatin1Char('/') }) {
        EXPECT_EQ(CTNSDKCommonInterface::deleteDirectory(link, true), 0) << link.toStdString();
        EXPECT_TRUE(exists("rootlink"));
        EXPECT_EQ(CTNSDKCommonInterface::getDirSize(link), 0u) << link.toStdString();
        expectOutsideUntouched();
    }
    CTNSDKCommonInterface::deleteDirectory(path("rootlink"), false);
    EXPECT_FALSE(exists("rootlink"));
    expectOutsideUntouched();
}

// "" would be the current folder and "tree" the one below it.
TEST_F(CTNSDKCommonInterfaceTreeTest, EmptyAndRelativePathsAreRefused)
{
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(m_root.path()));
    for (const char* refused : { "", "tree", "./tree", "tree/sub" }) {
        CTNSDKCommonInterface::deleteDirectory(QString::fromLatin1(refused), false);
        EXPECT_EQ(CTNSDKCommonInterface::getDirSize(QString::fromLatin1(refused)), 0u) << refused;
    }
    QDir::setCurrent(previous);
    EXPECT_TRUE(exists("tree/sub/deeper/c.bin"));
}

TEST_F(CTNSDKCommonInterfaceTreeTest, SizeCountsTheTreesOwnFilesOnly)
{
    makeFile("tree/.hidden", 9);
    EXPECT_EQ(CTNSDKCommonInterface::getDirSize(path("tree")), 130u);
    EXPECT_EQ(CTNSDKCommonInterface::getDirSize(path("tree/sub/")), 23u);
    EXPECT_EQ(CTNSDKCommonInterface::getDirSize(path("missing")), 0u);
}

TEST(CTNSDKCommonInterfaceSizeTextTest, SizesShiftToTheLargestUnitAboveThem)
{
    QTemporaryDir root;
    const struct {
        qint64 bytes;
        const char* text;
    } cases[] = {
        { 0, "0B" },
        { 1024, "1024B" },
        { 1025, "1K" },
        { 1048576, "1024K" },
        { 1049600, "1M" },
        { 5368709120, "5G" },
        { 2199023255552, "2048G" },
    };
    for (const auto& c : cases) {
        const QString folder = root.filePath(QString::number(c.bytes));
        ASSERT_TRUE(QDir().mkpath(folder));
        // Sparse: the size is what the file system reports, not what it stores.
        QFile file(folder + QStringLiteral("/data"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(file.resize(c.bytes)) << c.bytes;
        file.close();
        EXPECT_EQ(CTNSDKCommonInterface::getDirSizeText(folder), QString::fromLatin1(c.text)) << c.bytes;
    }
    EXPECT_EQ(CTNSDKCommonInterface::getDirSizeText(root.filePath(QStringLiteral("missing"))), QStringLiteral("0B"));
}

} // namespace
