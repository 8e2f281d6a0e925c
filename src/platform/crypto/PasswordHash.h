#pragma once
// Passwords of the application users are stored only as salted one-way
// hashes (Argon2id through libsodium, interactive limits). The stored text
// is self-describing (algorithm, limits, salt), at most 127 characters.
#include <QString>

namespace crypto {

// Hash of the password as it was typed, nothing trimmed or folded. Each call
// draws a new salt, so two hashes of one password differ. Returns an empty
// text when the hash cannot be made (the library could not start or could
// not get its working memory).
QString HashPassword(const QString& plain);

// True only when `stored` is a hash made by HashPassword of exactly `plain`:
// letter case and blanks count. An empty or malformed stored text never
// verifies.
bool VerifyPassword(const QString& plain, const QString& stored);

}  // namespace crypto
