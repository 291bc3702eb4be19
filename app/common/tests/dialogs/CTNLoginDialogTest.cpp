// The login dialog as a user meets it: the login button follows the two fields, the login waits
// with events flowing and ignores a second accept, a failure shows its reason and forgets the
// saved account only when the server refused it, and a success saves what was typed.
#include "CTNLoginDialog.h"
#include "ITNAccountLogin.h"
#include "TNAppSettings.h"
#include "TNModalAnswer.h"
#include "TNProgramLookTest.h"
#include "TNScreenshots.h"
#include "TNUserInput.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace {

// Answers as scripted, after letting events flow for a while as the real login does.
class CScriptedLogin : public ITNAccountLogin {
public:
    void setLoginInfo(const STNLoginInfo& info) override { given = info; }
    bool userLogin() override
    {
        ++calls;
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < waitMs)
            QApplication::processEvents(QEventLoop::AllEvents, 20);
        return succeeds;
    }
    QString lastError() const override { return reason; }
    bool lastLoginRefused() const override { return refused; }
    QString getAccountOnlyId() const override { return QStringLiteral("N-7"); }

    STNLoginInfo given;
    int calls = 0;
    int waitMs = 0;
    bool succeeds = false;
    bool refused = false;
    QString reason;
};

class CTNLoginDialogTest : public TNWindowTest {
protected:
    void SetUp() override
    {
        TNWindowTest::SetUp();
        installAccountLogin(&m_login);
        setAccount(QString());
        setSubAccount(false);
        setAccountId(QString());
    }
    void TearDown() override
    {
        installAccountLogin(nullptr);
        setAccount(QString());
        setSubAccount(false);
        setAccountId(QString());
        TNWindowTest::TearDown();
    }
    static QLineEdit* field(QWidget* dialog, int index) { return dialog->findChildren<QLineEdit*>().value(index); }
    static QPushButton* button(QWidget* dialog, const char* name)
    {
        return dialog->findChild<QPushButton*>(QLatin1String(name));
    }
    static QString tip(QWidget* dialog) { return dialog->findChild<QLabel*>(QStringLiteral("loginlabelTip"))->text(); }
    static void typeInto(QLineEdit* edit, const QString& text)
    {
        clickAsUser(edit);
        typeTextAsUser(edit, text);
    }

    CScriptedLogin m_login;
};

TEST_F(CTNLoginDialogTest, TheLoginButtonNeedsBothFieldsAndAFailureShowsItsReason)
{
    setAccount(QStringLiteral("kept@example.org"));
    m_login.refused = false;
    m_login.reason = QStringLiteral("Connection refused");
    int result = -1;
    answerNextModal([&](QWidget* dialog) {
        QLineEdit* account = field(dialog, 0);
        QLineEdit* password = field(dialog, 1);
        QPushButton* login = button(dialog, "btn_4848D8_FFFFFF");
        // Filled from the saved account, the password still empty.
        EXPECT_EQ(account->text(), QStringLiteral("kept@example.org"));
        EXPECT_FALSE(login->isEnabled());
        saveScreenshot(dialog, QStringLiteral("login-dialog-empty-password"));
        typeInto(password, QStringLiteral("pw"));
        EXPECT_TRUE(login->isEnabled());
        EXPECT_TRUE(login->isDefault());

        // The server was not reached: the reason shows, the saved account stays.
        clickAsUser(login);
        EXPECT_EQ(m_login.calls, 1);
        EXPECT_EQ(tip(dialog), QStringLiteral("Connection refused"));
        EXPECT_EQ(getAccount(), QStringLiteral("kept@example.org"));
        EXPECT_TRUE(dialog->isVisible());
        saveScreenshot(dialog, QStringLiteral("login-dialog-unreachable"));

        // Refused: the plain tip when the server gives no reason, and the saved account goes.
        m_login.refused = true;
        m_login.reason.clear();
        clickAsUser(password);
        typeKeyAsUser(password, Qt::Key_Return);
        EXPECT_EQ(m_login.calls, 2);
        EXPECT_EQ(tip(dialog), QStringLiteral("The account or password is incorrect"));
        EXPECT_TRUE(getAccount().isEmpty());
        saveScreenshot(dialog, QStringLiteral("login-dialog-refused"));

        // Editing clears the tip; an empty field disables the button again.
        typeKeyAsUser(password, Qt::Key_Backspace);
        EXPECT_TRUE(tip(dialog).isEmpty());
        typeKeyAsUser(password, Qt::Key_Backspace);
        EXPECT_FALSE(login->isEnabled());
        clickAsUser(button(dialog, "btn_2D2D2D_EDEDED"));
    });
    result = (new CTNLoginDialog(&m_window))->exec();
    EXPECT_EQ(result, 0);
    EXPECT_EQ(m_login.calls, 2);
}

TEST_F(CTNLoginDialogTest, AWaitingLoginIgnoresASecondAcceptAndASuccessSavesTheLogin)
{
    setSubAccount(true);
    m_login.succeeds = true;
    m_login.waitMs = 600;
    int result = -1;
    answerNextModal([&](QWidget* dialog) {
        // Saved as a sub-account: the dialog opens so.
        EXPECT_TRUE(button(dialog, "btn_CountSwitch") != nullptr);
        const QList<QPushButton*> kinds = dialog->findChildren<QPushButton*>(QStringLiteral("btn_CountSwitch"));
        ASSERT_EQ(kinds.size(), 2);
        EXPECT_FALSE(kinds[0]->isChecked());
        EXPECT_TRUE(kinds[1]->isChecked());
        typeInto(field(dialog, 0), QStringLiteral("bob"));
        typeInto(field(dialog, 1), QStringLiteral("s3cret"));
        QPushButton* login = button(dialog, "btn_4848D8_FFFFFF");
        // While the login waits: its button is disabled, a second Enter and Escape change nothing.
        QTimer::singleShot(200, dialog, [&, dialog, login] {
            EXPECT_FALSE(login->isEnabled());
            saveScreenshot(dialog, QStringLiteral("login-dialog-waiting"));
            typeKeyAsUser(field(dialog, 1), Qt::Key_Enter);
            typeKeyAsUser(field(dialog, 1), Qt::Key_Escape);
        });
        // The keypad's Enter logs in.
        typeKeyAsUser(field(dialog, 1), Qt::Key_Enter);
    });
    result = (new CTNLoginDialog(&m_window))->exec();
    EXPECT_EQ(result, 1);
    EXPECT_EQ(m_login.calls, 1);
    EXPECT_EQ(m_login.given.loginName, QStringLiteral("bob"));
    EXPECT_EQ(m_login.given.password, QStringLiteral("s3cret"));
    EXPECT_TRUE(m_login.given.isSubAccount);
    EXPECT_EQ(getAccount(), QStringLiteral("bob"));
    EXPECT_EQ(getAccountId(), QStringLiteral("N-7"));
    EXPECT_TRUE(isSubAccount());
}

} // namespace
