// The account on the start window against the loopback material and login server: the login
// dialog typed into and clicked, the account button's logged-in look and menu, the renewal, a
// material list that fills with covers once logged in, a refused login's tip, logging out, and a
// start without a server that says so once and keeps the saved account; closing the window ends the
// network services.
#include "TNStartWindowTest.h"

#include "CTNEffectListWidget.h"
#include "CTNHttpGetEffectManager.h"
#include "CTNHttpThreadManager.h"
#include "CTNIconItem.h"
#include "CTNIconPushBtn.h"
#include "CTNLoopbackHttpsServer.h"
#include "CTNLoopbackMaterialServer.h"
#include "CTNReminderWidget.h"
#include "CTNSDKCommonInterface.h"
#include "CTNStartupTranslators.h"
#include "TNAppSettings.h"
#include "TNModalAnswer.h"
#include "TNNetworkTestSupport.h"
#include "TNOfflineNotice.h"
#include "TNScreenshots.h"
#include "TNUserInput.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>

namespace {

class CTNStartWindowAccountTest : public TNStartWindowTest {
protected:
    void SetUp() override
    {
        TNStartWindowTest::SetUp();
        trustTestAuthority(m_server);
        m_materials = std::make_unique<CTNLoopbackMaterialServer>(m_server);
        network()->logOut();
        network()->resetOfflineNotice();
        network()->setRenewalInterval(1800000);
    }
    void TearDown() override
    {
        network()->logOut();
        CTNHttpThreadManager::destroyInstance();
        m_materials.reset();
        forgetTestAuthority();
        TNStartWindowTest::TearDown();
    }
    static CTNHttpGetEffectManager* network() { return CTNHttpGetEffectManager::getInstance(); }
    CTNIconPushBtn* accountButton() const { return m_window->findChild<CTNIconPushBtn*>(QStringLiteral("btnAccount")); }
    QList<CTNReminderWidget*> toasts() const { return m_window->findChildren<CTNReminderWidget*>(); }
    // Logs the service in with the server's account, as the login dialog does; true on success.
    bool logInWithTheAccount()
    {
        STNLoginInfo info;
        info.loginName = m_materials->account().loginName;
        info.password = m_materials->account().password;
        network()->setLoginInfo(info);
        return network()->userLogin();
    }

    // Clicks the account button, types into the dialog and clicks its login button; the dialog is
    // handed to `after` once the login has ended.
    void logInThroughDialog(const QString& password, const std::function<void(QWidget*)>& after)
    {
        answerNextModal([&](QWidget* dialog) {
            const QList<QLineEdit*> fields = dialog->findChildren<QLineEdit*>();
            ASSERT_EQ(fields.size(), 2);
            clickAsUser(fields[0]);
            typeTextAsUser(fields[0], m_materials->account().loginName);
            clickAsUser(fields[1]);
            typeTextAsUser(fields[1], password);
            saveScreenshot(dialog, QStringLiteral("typed"));
            clickAsUser(dialog->findChild<QPushButton*>(QStringLiteral("btn_4848D8_FFFFFF")));
            after(dialog);
        });
        clickAsUser(accountButton());
    }

    QTemporaryDir m_translations;
    CTNStartupTranslators m_translators { m_translations.path() };
    CTNLoopbackHttpsServer m_server;
    std::unique_ptr<CTNLoopbackMaterialServer> m_materials;
};

TEST_F(CTNStartWindowAccountTest, ALoginFromTheDialogShowsTheAccountRenewsAndFillsTheMaterialList)
{
    network()->setRenewalInterval(300);
    openWindow(0);
    ASSERT_EQ(accountButton()->menu(), nullptr);
    logInThroughDialog(m_materials->account().password, [](QWidget* dialog) {
        if (dialog->isVisible()) {
            ADD_FAILURE() << "the login did not close the dialog";
            clickAsUser(dialog->findChild<QPushButton*>(QStringLiteral("btn_2D2D2D_EDEDED")));
        }
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return accountButton()->menu() != nullptr; }, 10000));
    EXPECT_TRUE(network()->isLoggedIn());
    EXPECT_EQ(getAccount(), m_materials->account().loginName);
    EXPECT_EQ(getAccountId(), m_materials->account().nanoId);
    EXPECT_TRUE(toasts().isEmpty());
    saveScreenshot(m_window.get(), QStringLiteral("logged-in"));

    // The token and the password never reach the settings file.
    QSettings settings;
    settings.sync();
    QFile file(settings.fileName());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray stored = file.readAll();
    EXPECT_FALSE(stored.contains(m_materials->account().token.toUtf8()));
    EXPECT_FALSE(stored.contains(m_materials->account().password.toUtf8()));

    // A list of the materials fills with its covers; its views show to the logged-in user.
    CTNEffectListWidget list({ 2, 2, 1 }, nullptr, true, false);
    list.resize(420, 360);
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    list.ensureLoaded();
    ASSERT_TRUE(QTest::qWaitFor([&] { return list.tileOf(QStringLiteral("T2-P1-M0")) != nullptr; }, 20000));
    CTNIconItem* tile = list.tileOf(QStringLiteral("T2-P1-M0"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !tile->coverPath().isEmpty(); }, 20000));
    QTest::qWait(300);
    saveScreenshot(&list, QStringLiteral("material-list"));
    EXPECT_EQ(m_materials->refusedPages(), 0);

    // The renewal logs in again; the button stays logged in.
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_materials->logins() >= 3; }, 20000));
    EXPECT_NE(accountButton()->menu(), nullptr);

    // Logging out from the account menu.
    answerNextPopup([](QWidget* popup) {
        auto* menu = qobject_cast<QMenu*>(popup);
        ASSERT_TRUE(menu);
        ASSERT_EQ(menu->actions().size(), 1);
        EXPECT_EQ(menu->actions()[0]->text(), QStringLiteral("Log out"));
        saveScreenshot(menu, QStringLiteral("account-menu"));
        clickAsUser(menu, menu->actionGeometry(menu->actions()[0]).center());
    });
    clickAsUser(accountButton());
    ASSERT_TRUE(QTest::qWaitFor([&] { return accountButton()->menu() == nullptr; }, 10000));
    EXPECT_FALSE(network()->isLoggedIn());
    EXPECT_TRUE(getAccount().isEmpty());
    const int logins = m_materials->logins();
    QTest::qWait(700);
    EXPECT_EQ(m_materials->logins(), logins);
}

TEST_F(CTNStartWindowAccountTest, ARefusedLoginShowsTheTipAndKeepsTheDialogOpen)
{
    openWindow(0);
    QString tip;
    logInThroughDialog(QStringLiteral("not the password"), [&](QWidget* dialog) {
        tip = dialog->findChild<QLabel*>(QStringLiteral("loginlabelTip"))->text();
        EXPECT_TRUE(dialog->isVisible());
        saveScreenshot(dialog, QStringLiteral("refused"));
        clickAsUser(dialog->findChild<QPushButton*>(QStringLiteral("btn_2D2D2D_EDEDED")));
    });
    EXPECT_EQ(tip, QStringLiteral("The account or password is incorrect"));
    EXPECT_EQ(m_materials->refusedLogins(), 1);
    EXPECT_EQ(accountButton()->menu(), nullptr);
    EXPECT_FALSE(network()->isLoggedIn());
    // The failure's toast.
    ASSERT_EQ(toasts().size(), 1);
    EXPECT_EQ(toasts()[0]->findChild<QLabel*>()->text(), QStringLiteral("Login failed"));
    saveScreenshot(toasts()[0], QStringLiteral("login-failed-toast"));
}

TEST_F(CTNStartWindowAccountTest, WithoutAServerTheStartSaysOnceItIsOfflineAndKeepsTheSavedAccount)
{
    m_materials.reset();
    resetOfflineNotice();
    setAccount(QStringLiteral("kept@example.org"));
    setSubAccount(true);
    openWindow(0);
    // The login at start, two seconds in, finds no server.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !toasts().isEmpty(); }, 10000));
    ASSERT_EQ(toasts().size(), 1);
    EXPECT_EQ(toasts()[0]->findChild<QLabel*>()->text(), QStringLiteral("No server can be reached: working offline"));
    saveScreenshot(toasts()[0], QStringLiteral("offline"));
    EXPECT_EQ(getAccount(), QStringLiteral("kept@example.org"));
    EXPECT_TRUE(isSubAccount());

    // Later requests fail at once too, without another notice.
    QSignalSpy pages(network(), &CTNHttpGetEffectManager::signalGetAssetsFinish);
    STNEffectListParam param;
    param.pageNum = param.pageSize = param.type = 1;
    ASSERT_TRUE(network()->getEffectInfos(param, 1));
    ASSERT_TRUE(QTest::qWaitFor([&] { return pages.size() == 1; }, 10000));
    QTest::qWait(100);
    EXPECT_EQ(toasts().size(), 1);
    EXPECT_TRUE(m_server.requests().isEmpty());
}

// A login that ends before the start's own login with the saved account is kept: the saved account
// has no remembered password here, so logging in again with it would be refused.
TEST_F(CTNStartWindowAccountTest, ALoginBeforeTheStartsOwnIsKept)
{
    openWindow(0);
    ASSERT_TRUE(logInWithTheAccount());
    setAccount(m_materials->account().loginName);
    // Past the start's login, which comes two seconds after the window is made.
    QTest::qWait(2500);
    EXPECT_TRUE(network()->isLoggedIn());
    EXPECT_EQ(m_materials->refusedLogins(), 0);
    EXPECT_EQ(m_materials->logins(), 1);
}

TEST_F(CTNStartWindowAccountTest, ClosingTheWindowEndsTheLoginAndItsRenewal)
{
    network()->setRenewalInterval(200);
    openWindow(0);
    ASSERT_TRUE(logInWithTheAccount());
    const QPointer<CTNHttpGetEffectManager> service = network();

    m_window.reset();
    EXPECT_TRUE(service.isNull());
    const int logins = m_materials->logins();
    QTest::qWait(700);
    EXPECT_EQ(m_materials->logins(), logins);
    EXPECT_FALSE(network()->isLoggedIn());
}

} // namespace
