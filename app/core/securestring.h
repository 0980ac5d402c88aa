#pragma once
// Enciphering of stored secrets (the proxy password): the text as
// Windows-1252 bytes, AES-256 in 8-bit CFB mode keyed with the SHA-256 of the
// passphrase, the IV being the key's encryption of a zero block, Base64 out.

#include <QString>

// Raises Exception "jxStringToRawByte -> Konvertierungsfehler:..." for a
// character outside Windows-1252.
QString SecureEncryptString(const QString &aText, const QString &aPassphrase);
// Text that is no Base64 gives what its bytes decipher to.
QString SecureDecryptString(const QString &aText, const QString &aPassphrase);
