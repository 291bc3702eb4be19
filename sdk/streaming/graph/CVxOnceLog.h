#pragma once

#include <set>
#include <string>
#include <utility>

// The errors of the model's effects, each logged once for its owner (the effect's instance): a
// graph asks for an effect and renders it again on every frame, and one that cannot draw would
// otherwise fill the log. Lives on the rendering thread.
class CVxOnceLog {
public:
    // Logs the message as an error unless it was logged for the owner before.
    void error(const void* owner, const std::string& message);

private:
    std::set<std::pair<const void*, std::string>> m_logged;
};
