#include "VxStandardWritableLocation.h"

#include "CEnvironmentGuard.h"
#include "CTemporaryFolder.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <iterator>
#include <string>

namespace {

class VxStandardWritableLocationTest : public testing::Test {
protected:
    void SetUp() override
    {
        for (const char* folder : { "home", "config", "cache", "data", "tmp" })
            m_folder.makeFolder(folder);
        m_environment.set("HOME", m_folder.bytesOf("home"));
        m_environment.set("XDG_CONFIG_HOME", m_folder.bytesOf("config"));
        m_environment.set("XDG_CACHE_HOME", m_folder.bytesOf("cache"));
        m_environment.set("XDG_DATA_HOME", m_folder.bytesOf("data"));
        m_environment.set("TMPDIR", m_folder.bytesOf("tmp"));
        m_organization = QCoreApplication::organizationName();
        m_application = QCoreApplication::applicationName();
        QCoreApplication::setOrganizationName(QStringLiteral("ZelVan"));
        QCoreApplication::setApplicationName(QStringLiteral("Tarnelo"));
    }
    void TearDown() override
    {
        QCoreApplication::setOrganizationName(m_organization);
        QCoreApplication::setApplicationName(m_application);
    }

    CTemporaryFolder m_folder;

private:
    CEnvironmentGuard m_environment;
    QString m_organization;
    QString m_application;
};

TEST_F(VxStandardWritableLocationTest, KindsNameTheUsersFolders)
{
    const std::string cases[] = {
        m_folder.bytesOf("home/Documents"),
        m_folder.bytesOf("tmp"),
        m_folder.bytesOf("cache/ZelVan/Tarnelo"),
        m_folder.bytesOf("cache"),
        m_folder.bytesOf("data/ZelVan/Tarnelo"),
    };
    for (int kind = 0; kind < int(std::size(cases)); ++kind)
        EXPECT_EQ(utf8Of(VxStandardWritableLocation(kind)), cases[kind]) << kind;
}

TEST_F(VxStandardWritableLocationTest, OtherKindsHaveNoFolder)
{
    for (int kind : { -1, 5, 15, 17 })
        EXPECT_TRUE(VxStandardWritableLocation(kind).isNull()) << kind;
}

} // namespace
