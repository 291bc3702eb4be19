#pragma once

class QWidget;

// Where a request that needs a logged-in user asks for the login: the login dialog once the
// program has one, or what a test puts in its place. Until then nobody is logged in this way and
// the answer is "not accepted".
class ITNLoginPrompt {
public:
    virtual ~ITNLoginPrompt() = default;
    // Whether the user logged in.
    virtual bool askForLogin(QWidget* parent) = 0;
};

// Installs the prompt (null: the program's own again) and answers the one it replaced. The caller
// keeps ownership. GUI thread only.
ITNLoginPrompt* setLoginPrompt(ITNLoginPrompt* prompt);
// Runs the installed prompt modally; false without one.
bool askForLogin(QWidget* parent);
