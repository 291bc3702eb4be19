#include "TNLoginPrompt.h"

#include "CTNLoginDialog.h"

namespace {

ITNLoginPrompt* g_prompt = nullptr;

} // namespace

ITNLoginPrompt* setLoginPrompt(ITNLoginPrompt* prompt)
{
    ITNLoginPrompt* previous = g_prompt;
    g_prompt = prompt;
    return previous;
}

bool askForLogin(QWidget* parent)
{
    if (g_prompt)
        return g_prompt->askForLogin(parent);
    return (new CTNLoginDialog(parent))->exec() == QDialog::Accepted;
}
