#pragma once

// What a read had to change of what a document says, so that a damaged draft never opens changed
// without a word: each change is logged where it is made, and the open that counts them tells the
// user once. Reads outside such a count (undo, paste) only log.

// Counts the changes noted on this thread while it lives; an inner count takes them from an outer
// one until it goes.
class CTNReadChangeCount {
public:
    CTNReadChangeCount();
    ~CTNReadChangeCount();
    CTNReadChangeCount(const CTNReadChangeCount&) = delete;
    CTNReadChangeCount& operator=(const CTNReadChangeCount&) = delete;

    int changes() const { return m_changes; }

private:
    friend void noteReadChange(const char* format, ...);
    CTNReadChangeCount* m_outer = nullptr;
    int m_changes = 0;
};

// Logs the change as a warning that begins "read with a change: ", and counts it.
void noteReadChange(const char* format, ...) __attribute__((format(printf, 1, 2)));
