#include "TNLoginPrompt.h"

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
    return g_prompt && g_prompt->askForLogin(parent);
}
