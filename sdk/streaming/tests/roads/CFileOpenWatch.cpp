#include "CFileOpenWatch.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <sys/fanotify.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string threadNameOf(pid_t thread)
{
    std::ifstream comm("/proc/" + std::to_string(thread) + "/comm");
    std::string name;
    std::getline(comm, name);
    return name;
}

pid_t processOf(pid_t thread)
{
    std::ifstream status("/proc/" + std::to_string(thread) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("Tgid:", 0) == 0)
            return pid_t(std::stol(line.substr(5)));
    }
    return 0;
}

} // namespace

CFileOpenWatch::CFileOpenWatch()
{
    // Thread ids in the events tell which thread of a process opened.
    m_fd = fanotify_init(FAN_CLASS_CONTENT | FAN_CLOEXEC | FAN_NONBLOCK | FAN_REPORT_TID, O_RDONLY | O_LARGEFILE);
    if (m_fd < 0)
        m_unavailable = std::string("fanotify_init: ") + std::strerror(errno);
}

CFileOpenWatch::~CFileOpenWatch()
{
    if (m_fd >= 0)
        close(m_fd);
}

bool CFileOpenWatch::watch(const std::string& path)
{
    struct stat file { };
    if (m_fd < 0 || stat(path.c_str(), &file) != 0)
        return false;
    if (fanotify_mark(m_fd, FAN_MARK_ADD, FAN_OPEN_PERM, AT_FDCWD, path.c_str()) != 0)
        return false;
    m_paths[{ file.st_dev, file.st_ino }] = path;
    m_openings[path];
    return true;
}

void CFileOpenWatch::unwatch(const std::string& path)
{
    fanotify_mark(m_fd, FAN_MARK_REMOVE, FAN_OPEN_PERM, AT_FDCWD, path.c_str());
    for (auto watched = m_paths.begin(); watched != m_paths.end();)
        watched = watched->second == path ? m_paths.erase(watched) : std::next(watched);
}

void CFileOpenWatch::answerOpenings()
{
    alignas(fanotify_event_metadata) char buffer[4096];
    for (;;) {
        const ssize_t got = read(m_fd, buffer, sizeof(buffer));
        if (got <= 0)
            return;
        ssize_t left = got;
        for (auto* event = reinterpret_cast<fanotify_event_metadata*>(buffer); FAN_EVENT_OK(event, left);
             event = FAN_EVENT_NEXT(event, left)) {
            if (event->fd < 0)
                continue;
            if (event->mask & FAN_OPEN_PERM) {
                // The thread waits in its opening, so its name and process are still there to read.
                struct stat file { };
                const auto watched
                    = fstat(event->fd, &file) == 0 ? m_paths.find({ file.st_dev, file.st_ino }) : m_paths.end();
                if (watched != m_paths.end())
                    m_openings[watched->second].push_back(
                        { processOf(event->pid), event->pid, threadNameOf(event->pid) });
                const fanotify_response allow { event->fd, FAN_ALLOW };
                if (write(m_fd, &allow, sizeof(allow)) != ssize_t(sizeof(allow)))
                    m_unavailable = std::string("fanotify answer: ") + std::strerror(errno);
            }
            close(event->fd);
        }
    }
}

const std::vector<SFileOpening>& CFileOpenWatch::openingsOf(const std::string& path) const
{
    static const std::vector<SFileOpening> none;
    const auto found = m_openings.find(path);
    return found == m_openings.end() ? none : found->second;
}
