#pragma once

#include <QtGlobal>

#include <string>
#include <vector>

// Collects the messages sent to Qt's message output while the object lives, in place of printing
// them. One at a time, on the thread that runs the test.
class CQtMessages {
public:
    CQtMessages() { m_previous = qInstallMessageHandler(collect); }
    ~CQtMessages()
    {
        qInstallMessageHandler(m_previous);
        collected().clear();
    }
    CQtMessages(const CQtMessages&) = delete;
    CQtMessages& operator=(const CQtMessages&) = delete;

    // The messages so far, and forgets them.
    std::vector<std::string> take()
    {
        std::vector<std::string> messages;
        messages.swap(collected());
        return messages;
    }

private:
    static std::vector<std::string>& collected()
    {
        static std::vector<std::string> messages;
        return messages;
    }
    static void collect(QtMsgType, const QMessageLogContext&, const QString& message)
    {
        collected().push_back(message.toStdString());
    }

    QtMessageHandler m_previous = nullptr;
};
