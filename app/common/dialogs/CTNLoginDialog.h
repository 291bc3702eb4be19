#pragma once

#include "CTNBaseDialog.h"

class QButtonGroup;
class QLabel;
class QLineEdit;
class QPushButton;

// Asks for the account and password of the material and login server, with the account kind
// (master or sub-account), and logs in through the installed login (ITNAccountLogin.h). exec()
// answers 1 after a successful login, which leaves the account, its password, kind and id saved;
// a failed login keeps the dialog open with the reason in a red tip line. Only a login the server
// refused forgets the saved account: a server that cannot be reached keeps it for the next start.
//
// The login runs inline with the GUI's events flowing: meanwhile the login button is disabled,
// and a second accept or a reject is ignored. GUI thread only.
class CTNLoginDialog : public CTNBaseDialog {
    Q_OBJECT

public:
    explicit CTNLoginDialog(QWidget* parent);

    // Empties the tip (true) or shows the wrong-account text (false).
    void showLoginTip(bool cleared);

public slots:
    void on_loginClicked();
    // Fills the fields and the account kind from the saved settings first.
    int exec() override;
    // The login.
    void accept() override;
    void reject() override;

private slots:
    void onloginLineEditChange(QString str);

private:
    bool fieldsFilled() const;

    QLineEdit* m_accountField = nullptr;
    QLineEdit* m_passwordField = nullptr;
    QPushButton* m_subAccountButton = nullptr;
    QPushButton* m_masterAccountButton = nullptr;
    QButtonGroup* m_kindGroup = nullptr;
    QLabel* m_tipLabel = nullptr;
    QPushButton* m_loginButton = nullptr;
    bool m_loggingIn = false;
};
