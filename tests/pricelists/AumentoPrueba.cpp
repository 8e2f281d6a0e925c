// Stands in for the global price-increase program in the tests: writes the
// arguments it was started with, one a line, into "argumentos.txt" beside
// itself. The file is written under another name and renamed into place, so
// once it exists it is complete.
#include <filesystem>
#include <fstream>

int main(int argc, char** argv) {
  const std::filesystem::path carpeta = std::filesystem::absolute(argv[0]).parent_path();
  const std::filesystem::path parcial = carpeta / "argumentos.tmp";
  {
    std::ofstream salida(parcial, std::ios::binary);
    for (int i = 1; i < argc; ++i) salida << argv[i] << '\n';
  }
  std::filesystem::rename(parcial, carpeta / "argumentos.txt");
  return 0;
}
