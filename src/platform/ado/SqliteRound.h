#pragma once
// round(x, n) on our SQLite connections, giving bit for bit the value of
// SQLite's own: that one prints the value with its printf and reads the text
// back, which cost a page of the price list about a fifth of its reading.
// Here the digits it would print are worked out directly, and read back as it
// reads them. Where that is not certain (a value next to the half of its last
// decimal, more than six decimals, more digits than its printf keeps, an
// argument that is no number) SQLite's own round answers, on a private
// in-memory connection.

struct sqlite3;

namespace ado::sqliteround {

// The value SQLite's round(x, n) gives for a number `x` and decimals `n`
// (already bounded to 0..30 as SQLite bounds them); false where it is left to
// SQLite's own.
bool directo(double x, int n, double* resultado);

// Registers round(x, n) on the connection. SQLITE_OK or SQLite's error code.
int install(sqlite3* db);

}  // namespace ado::sqliteround
