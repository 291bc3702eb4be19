// The file choosers: the system's dialog answers nothing when the user cancels it, and a provider
// put in its place answers instead until it is taken out again.
#include "TNFileDialogs.h"
#include "TNModalAnswer.h"

#include <QDialog>
#include <QFileDialog>

#include <gtest/gtest.h>

namespace {

class CAnsweringProvider : public ITNFileDialogProvider {
public:
    QString selectFile(const QString& filter, const QString& dir) override
    {
        asked = filter + QLatin1Char('|') + dir;
        return QStringLiteral("/chosen/one.mp4");
    }
    QStringList selectFiles(const QString&, const QString&) override
    {
        return { QStringLiteral("/chosen/a.mp4"), QStringLiteral("/chosen/b.png") };
    }
    QString selectExportPath(const QString& dir) override { return dir + QStringLiteral("/out"); }

    QString asked;
};

} // namespace

TEST(TNFileDialogsTest, ACancelledSystemDialogAnswersNothing)
{
    QString caption;
    answerNextModal([&caption](QWidget* modal) {
        caption = modal->windowTitle();
        static_cast<QDialog*>(modal)->reject();
    });
    EXPECT_TRUE(selectFiles(QStringLiteral("Media Files (*.mp4)"), QDir::tempPath()).isEmpty());
    EXPECT_EQ(caption, QStringLiteral("Select file"));
    answerNextModal([](QWidget* modal) { static_cast<QDialog*>(modal)->reject(); });
    EXPECT_TRUE(selectFile(QStringLiteral("Media Files (*.mp4)"), QDir::tempPath()).isEmpty());
}

TEST(TNFileDialogsTest, AProviderAnswersInPlaceOfTheSystemDialogsUntilItIsTakenOut)
{
    CAnsweringProvider provider;
    ITNFileDialogProvider* system = setFileDialogProvider(&provider);
    EXPECT_EQ(selectFile(QStringLiteral("*.mov"), QStringLiteral("/start")), QStringLiteral("/chosen/one.mp4"));
    EXPECT_EQ(provider.asked, QStringLiteral("*.mov|/start"));
    EXPECT_EQ(selectFiles(QString(), QString()).size(), 2);
    EXPECT_EQ(selectExportPath(QStringLiteral("/x")), QStringLiteral("/x/out"));
    EXPECT_EQ(setFileDialogProvider(nullptr), &provider);
    EXPECT_EQ(setFileDialogProvider(system), system) << "null puts the system's dialogs back";
    setFileDialogProvider(nullptr);
}
