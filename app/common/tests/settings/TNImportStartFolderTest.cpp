#include "TNImportStartFolder.h"
#include "TNAppSettings.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A home of the test's own, without a user-dirs file, so that the videos folder is ~/Videos.
class TNImportStartFolderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_home.isValid());
        for (const char* variable : { "HOME", "XDG_CONFIG_HOME" })
            m_saved.append(qgetenv(variable));
        qputenv("HOME", QFile::encodeName(m_home.path()));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_home.filePath(QStringLiteral(".config"))));
        setSettingValue(QStringLiteral("MediaLastPath"), QString());
    }
    void TearDown() override
    {
        setSettingValue(QStringLiteral("MediaLastPath"), QString());
        qputenv("HOME", m_saved.value(0));
        qputenv("XDG_CONFIG_HOME", m_saved.value(1));
    }

    QString folder(const char* name) const { return m_home.filePath(QString::fromLatin1(name)); }

    QTemporaryDir m_home;
    QList<QByteArray> m_saved;
};

} // namespace

TEST_F(TNImportStartFolderTest, TheLastFolderWhileItIsThereElseTheVideosFolderElseHome)
{
    const struct {
        const char* last; // stored as the last import's folder; null for none
        bool lastExists;
        bool videosExist;
        const char* expected; // under the home; "" for the home itself
    } cases[] = {
        { nullptr, false, false, "" },
        { nullptr, false, true, "Videos" },
        { "clips", true, true, "clips" },
        { "clips", true, false, "clips" },
        { "gone", false, true, "Videos" },
        { "gone", false, false, "" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.last ? c.last : "no last folder") + (c.videosExist ? ", videos" : ", no videos"));
        QDir(folder("Videos")).removeRecursively();
        QDir(folder("clips")).removeRecursively();
        if (c.videosExist)
            QDir().mkpath(folder("Videos"));
        if (c.last && c.lastExists)
            QDir().mkpath(folder(c.last));
        setSettingValue(QStringLiteral("MediaLastPath"), c.last ? folder(c.last) : QString());
        const QString expected = *c.expected ? folder(c.expected) : m_home.path();
        EXPECT_EQ(
            QDir(importStartFolder(QStringLiteral("MediaLastPath"), QStandardPaths::MoviesLocation)), QDir(expected));
    }
}
