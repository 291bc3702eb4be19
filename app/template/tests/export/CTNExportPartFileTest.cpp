// The file an export is written into before it takes the user's name: made new beside the target,
// put in its place in one rename, and the only file ever removed.
#include "CTNExportPartFile.h"
#include "TNWriteFailure.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QByteArray readAllOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeAllTo(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

class CTNExportPartFileTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_folder.isValid()); }
    QString path(const char* name) const { return m_folder.filePath(QLatin1String(name)); }
    QStringList files() const { return QDir(m_folder.path()).entryList(QDir::Files | QDir::Hidden); }

    QTemporaryDir m_folder;
};

TEST_F(CTNExportPartFileTest, TheWrittenFileTakesTheTargetsPlaceOnlyWhenPutThere)
{
    ASSERT_TRUE(writeAllTo(path("holiday.mp4"), "earlier"));
    // A file of the user's named as the program names its own stays whatever happens.
    ASSERT_TRUE(writeAllTo(path("tarnelo-export-AbCdEfGh.part.mp4"), "the user's"));
    {
        CTNExportPartFile part;
        STNWriteFailure failure;
        ASSERT_TRUE(part.create(path("holiday.mp4"), &failure));
        EXPECT_TRUE(QRegularExpression(QStringLiteral("/tarnelo-export-[A-Za-z0-9]{8}\\.part\\.mp4$"))
                        .match(part.path())
                        .hasMatch())
            << part.path().toStdString();
        EXPECT_EQ(QFileInfo(part.path()).absolutePath(), m_folder.path());
        EXPECT_EQ(QFileInfo(part.path()).size(), 0);
        ASSERT_TRUE(writeAllTo(part.path(), "new"));
        EXPECT_EQ(readAllOf(path("holiday.mp4")), "earlier") << "the target is untouched until the end";
        // Made again: the first one goes, a new one is made.
        const QString first = part.path();
        ASSERT_TRUE(part.create(path("holiday.mp4"), &failure));
        EXPECT_FALSE(QFile::exists(first));
        ASSERT_TRUE(writeAllTo(part.path(), "newer"));
        ASSERT_TRUE(part.putInPlace(&failure));
        EXPECT_TRUE(part.path().isEmpty());
    }
    EXPECT_EQ(readAllOf(path("holiday.mp4")), "newer");
    EXPECT_EQ(
        files(), (QStringList { QStringLiteral("holiday.mp4"), QStringLiteral("tarnelo-export-AbCdEfGh.part.mp4") }));

    // One never put in place goes with its object, and only it.
    {
        CTNExportPartFile part;
        STNWriteFailure failure;
        ASSERT_TRUE(part.create(path("holiday.mp4"), &failure));
        ASSERT_TRUE(writeAllTo(part.path(), "cancelled"));
    }
    EXPECT_EQ(
        files(), (QStringList { QStringLiteral("holiday.mp4"), QStringLiteral("tarnelo-export-AbCdEfGh.part.mp4") }));
    EXPECT_EQ(readAllOf(path("holiday.mp4")), "newer");
    EXPECT_EQ(readAllOf(path("tarnelo-export-AbCdEfGh.part.mp4")), "the user's");
}

// A link under the chosen name stays a link: the file it leads to is replaced.
TEST_F(CTNExportPartFileTest, ALinkIsFollowedToTheFileItLeadsTo)
{
    ASSERT_TRUE(QDir().mkpath(path("elsewhere")));
    ASSERT_TRUE(writeAllTo(path("elsewhere/real.mp4"), "earlier"));
    ASSERT_TRUE(QFile::link(path("elsewhere/real.mp4"), path("linked.mp4")));
    CTNExportPartFile part;
    STNWriteFailure failure;
    ASSERT_TRUE(part.create(path("linked.mp4"), &failure));
    EXPECT_EQ(QFileInfo(part.path()).absolutePath(), path("elsewhere"));
    ASSERT_TRUE(writeAllTo(part.path(), "new"));
    ASSERT_TRUE(part.putInPlace(&failure));
    EXPECT_TRUE(QFileInfo(path("linked.mp4")).isSymLink());
    EXPECT_EQ(readAllOf(path("elsewhere/real.mp4")), "new");
}

// A whole export that cannot take the name (a folder stands there) stays under its own name, said
// where, and is no longer removed; a folder that takes no file gives no part file, and says why.
TEST_F(CTNExportPartFileTest, WhatCannotBeMadeOrPutInPlaceSaysWhyAndLosesNothing)
{
    ASSERT_TRUE(QDir().mkpath(path("holiday.mp4/inside")));
    QString kept;
    {
        CTNExportPartFile part;
        STNWriteFailure failure;
        ASSERT_TRUE(part.create(path("holiday.mp4"), &failure));
        ASSERT_TRUE(writeAllTo(part.path(), "whole"));
        EXPECT_FALSE(part.putInPlace(&failure));
        EXPECT_NE(int(failure.kind), int(ETNWriteFailure::None));
        EXPECT_FALSE(failure.systemText.isEmpty());
        kept = part.path();
        EXPECT_EQ(readAllOf(kept), "whole");
    }
    EXPECT_EQ(readAllOf(kept), "whole") << "the whole export stays";

    ASSERT_TRUE(writeAllTo(path("a-file"), "x"));
    CTNExportPartFile part;
    STNWriteFailure failure;
    EXPECT_FALSE(part.create(path("a-file/holiday.mp4"), &failure));
    EXPECT_TRUE(part.path().isEmpty());
    EXPECT_EQ(int(failure.kind), int(ETNWriteFailure::FolderGone));
    EXPECT_EQ(failure.folder, path("a-file"));
}

} // namespace
