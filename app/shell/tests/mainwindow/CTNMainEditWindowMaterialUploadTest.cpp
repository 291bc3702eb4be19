// Material files the browser asks to upload: each is put into the loopback object store, registered
// as a resource of the draft's cloud project and followed through its server job in the task pop-up,
// half the row for the transfer and half for the job.
#include "CTNBrowserSignalStation.h"
#include "CTNEngineManager.h"
#include "CTNHttpGetEffectManager.h"
#include "CTNHttpThreadManager.h"
#include "CTNLoopbackCloudServer.h"
#include "CTNLoopbackHttpsServer.h"
#include "CTNLoopbackObjectStore.h"
#include "CTNMainEditWindow.h"
#include "CTNProgressWidget.h"
#include "CTNReminderWidget.h"
#include "TNModalAnswer.h"
#include "TNNetworkTestSupport.h"
#include "TNProgramLookTest.h"
#include "TNScreenshots.h"
#include "TNUserInput.h"
#include "../start/TNStartTestDrafts.h"

#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <memory>

#include <gtest/gtest.h>

namespace TNMaterialUploadTest {

class CTNMainEditWindowMaterialUploadTest : public TNProgramLookTest {
protected:
    void SetUp() override
    {
        TNProgramLookTest::SetUp();
        clearStartWindowState();
        trustTestAuthority(m_server);
        // After the settings were cleared: it names itself there.
        m_cloudServer = std::make_unique<CTNLoopbackCloudServer>(m_server);
        STNCloudStoreAccess access = cloud().store();
        access.endpoint = m_store.endpoint();
        access.host = m_store.publicBase(access.bucket);
        cloud().setStore(access);
        m_store.allow(access.accessKeyId, access.secretAccessKey, access.securityToken, access.bucket);
        CTNHttpGetEffectManager::getInstance()->setLoggedIn(
            QStringLiteral("alice"), QStringLiteral("A1"), QStringLiteral("T0KEN-1"));
        m_window = new CTNMainEditWindow(nullptr);
        ASSERT_TRUE(QTest::qWaitFor([&] { return m_window && m_window->isVisible(); }, 5000));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window.data()));
        m_window->setTaskButtonEnabled(true);
        CTNEngineManager::instance()->setCloudProjectIds(
            QStringLiteral("6f1c2a52-8d1e-4c1b-9f0e-2b7c1d9e4a10"), QStringLiteral("4242"));
    }
    void TearDown() override
    {
        delete m_window.data();
        QTest::qWait(0);
        CTNHttpGetEffectManager::getInstance()->logOut();
        CTNHttpThreadManager::destroyInstance();
        m_cloudServer.reset();
        forgetTestAuthority();
        clearStartWindowState();
        TNProgramLookTest::TearDown();
    }

    QString makeFile(const QString& name, int size)
    {
        const QString path = m_files.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(size, 'm'));
        return path;
    }
    CTNLoopbackCloudServer& cloud() const { return *m_cloudServer; }
    // The pop-up's two lists: the running rows and the finished ones.
    QList<QListWidget*> lists() const
    {
        return m_window->findChild<QWidget*>(QStringLiteral("UploadProgress"))->findChildren<QListWidget*>();
    }
    int rows() const
    {
        int count = 0;
        for (QListWidget* list : lists())
            count += list->count();
        return count;
    }
    // Whether a visible row shows the text.
    bool rowShows(const QString& text) const
    {
        for (QListWidget* list : lists())
            for (const CTNProgressWidget* row : list->findChildren<CTNProgressWidget*>())
                for (const QLabel* label : row->findChildren<QLabel*>())
                    if (label->text() == text)
                        return true;
        return false;
    }

    CTNLoopbackHttpsServer m_server;
    std::unique_ptr<CTNLoopbackCloudServer> m_cloudServer;

    CTNLoopbackObjectStore m_store { m_server };
    QTemporaryDir m_files;
    QPointer<CTNMainEditWindow> m_window;
};

// Four files at once: each becomes a resource of the project of its kind by its suffix, every
// second each job is polled, a job at 40 shows its row at 70 %, and every row ends finished.
TEST_F(CTNMainEditWindowMaterialUploadTest, UploadedFilesBecomeResourcesOfTheCloudProject)
{
    cloud().setJobSteps({ { 5, 40 }, { 5, 40 }, { 5, 40 }, { 1, 100 } });
    const struct {
        const char* name;
        int type;
    } files[] = { { "clip.mov", 1 }, { "logo.png", 3 }, { "song.mp3", 2 }, { "notes.txt", 1 } };
    for (const auto& file : files)
        emit CTNBrowserSignalStation::getInstance()->uploadAsset(makeFile(QLatin1String(file.name), 20000));

    ASSERT_TRUE(QTest::qWaitFor([&] { return cloud().resources().size() == 4; }, 30000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return rowShows(QStringLiteral("70.00%")); }, 10000))
        << "a job at 40 fills the second half to 70 %";
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_server.requestsTo(QStringLiteral("/resource/info")).size() == 4; }, 20000));
    for (const QJsonObject& resource : cloud().resources()) {
        const QString title = resource.value(QStringLiteral("title")).toString();
        EXPECT_EQ(resource.value(QStringLiteral("projectId")).toString(), QStringLiteral("4242")) << qPrintable(title);
        for (const auto& file : files)
            if (title == QLatin1String(file.name))
                EXPECT_EQ(resource.value(QStringLiteral("mediaType")).toInt(), file.type) << file.name;
    }
    // Four jobs and four polls each, at most a few more once their ends cross.
    EXPECT_GE(m_server.requestsTo(QStringLiteral("/job/info")).size(), 16);
    EXPECT_EQ(rows(), 4);
    const QList<QListWidget*> both = lists();
    ASSERT_EQ(both.size(), 2);
    EXPECT_TRUE(both.at(0)->count() == 0 || both.at(1)->count() == 0) << "every row moved to the finished list";

    auto* task = m_window->findChild<QToolButton*>(QStringLiteral("btn_task"));
    bool shown = false;
    answerNextPopup([&](QWidget* popup) {
        shown = true;
        clickAsUser(popup->findChild<QPushButton*>(QStringLiteral("m_btnUploadfinish")));
        saveScreenshot(screenWith({ m_window.data(), popup }), QStringLiteral("finished-uploads"));
        typeKeyAsUser(popup, Qt::Key_Escape);
    });
    clickAsUser(task);
    EXPECT_TRUE(QTest::qWaitFor([&] { return shown; }, 10000));
}

// Without a cloud project of the draft nothing is put, and the user is told to upload the draft.
TEST_F(CTNMainEditWindowMaterialUploadTest, AMaterialNeedsTheDraftInTheCloudFirst)
{
    CTNEngineManager::instance()->setCloudProjectIds(QString(), QString());
    emit CTNBrowserSignalStation::getInstance()->uploadAsset(makeFile(QStringLiteral("clip.mov"), 100));
    QTest::qWait(300);
    EXPECT_EQ(cloud().certificatesIssued(), 0);
    QStringList toasts;
    for (const CTNReminderWidget* toast : m_window->findChildren<CTNReminderWidget*>())
        toasts.append(toast->findChild<QLabel*>()->text());
    EXPECT_TRUE(toasts.contains(QStringLiteral("Upload the draft to the cloud first."))) << qPrintable(toasts.join('|'));
}

} // namespace TNMaterialUploadTest
