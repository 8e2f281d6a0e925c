#pragma once
// The text order KTCI, shared by the program (ado's SQLite functions) and by the loadable
// extension libktci that lets the sqlite3 shell and other SQLite tools open our files: an index
// built under one comparison and read under another reports missing rows, so both must run this
// very code.
//
// Letter case ignored (accented letters too), accents significant, trailing blanks ignored,
// leading blanks significant; blanks sort first, then punctuation, digits, letters (accented
// letters next to their base letter, ñ after n).
#include <array>
#include <cstdint>
#include <string>

namespace ktci {

// Next code point of UTF-8 text; invalid bytes read as themselves.
inline char32_t nextCodePoint(const unsigned char*& p, const unsigned char* end) {
  const unsigned char c = *p++;
  if (c < 0x80) return c;
  const int extra = (c >= 0xF0) ? 3 : (c >= 0xE0) ? 2 : (c >= 0xC0) ? 1 : 0;
  if (extra == 0 || end - p < extra) return c;
  char32_t cp = c & (0x3F >> extra);
  for (int k = 0; k < extra; ++k) {
    if ((p[k] & 0xC0) != 0x80) return c;
    cp = (cp << 6) | (p[k] & 0x3F);
  }
  p += extra;
  return cp;
}

// Weights of the code points below kTableEnd (Latin scripts); others are computed per call.
struct Weights {
  static constexpr char32_t kTableEnd = 0x250;
  std::array<uint32_t, kTableEnd> primary{};  // letters: 4 x rank; accents do not change it
  std::array<char32_t, kTableEnd> folded{};   // lower case, accents kept
  Weights();
};

extern const Weights kWeights;

char32_t foldSlow(char32_t cp);
inline uint32_t primaryWeight(char32_t cp) {
  return cp < Weights::kTableEnd ? kWeights.primary[cp] : 4 * (1000 + foldSlow(cp));
}
inline char32_t fold(char32_t cp) { return cp < Weights::kTableEnd ? kWeights.folded[cp] : foldSlow(cp); }

// Length without trailing blanks.
inline int trimmedLength(const unsigned char* s, int n) {
  while (n > 0 && s[n - 1] == ' ') --n;
  return n;
}

// The text as LIKE compares it, as UTF-8: every code point folded, trailing blanks dropped. A
// LIKE pattern's literal run matches a value only where the folded run is a substring of the
// folded value, which is what an index of folded texts searches. With `times` every code point
// comes that many times: in a text written three times over, a run of one or two characters is a
// run of three or more, which an index of three-character pieces can look up.
std::string foldedUtf8(const unsigned char* s, int n, int times = 1);

// <0, 0, >0.
int compare(const unsigned char* a, int an, const unsigned char* b, int bn);

// sqlite3_create_collation's callback form of compare().
int collationCallback(void*, int an, const void* a, int bn, const void* b);

}  // namespace ktci
