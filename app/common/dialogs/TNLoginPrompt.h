#pragma once

class QWidget;

// Where a request that needs a logged-in user asks for the login: the login dialog, or what a test
// puts in its place.
class ITNLoginPrompt {
public:
    virtual ~ITNLoginPrompt() = default;
    // Whether the user logged in.
    virtual bool askForLogin(QWidget* parent) = 0;
};

// Installs the prompt (null: the program's own again) and answers the one it replaced. The caller
// keeps ownership. GUI thread only.
ITNLoginPrompt* setLoginPrompt(ITNLoginPrompt* prompt);
// Runs the installed prompt, else the login dialog, modally.
bool askForLogin(QWidget* parent);
