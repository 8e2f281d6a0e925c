#include "PasswordHash.h"

#include <sodium.h>

namespace crypto {

namespace {
bool sodiumReady() {
  // sodium_init is thread-safe and may be called again; negative means failure.
  static const bool ready = sodium_init() >= 0;
  return ready;
}
}  // namespace

QString HashPassword(const QString& plain) {
  if (!sodiumReady()) return {};
  const QByteArray utf8 = plain.toUtf8();
  char out[crypto_pwhash_STRBYTES];
  if (crypto_pwhash_str(out, utf8.constData(), static_cast<unsigned long long>(utf8.size()),
                        crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
    return {};
  return QString::fromLatin1(out);
}

bool VerifyPassword(const QString& plain, const QString& stored) {
  if (stored.isEmpty() || !sodiumReady()) return false;
  const QByteArray hash = stored.toLatin1();
  // The library reads a NUL-terminated text of less than STRBYTES bytes.
  if (hash.size() >= static_cast<qsizetype>(crypto_pwhash_STRBYTES) || hash.contains('\0')) return false;
  const QByteArray utf8 = plain.toUtf8();
  return crypto_pwhash_str_verify(hash.constData(), utf8.constData(), static_cast<unsigned long long>(utf8.size())) ==
         0;
}

}  // namespace crypto
