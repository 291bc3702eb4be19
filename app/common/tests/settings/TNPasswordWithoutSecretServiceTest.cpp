// Runs under tools/secrets/run-without-secret-service: a session bus without a Secret Service.
#include "TNAppSettings.h"
#include "TNSettingsFileText.h"

#include <gtest/gtest.h>

namespace {

class TNPasswordWithoutSecretServiceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(qgetenv("TARNELO_TEST_SECRET_SERVICE"), QByteArray("none"))
            << "run under tools/secrets/run-without-secret-service";
        clearSettingsStore();
    }
};

TEST_F(TNPasswordWithoutSecretServiceTest, NothingIsRememberedAndNothingReachesTheFile)
{
    setPassword(QStringLiteral("typed-in"));
    EXPECT_EQ(getPassword(), QString());
    EXPECT_FALSE(settingsFileBytes().contains("typed-in"));
    setPassword(QString());
    EXPECT_EQ(getPassword(), QString());
}

// With nowhere safe to move it, a password left in the file by an older version is dropped.
TEST_F(TNPasswordWithoutSecretServiceTest, APasswordLeftInTheFileIsRemovedFromIt)
{
    {
        QSettings settings;
        settings.setValue(QStringLiteral("password"), QStringLiteral("left-in-file"));
        settings.setValue(QStringLiteral("account"), QStringLiteral("ada"));
    }
    ASSERT_TRUE(settingsFileBytes().contains("left-in-file"));
    EXPECT_EQ(getPassword(), QString());
    EXPECT_FALSE(settingsFileBytes().contains("left-in-file"));
    EXPECT_EQ(getAccount(), QStringLiteral("ada"));
}

} // namespace
