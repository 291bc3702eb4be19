#pragma once

// Test-only: every opening of the files it watches, by any process and thread, each counted once.
// inotify cannot count them: it folds an IN_OPEN into the one queued before it while nobody has
// read the queue, so that two openings close together show as one as often as the reader is late.
// This uses fanotify's permission events instead, which the kernel neither folds nor drops, and
// which hold the opening thread until they are answered: a process that reports a step after an
// opening has had that opening counted. fanotify needs CAP_SYS_ADMIN (root).

#include <map>
#include <string>
#include <sys/types.h>
#include <utility>
#include <vector>

struct SFileOpening {
    pid_t process = 0;
    pid_t thread = 0;
    // The thread's name as the system knows it, cut to 15 characters.
    std::string threadName;
};

class CFileOpenWatch {
public:
    // unavailable() says why when the system refuses.
    CFileOpenWatch();
    // Lets every opening still waiting go on.
    ~CFileOpenWatch();
    CFileOpenWatch(const CFileOpenWatch&) = delete;
    CFileOpenWatch& operator=(const CFileOpenWatch&) = delete;

    // Empty when files can be watched.
    const std::string& unavailable() const { return m_unavailable; }
    // The watching thread must never open a watched file itself: its opening would wait for it.
    bool watch(const std::string& path);
    void unwatch(const std::string& path);
    // To poll for openings waiting for an answer.
    int fd() const { return m_fd; }
    // Counts and lets go on every opening that waits, without waiting for more.
    void answerOpenings();
    const std::vector<SFileOpening>& openingsOf(const std::string& path) const;

private:
    int m_fd = -1;
    std::string m_unavailable;
    // Watched paths by device and inode, which an opening's descriptor gives.
    std::map<std::pair<dev_t, ino_t>, std::string> m_paths;
    std::map<std::string, std::vector<SFileOpening>> m_openings;
};
