#include "TNUnpackArchive.h"

#include <gtest/gtest.h>

#include <quazip5/quazip.h>
#include <quazip5/quazipfile.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <vector>

namespace {

struct SZipEntry {
    QString name;
    QByteArray data;
    quint32 mode = S_IFREG | 0644;
};

// Written by hand rather than with the zip tool, which never stores the hostile names below.
// Stored uncompressed, so that a test can find an entry's bytes in the file and damage them.
void writeZip(const QString& path, const std::vector<SZipEntry>& entries)
{
    QuaZip zip(path);
    ASSERT_TRUE(zip.open(QuaZip::mdCreate));
    for (const SZipEntry& entry : entries) {
        QuaZipNewInfo info(entry.name);
        info.externalAttr = entry.mode << 16;
        QuaZipFile file(&zip);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly, info, nullptr, 0, 0));
        ASSERT_EQ(file.write(entry.data), entry.data.size());
        file.close();
        ASSERT_EQ(file.getZipError(), UNZ_OK);
    }
    zip.close();
    ASSERT_EQ(zip.getZipError(), UNZ_OK);
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every path under a folder, links included, relative to it.
QStringList treeOf(const QString& folder)
{
    QStringList paths;
    QDirIterator it(
        folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        paths << QDir(folder).relativeFilePath(it.next());
    paths.sort();
    return paths;
}

class TNUnpackArchiveTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_archive = m_dir.filePath("pack.zip");
        m_target = m_dir.filePath("target/pack");
        m_outside = m_dir.filePath("target");
    }

    QTemporaryDir m_dir;
    QString m_archive;
    QString m_target;
    QString m_outside;
};

TEST_F(TNUnpackArchiveTest, AnArchiveUnpacksWithItsFoldersAndContents)
{
    const QByteArray large(300 * 1024, 'x');
    writeZip(m_archive,
        { { "info.json", "{}" }, { "media/", {}, S_IFDIR | 0755 }, { "media/a/cover.png", large },
            { "empty/", {}, S_IFDIR | 0755 } });

    ASSERT_TRUE(unpackArchive(m_archive, m_target));

    EXPECT_EQ(treeOf(m_target), QStringList({ "empty", "info.json", "media", "media/a", "media/a/cover.png" }));
    EXPECT_EQ(readFile(m_target + "/info.json"), "{}");
    EXPECT_EQ(readFile(m_target + "/media/a/cover.png"), large);
}

TEST_F(TNUnpackArchiveTest, AnUnpackOverAnEarlierOneReplacesItsFiles)
{
    writeZip(m_archive, { { "info.json", "old" } });
    ASSERT_TRUE(unpackArchive(m_archive, m_target));
    writeZip(m_archive, { { "info.json", "new" } });

    ASSERT_TRUE(unpackArchive(m_archive, m_target));

    EXPECT_EQ(readFile(m_target + "/info.json"), "new");
    EXPECT_EQ(treeOf(m_target), QStringList({ "info.json" }));
}

// Each archive holds a sound entry before the refused one: nothing of it may stay behind, inside
// the folder or beside it.
TEST_F(TNUnpackArchiveTest, ARefusedEntryFailsTheWholeArchiveAndLeavesTheFoldersAsTheyWere)
{
    const struct {
        const char* what;
        SZipEntry entry;
    } cases[] = {
        { "a parent step", { "../evil.txt", "x" } },
        { "a parent step inside", { "media/../../evil.txt", "x" } },
        { "an absolute path", { "/tmp/evil.txt", "x" } },
        { "a backslash", { "media\\evil.txt", "x" } },
        { "a dot folder", { "./evil.txt", "x" } },
        { "an empty part", { "media//evil.txt", "x" } },
        { "a link", { "link", "../../..", S_IFLNK | 0777 } },
        { "a repeated file", { "good.txt", "again" } },
        { "a file where a folder goes", { "good.txt/evil.txt", "x" } },
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        QDir(m_outside).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(m_target));
        QFile keep(m_target + "/keep.txt");
        ASSERT_TRUE(keep.open(QIODevice::WriteOnly) && keep.write("kept") == 4);
        keep.close();
        writeZip(m_archive, { { "good.txt", "good" }, test.entry });

        EXPECT_FALSE(unpackArchive(m_archive, m_target));

        EXPECT_EQ(treeOf(m_outside), QStringList({ "pack", "pack/keep.txt" }));
        EXPECT_EQ(readFile(m_target + "/keep.txt"), "kept");
    }
}

TEST_F(TNUnpackArchiveTest, DamagedOrMissingArchivesFailAndCreateNoFolder)
{
    const QByteArray payload = "the entry's own bytes, long enough to find";
    writeZip(m_archive, { { "first.txt", "first" }, { "data.bin", payload } });
    QByteArray zip = readFile(m_archive);
    const int at = zip.indexOf(payload);
    ASSERT_GE(at, 0);

    QByteArray damaged = zip;
    damaged[at + 3] = damaged[at + 3] ^ 0x20;
    const QByteArray truncated = zip.left(zip.size() / 2);
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        { "a changed byte", damaged },
        { "a cut archive", truncated },
        { "not an archive", "plain text" },
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        QFile file(m_archive);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(test.bytes), test.bytes.size());
        file.close();

        EXPECT_FALSE(unpackArchive(m_archive, m_target));

        EXPECT_FALSE(QFileInfo::exists(m_outside));
    }
    EXPECT_FALSE(unpackArchive(m_dir.filePath("missing.zip"), m_target));
    EXPECT_FALSE(QFileInfo::exists(m_outside));
}

TEST_F(TNUnpackArchiveTest, ALinkAlreadyInTheFolderIsNotFollowed)
{
    const QString elsewhere = m_dir.filePath("elsewhere");
    ASSERT_TRUE(QDir().mkpath(elsewhere));
    ASSERT_TRUE(QDir().mkpath(m_target));
    ASSERT_TRUE(QFile::link(elsewhere, m_target + "/media"));
    writeZip(m_archive, { { "media/evil.txt", "x" } });

    EXPECT_FALSE(unpackArchive(m_archive, m_target));

    EXPECT_TRUE(treeOf(elsewhere).isEmpty());
}

} // namespace
