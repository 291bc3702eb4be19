#include "CTNLoginDialog.h"

#include "ITNAccountLogin.h"
#include "TNAppSettings.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QPushButton* kindButton(const QString& text, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setCheckable(true);
    button->setFixedSize(115, 24);
    button->setObjectName(QStringLiteral("btn_CountSwitch"));
    return button;
}

QLineEdit* loginField(const QString& placeholder, QWidget* parent)
{
    auto* field = new QLineEdit(parent);
    field->setPlaceholderText(placeholder);
    field->setFixedSize(268, 24);
    field->setAttribute(Qt::WA_MacShowFocusRect, false);
    return field;
}

QLabel* formLabel(const QString& word, QWidget* parent)
{
    auto* label = new QLabel(word + QLatin1Char(':'), parent);
    label->setObjectName(QStringLiteral("label_12px_FFFFFF"));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

QPushButton* barButton(const QString& text, const char* objectName, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setFixedSize(80, 30);
    button->setObjectName(QLatin1String(objectName));
    return button;
}

} // namespace

CTNLoginDialog::CTNLoginDialog(QWidget* parent)
    : CTNBaseDialog(parent)
{
    auto* content = new QWidget(this);
    auto* column = new QVBoxLayout(content);
    column->setSpacing(0);
    column->setContentsMargins(0, 0, 0, 22);

    auto* title = new QLabel(tr("Login"), content);
    title->setObjectName(QStringLiteral("label_14px"));
    title->setFixedHeight(30);
    title->setAlignment(Qt::AlignCenter);
    column->addWidget(title);
    auto* line = new QLabel(content);
    line->setObjectName(QStringLiteral("label_line"));
    line->setFixedHeight(1);
    column->addWidget(line);
    column->addSpacing(10);

    auto* kinds = new QWidget(content);
    kinds->setObjectName(QStringLiteral("widget_2D2D2D"));
    auto* kindRow = new QHBoxLayout(kinds);
    kindRow->setSpacing(0);
    kindRow->setContentsMargins(0, 0, 0, 0);
    m_masterAccountButton = kindButton(tr("MasterCount"), kinds);
    m_subAccountButton = kindButton(tr("SubCount"), kinds);
    kindRow->addWidget(m_masterAccountButton);
    kindRow->addWidget(m_subAccountButton);
    m_kindGroup = new QButtonGroup(this);
    m_kindGroup->setExclusive(true);
    m_kindGroup->addButton(m_masterAccountButton);
    m_kindGroup->addButton(m_subAccountButton);
    m_masterAccountButton->setChecked(true);
    auto* kindLine = new QHBoxLayout;
    kindLine->addStretch();
    kindLine->addWidget(kinds);
    kindLine->addStretch();
    column->addLayout(kindLine);
    column->addSpacing(30);

    auto* form = new QGridLayout;
    form->setHorizontalSpacing(10);
    form->setVerticalSpacing(15);
    form->setContentsMargins(37, 0, 37, 0);
    m_accountField = loginField(tr("input email/phone number"), content);
    m_passwordField = loginField(tr("input password"), content);
    m_passwordField->setEchoMode(QLineEdit::Password);
    form->addWidget(formLabel(tr("User"), content), 0, 0);
    form->addWidget(m_accountField, 0, 1, 1, 3);
    form->addWidget(formLabel(tr("Password"), content), 1, 0);
    form->addWidget(m_passwordField, 1, 1, 1, 3);
    column->addLayout(form);
    column->addSpacing(10);

    m_tipLabel = new QLabel(content);
    m_tipLabel->setObjectName(QStringLiteral("loginlabelTip"));
    m_tipLabel->setFixedWidth(300);
    m_tipLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* tipRow = new QHBoxLayout;
    tipRow->setContentsMargins(0, 0, 37, 0);
    tipRow->addStretch();
    tipRow->addWidget(m_tipLabel);
    column->addLayout(tipRow);
    column->addSpacing(10);

    QPushButton* cancelButton = barButton(tr("Cancel"), "btn_2D2D2D_EDEDED", content);
    m_loginButton = barButton(tr("Login"), "btn_4848D8_FFFFFF", content);
    m_loginButton->setShortcut(QKeySequence(Qt::Key_Enter));
    auto* buttonRow = new QHBoxLayout;
    buttonRow->setSpacing(10);
    buttonRow->setContentsMargins(0, 0, 37, 0);
    buttonRow->addStretch();
    buttonRow->addWidget(cancelButton);
    buttonRow->addWidget(m_loginButton);
    column->addLayout(buttonRow);

    setContentWidget(content, 0);
    resize(440, 290);

    connect(cancelButton, &QPushButton::clicked, this, &CTNLoginDialog::reject);
    connect(m_loginButton, &QPushButton::clicked, this, &CTNLoginDialog::on_loginClicked);
    connect(m_accountField, &QLineEdit::textChanged, this, &CTNLoginDialog::onloginLineEditChange);
    connect(m_passwordField, &QLineEdit::textChanged, this, &CTNLoginDialog::onloginLineEditChange);
    onloginLineEditChange(QString());
    showLoginTip(true);
}

void CTNLoginDialog::showLoginTip(bool cleared)
{
    m_tipLabel->setText(cleared ? QString() : tr("The account or password is incorrect"));
}

void CTNLoginDialog::on_loginClicked()
{
    accept();
}

int CTNLoginDialog::exec()
{
    const QString account = getAccount();
    if (!account.isEmpty())
        m_accountField->setText(account);
    const QString password = getPassword();
    if (!password.isEmpty())
        m_passwordField->setText(password);
    (isSubAccount() ? m_subAccountButton : m_masterAccountButton)->setChecked(true);
    return QDialog::exec();
}

bool CTNLoginDialog::fieldsFilled() const
{
    return !m_accountField->text().isEmpty() && !m_passwordField->text().isEmpty();
}

void CTNLoginDialog::onloginLineEditChange(QString)
{
    const bool filled = fieldsFilled();
    m_loginButton->setEnabled(filled && !m_loggingIn);
    if (filled)
        m_loginButton->setDefault(true);
    showLoginTip(true);
}

void CTNLoginDialog::accept()
{
    // The login lets events through: a second click, the Enter key or a renewal may arrive.
    if (m_loggingIn || !fieldsFilled())
        return;
    ITNAccountLogin* login = accountLogin();
    if (!login) {
        showLoginTip(false);
        return;
    }
    STNLoginInfo info;
    info.loginName = m_accountField->text();
    info.password = m_passwordField->text();
    info.isSubAccount = !m_masterAccountButton->isChecked();
    login->setLoginInfo(info);
    m_loggingIn = true;
    m_loginButton->setEnabled(false);
    const bool success = login->userLogin();
    m_loggingIn = false;
    if (success) {
        setAccount(info.loginName);
        setPassword(info.password);
        setSubAccount(info.isSubAccount);
        setAccountId(login->getAccountOnlyId());
        QDialog::accept();
        return;
    }
    showLoginTip(false);
    const QString reason = login->lastError();
    if (!reason.isEmpty())
        m_tipLabel->setText(reason);
    // Only a refusal proves the saved login wrong; an unreachable server does not.
    if (login->lastLoginRefused()) {
        setSubAccount(false);
        setAccount(QString());
        setPassword(QString());
        setAccountId(QString());
    }
    m_loginButton->setEnabled(fieldsFilled());
}

void CTNLoginDialog::reject()
{
    // Closing would delete the dialog under the login that is waiting.
    if (!m_loggingIn)
        QDialog::reject();
}
