// Stands in for another program of the suite in tests: writes the arguments
// it was started with, one a line, to the file named like itself plus
// ".args" (written aside first and then renamed, so a reader never sees it
// half written). Plain C++: it runs wherever it is copied.
#include <cstdio>
#include <fstream>
#include <string>

int main(int argc, char** argv) {
  if (argc < 1) return 2;
  const std::string destino = std::string(argv[0]) + ".args";
  const std::string aparte = destino + ".tmp";
  {
    std::ofstream f(aparte, std::ios::binary | std::ios::trunc);
    for (int i = 1; i < argc; ++i) f << argv[i] << '\n';
    if (!f) return 1;
  }
  return std::rename(aparte.c_str(), destino.c_str()) == 0 ? 0 : 1;
}
