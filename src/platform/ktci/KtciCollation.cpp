#include "KtciCollation.h"

#include <QChar>
#include <QString>

namespace ktci {

Weights::Weights() {
  // Blank first, punctuation as ICU orders it, digits, letters.
  static const char order[] = " _-,;:!?.'\"()[]{}@*/\\&#%`^+<=>|~$0123456789abcdefghijklmnopqrstuvwxyz";
  std::array<uint32_t, 128> rank{};
  for (uint32_t c = 0; c < 128; ++c) rank[c] = c;  // control characters stay below the blank
  for (uint32_t k = 0; order[k]; ++k) rank[static_cast<unsigned char>(order[k])] = 40 + k;
  for (char32_t cp = 0; cp < kTableEnd; ++cp) {
    const char32_t low = QChar::toLower(cp);
    folded[cp] = low;
    if (low < 128) { primary[cp] = 4 * rank[low]; continue; }
    if (low == 0xF1) { primary[cp] = 4 * rank['n'] + 2; continue; }  // ñ after n
    const QString dec = QChar::decomposition(low);
    if (!dec.isEmpty() && dec.at(0).unicode() < 128 && QChar::isLetter(dec.at(0).unicode()))
      primary[cp] = 4 * rank[QChar::toLower(dec.at(0).unicode())];  // accent: second level only
    else
      primary[cp] = 4 * (1000 + low);
  }
}

// Built before any caller can run: a static of this library, not a function-local one, so that
// the per-character look-ups carry no initialisation guard.
const Weights kWeights;

char32_t foldSlow(char32_t cp) { return QChar::toLower(cp); }

std::string foldedUtf8(const unsigned char* s, int n, int times) {
  std::string out;
  out.reserve(size_t(n) * size_t(times));
  const unsigned char* end = s + trimmedLength(s, n);
  while (s < end) {
    const char32_t c = fold(nextCodePoint(s, end));
    char one[4];
    int len;
    if (c < 0x80) {
      one[0] = char(c);
      len = 1;
    } else if (c < 0x800) {
      one[0] = char(0xC0 | (c >> 6));
      one[1] = char(0x80 | (c & 0x3F));
      len = 2;
    } else if (c < 0x10000) {
      one[0] = char(0xE0 | (c >> 12));
      one[1] = char(0x80 | ((c >> 6) & 0x3F));
      one[2] = char(0x80 | (c & 0x3F));
      len = 3;
    } else {
      one[0] = char(0xF0 | (c >> 18));
      one[1] = char(0x80 | ((c >> 12) & 0x3F));
      one[2] = char(0x80 | ((c >> 6) & 0x3F));
      one[3] = char(0x80 | (c & 0x3F));
      len = 4;
    }
    for (int k = 0; k < times; ++k) out.append(one, size_t(len));
  }
  return out;
}

int compare(const unsigned char* a, int an, const unsigned char* b, int bn) {
  an = trimmedLength(a, an);
  bn = trimmedLength(b, bn);
  // Fast path: codes and most names are ASCII, and there one weight per byte decides. Equal
  // bytes are equal at both levels, so a common prefix (accents included) is skipped unread.
  const int n = an < bn ? an : bn;
  int k = 0;
  for (; k < n; ++k) {
    const unsigned char ca = a[k], cb = b[k];
    if (ca == cb) continue;
    if ((ca | cb) & 0x80) break;
    const uint32_t wa = kWeights.primary[ca], wb = kWeights.primary[cb];
    if (wa != wb) return wa < wb ? -1 : 1;  // else case only: same letter, both levels equal
  }
  const auto continuation = [](const unsigned char* s, int len, int at) { return at < len && (s[at] & 0xC0) == 0x80; };
  // Both texts agree up to k at both levels. If neither goes on with a multi-byte character,
  // length decides; otherwise the general case starts at that character's first byte.
  if (k == n && (k == an || a[k] < 0x80) && (k == bn || b[k] < 0x80)) return an == bn ? 0 : (an < bn ? -1 : 1);
  while (k > 0 && (continuation(a, an, k) || continuation(b, bn, k))) --k;
  // General case: primary weights first, then the folded characters (accents).
  const unsigned char *pa = a + k, *pb = b + k, *ea = a + an, *eb = b + bn;
  const unsigned char *sa = pa, *sb = pb;
  while (pa < ea && pb < eb) {
    const uint32_t wa = primaryWeight(nextCodePoint(pa, ea)), wb = primaryWeight(nextCodePoint(pb, eb));
    if (wa != wb) return wa < wb ? -1 : 1;
  }
  if (pa < ea) return 1;
  if (pb < eb) return -1;
  pa = sa;
  pb = sb;
  while (pa < ea && pb < eb) {
    const char32_t fa = fold(nextCodePoint(pa, ea)), fb = fold(nextCodePoint(pb, eb));
    if (fa != fb) return fa < fb ? -1 : 1;
  }
  return 0;
}

int collationCallback(void*, int an, const void* a, int bn, const void* b) {
  return compare(static_cast<const unsigned char*>(a), an, static_cast<const unsigned char*>(b), bn);
}

}  // namespace ktci
