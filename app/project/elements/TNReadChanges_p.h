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

class CVxXmlStreamReader;

// Logs the change as a warning that begins "read with a change: ", and counts it.
void noteReadChange(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Passes over the element the reader stands on, with its content, noted as left out of the
// element named: one that the reader does not know there, or whose object cannot be made.
void leaveOutElement(CVxXmlStreamReader& reader, const char* of);
