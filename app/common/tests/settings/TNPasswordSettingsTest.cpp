// Runs under tools/secrets/run-with-secret-service: a keyring of the run's own, unlocked.
#include "TNAppSettings.h"
#include "TNSettingsFileText.h"

#include <QProcess>

#include <gtest/gtest.h>

namespace {

constexpr int kToolDeadlineMs = 60000;

struct SLookup {
    bool found = false;
    QString secret;
};

// What the desktop's own tool finds in the Secret Service under the program's entry.
SLookup lookUpWithSecretTool()
{
    QProcess tool;
    tool.start(QStringLiteral("secret-tool"),
        { QStringLiteral("lookup"), QStringLiteral("xdg:schema"), QStringLiteral("org.zelvan.Tarnelo.Password"),
            QStringLiteral("entry"), QStringLiteral("password") });
    if (!tool.waitForFinished(kToolDeadlineMs)) {
        ADD_FAILURE() << "secret-tool did not finish";
        return {};
    }
    SLookup lookup;
    lookup.found = tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0;
    lookup.secret = QString::fromUtf8(tool.readAllStandardOutput());
    return lookup;
}

int itemsWithSecretTool()
{
    QProcess tool;
    tool.start(QStringLiteral("secret-tool"),
        { QStringLiteral("search"), QStringLiteral("--all"), QStringLiteral("xdg:schema"),
            QStringLiteral("org.zelvan.Tarnelo.Password") });
    if (!tool.waitForFinished(kToolDeadlineMs)) {
        ADD_FAILURE() << "secret-tool did not finish";
        return -1;
    }
    return QString::fromUtf8(tool.readAllStandardOutput() + tool.readAllStandardError())
        .count(QStringLiteral("label = "));
}

class TNPasswordSettingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Outside its launcher this would reach the user's own keyring.
        ASSERT_EQ(qgetenv("TARNELO_TEST_SECRET_SERVICE"), QByteArray("keyring"))
            << "run under tools/secrets/run-with-secret-service";
        setPassword(QString());
        clearSettingsStore();
    }

    static void leaveInSettingsFile(const QString& password)
    {
        QSettings settings;
        settings.setValue(QStringLiteral("password"), password);
        settings.sync();
        ASSERT_TRUE(settingsFileBytes().contains(password.toUtf8()));
    }
};

TEST_F(TNPasswordSettingsTest, ThePasswordIsKeptByTheSecretServiceAndNeverByTheFile)
{
    const QString first = QStringLiteral("Pässwörd 1 ✓");
    setPassword(first);
    EXPECT_EQ(getPassword(), first);
    EXPECT_EQ(lookUpWithSecretTool().secret, first);
    EXPECT_FALSE(settingsFileBytes().contains(first.toUtf8()));
    EXPECT_FALSE(settingsFileBytes().contains("password"));

    const QString second = QStringLiteral("second");
    setPassword(second);
    EXPECT_EQ(getPassword(), second);
    EXPECT_EQ(lookUpWithSecretTool().secret, second);
    EXPECT_EQ(itemsWithSecretTool(), 1) << "a new password replaces the old one";

    setPassword(QString());
    EXPECT_EQ(getPassword(), QString());
    EXPECT_FALSE(lookUpWithSecretTool().found);
    EXPECT_EQ(itemsWithSecretTool(), 0);
}

// Older versions kept the password in the settings file: the first look moves it.
TEST_F(TNPasswordSettingsTest, APasswordLeftInTheFileMovesIntoTheSecretService)
{
    leaveInSettingsFile(QStringLiteral("left-in-file"));
    EXPECT_EQ(getPassword(), QStringLiteral("left-in-file"));
    EXPECT_FALSE(settingsFileBytes().contains("left-in-file"));
    EXPECT_FALSE(settingsFileBytes().contains("password"));
    EXPECT_EQ(lookUpWithSecretTool().secret, QStringLiteral("left-in-file"));
    EXPECT_EQ(getPassword(), QStringLiteral("left-in-file"));
}

TEST_F(TNPasswordSettingsTest, ARememberedPasswordWinsAndTheOneInTheFileIsRemovedAllTheSame)
{
    setPassword(QStringLiteral("remembered"));
    leaveInSettingsFile(QStringLiteral("stale"));
    EXPECT_EQ(getPassword(), QStringLiteral("remembered"));
    EXPECT_FALSE(settingsFileBytes().contains("stale"));
    EXPECT_EQ(lookUpWithSecretTool().secret, QStringLiteral("remembered"));

    // Storing a new password removes one left in the file too.
    leaveInSettingsFile(QStringLiteral("stale"));
    setPassword(QStringLiteral("newer"));
    EXPECT_FALSE(settingsFileBytes().contains("stale"));
    EXPECT_EQ(getPassword(), QStringLiteral("newer"));
}

} // namespace
