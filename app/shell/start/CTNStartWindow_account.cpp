#include "CTNStartWindow.h"

#include "CTNCloudDraftList.h"
#include "CTNHttpGetEffectManager.h"
#include "CTNIconPushBtn.h"
#include "CTNLoginDialog.h"
#include "CTNMainEditWindow.h"
#include "CTNReminderWidget.h"
#include "CTNStartWindowForm.h"
#include "TNAppSettings.h"
#include "TNNetworkSettings.h"
#include "TNOfflineNotice.h"

#include <QAction>
#include <QMenu>
#include <QStackedWidget>

namespace {

constexpr int kLoginAtStartDelay = 2000;

} // namespace

void CTNStartWindow::setupAccount()
{
    // Not the button's child: the button's own transparent style would reach the menu.
    m_accountMenu = new QMenu(this);
    m_accountMenu->setObjectName(QStringLiteral("menuAccount"));
    QAction* logOut = m_accountMenu->addAction(tr("LoginOut"));
    logOut->setObjectName(QStringLiteral("actionLoginOut"));
    logOut->setData(tr("LoginOut"));
    connect(logOut, &QAction::triggered, this, &CTNStartWindow::onBtnTriggered);

    CTNHttpGetEffectManager* network = CTNHttpGetEffectManager::getInstance();
    connect(network, &CTNHttpGetEffectManager::signalLoginSuccess, this, &CTNStartWindow::slotLoginSuccess);
    connect(network, &CTNHttpGetEffectManager::signalOffline, this, [this] {
        QWidget* shown
            = m_mainEditWindow && m_mainEditWindow->isVisible() ? static_cast<QWidget*>(m_mainEditWindow) : this;
        tellOfflineOnce(shown);
    });
    QTimer::singleShot(kLoginAtStartDelay, this, &CTNStartWindow::loginWithSavedAccount);
}

void CTNStartWindow::loginWithSavedAccount()
{
    CTNHttpGetEffectManager* network = CTNHttpGetEffectManager::getInstance();
    // The user may have logged in through the dialog meanwhile; logging in again over it with a
    // password that was not remembered would be refused and log them out.
    if (network->isLoggedIn())
        return;
    STNLoginInfo info;
    info.loginName = getAccount();
    if (info.loginName.isEmpty())
        return;
    info.password = getPassword();
    info.isSubAccount = isSubAccount();
    network->setLoginInfo(info);
    network->userLogin();
}

void CTNStartWindow::showLoggedIn(bool loggedIn)
{
    m_loggedIn = loggedIn;
    m_ui->btnAccount->setIconPixmap(QPixmap(loggedIn ? QStringLiteral(":/res/images/common/account_checked.png")
                                                     : QStringLiteral(":/res/images/common/account.png")));
    m_ui->btnAccount->setMenu(loggedIn ? m_accountMenu : nullptr);
}

void CTNStartWindow::on_btnAccount_clicked()
{
    if (m_loggedIn)
        return;
    if ((new CTNLoginDialog(this))->exec() != QDialog::Accepted)
        return;
    if (CTNHttpGetEffectManager::getInstance()->isLoggedIn())
        showLoggedIn(true);
}

void CTNStartWindow::slotLoginSuccess(bool sucess)
{
    showLoggedIn(sucess);
    if (m_mainEditWindow)
        m_mainEditWindow->setTaskButtonEnabled(sucess);
    if (sucess) {
        // The cloud list is asked for once its page shows, not at every login.
        if (m_ui->stackedWidget->currentWidget() == m_ui->page_clickLogin)
            showCloudPage();
        return;
    }
    CTNHttpGetEffectManager* network = CTNHttpGetEffectManager::getInstance();
    // Without a server the offline notice speaks; a server that did not answer leaves the saved
    // account for the next start, and only a refusal forgets it.
    if (network->lastError() != QLatin1String(NetworkFaultText))
        showReminder(tr("login failed!"), this);
    if (network->lastLoginRefused()) {
        setAccount(QString());
        setPassword(QString());
    }
}

void CTNStartWindow::onBtnTriggered()
{
    const auto* action = qobject_cast<const QAction*>(sender());
    if (!action || action->data().toString() != tr("LoginOut"))
        return;
    showLoggedIn(false);
    userLogOut();
}

void CTNStartWindow::userLogOut()
{
    m_ui->listCloudProjectWidget->clearAll();
    CTNHttpGetEffectManager::getInstance()->logOut();
    if (m_ui->stackedWidget->currentWidget() == m_ui->page_cloud)
        showCloudPage();
}
