#pragma once

#include <QJsonValue>
#include <QString>

namespace HTTP {

// The base of the server reply parsers. A reply is a JSON object in one of two envelopes: a code
// envelope ("code", 0 or 1 for success; the message in "enMsg", or "msg" under a Chinese system
// locale; the payload in "data") or a flag envelope (a boolean "success", the message in
// "responseMsg", the whole object as payload). Each parser reads one body once, then its caller
// reads the payload fields, or message() and code() after a failure. Parsers are plain values:
// copied with every field, used by one thread at a time.
class CTNHTTPParameterOutputBase {
public:
    // The code until a reply gives one: a reply with neither a numeric "code" nor a boolean
    // "success" fails.
    static constexpr int UnreadCode = -1;
    // A failure the server reports without a message for the user; it is not logged.
    static constexpr int SilentFailureCode = -2;

    virtual ~CTNHTTPParameterOutputBase();

    // Reads a reply body; true when the envelope reports success and the payload has the type the
    // parser needs. A false answer has left every payload field as it was.
    virtual bool parse(const QString& body) = 0;

    QString message() const { return m_message; }
    int code() const { return m_code; }

protected:
    CTNHTTPParameterOutputBase() = default;
    CTNHTTPParameterOutputBase(const CTNHTTPParameterOutputBase&) = default;
    CTNHTTPParameterOutputBase& operator=(const CTNHTTPParameterOutputBase&) = default;

    // Reads the envelope: sets message and code and hands back the payload. A body that is not
    // JSON changes nothing; a failure the server reports (but code -2) writes an error record.
    bool parseEnvelope(const QString& body, QJsonValue& data);

private:
    void logFailure() const;

    QString m_message;
    int m_code = UnreadCode;
};

// A reply that carries nothing but its envelope.
class CTNHTTPParameterOutput : public CTNHTTPParameterOutputBase {
public:
    bool parse(const QString& body) override;
};

} // namespace HTTP
