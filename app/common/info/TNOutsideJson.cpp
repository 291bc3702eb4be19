#include "TNOutsideJson.h"

#include <QJsonArray>
#include <QSet>
#include <QString>

#include <vector>

namespace {

// A key as Qt's reader tells keys apart: its text after escapes and UTF-8 are decoded. `quoted`
// holds the string with its quotes. Plain ASCII keys, nearly all of them, need no decoding.
QString keyText(const char* quoted, int size)
{
    bool plain = true;
    for (int i = 1; i + 1 < size && plain; ++i)
        plain = static_cast<unsigned char>(quoted[i]) < 0x80 && quoted[i] != '\\';
    if (plain)
        return QString::fromLatin1(quoted + 1, size - 2);
    // An array of one string holds no key, so Qt decodes it without the leak.
    const QByteArray alone = '[' + QByteArray(quoted, size) + ']';
    return QJsonDocument::fromJson(alone).array().at(0).toString();
}

struct SOpenScope {
    bool object;
    QSet<QString> keys;
};

// The offset of the first key that an object repeats, or -1. Text that is no JSON is walked as far
// as it goes; Qt's reader refuses it after.
int firstRepeatedKey(const QByteArray& text)
{
    const char* const data = text.constData();
    const int size = text.size();
    std::vector<SOpenScope> open;
    char previous = 0; // the last character outside strings and whitespace
    for (int i = 0; i < size; ++i) {
        const char c = data[i];
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r')
            continue;
        if (c == '"') {
            int end = i + 1;
            while (end < size && data[end] != '"')
                end += data[end] == '\\' ? 2 : 1;
            if (end >= size)
                return -1;
            const bool key = !open.empty() && open.back().object && (previous == '{' || previous == ',');
            if (key) {
                QSet<QString>& keys = open.back().keys;
                const QString name = keyText(data + i, end + 1 - i);
                if (keys.contains(name))
                    return i;
                keys.insert(name);
            }
            i = end;
        } else if (c == '{' || c == '[') {
            open.push_back({ c == '{', {} });
        } else if ((c == '}' || c == ']') && !open.empty()) {
            open.pop_back();
        }
        previous = c;
    }
    return -1;
}

} // namespace

QJsonDocument readOutsideJson(const QByteArray& text, QJsonParseError* error)
{
    int refusedAt = text.indexOf('\0');
    if (refusedAt < 0)
        refusedAt = firstRepeatedKey(text);
    if (refusedAt < 0)
        return QJsonDocument::fromJson(text, error);
    if (error) {
        error->offset = refusedAt;
        error->error = QJsonParseError::IllegalValue;
    }
    return QJsonDocument();
}
