#pragma once

#include <QString>

// The login's password form: AES-128 in electronic-codebook mode with PKCS#7 padding over the
// text's UTF-8 bytes, written as standard base64 with a carriage return and a line feed after
// every 76th character (also at the very end). The key is the UTF-8 bytes of the key text, filled
// up to 16 bytes with bytes of value 16 minus its length; only its first 16 bytes count. The
// server reads exactly this form. Empty when the cipher cannot run.
QString encryptPassword(const QString& text, const QString& key);
