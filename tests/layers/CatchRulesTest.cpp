// The program's rules for trapping errors, read off the sources under src/:
//  - `catch (...)` only in the one handler of unforeseen errors, or where the
//    error is handed on (rethrown, or passed to another thread's caller);
//  - no empty catch block without a comment saying why nothing is done;
//  - no local step helper (a function or lambda that runs the step it is
//    given inside a try and goes on): the error protocol's resume-next mode
//    does that, and logs what it passes over.
#include "Fuentes.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace {

enum class Regla { CatchTodo, CatchVacio, PasoLocal };

const char* nombre(Regla r) {
  switch (r) {
    case Regla::CatchTodo: return "catch (...) outside the handler of unforeseen errors";
    case Regla::CatchVacio: return "empty catch without a comment";
    case Regla::PasoLocal: return "local step helper (use the error protocol)";
  }
  return "";
}

struct Hallazgo {
  Regla regla;
  int linea;
};

// The one handler of unforeseen errors, the only place that takes every error.
const QStringList kManejadorUnico{QStringLiteral("platform/ui/ErrorNoPrevisto.cpp")};

// The text with comments and the insides of literals blanked (same length),
// and where the comments were.
struct Fuente {
  std::string codigo;
  std::vector<bool> comentario;
  std::vector<int> lineaDe;
};

bool palabra(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

Fuente preparar(const std::string& t) {
  Fuente f{t, std::vector<bool>(t.size(), false), std::vector<int>(t.size() + 1, 1)};
  for (size_t i = 0, linea = 1; i < t.size(); ++i) {
    f.lineaDe[i] = int(linea);
    if (t[i] == '\n') ++linea;
  }
  f.lineaDe[t.size()] = t.empty() ? 1 : f.lineaDe[t.size() - 1];
  auto blanquear = [&](size_t a, size_t b, bool esComentario) {
    for (size_t j = a; j < b && j < t.size(); ++j) {
      if (t[j] != '\n') f.codigo[j] = ' ';
      f.comentario[j] = esComentario;
    }
  };
  size_t i = 0;
  while (i < t.size()) {
    if (t.compare(i, 2, "//") == 0) {
      size_t fin = t.find('\n', i);
      if (fin == std::string::npos) fin = t.size();
      blanquear(i, fin, true);
      i = fin;
    } else if (t.compare(i, 2, "/*") == 0) {
      size_t fin = t.find("*/", i + 2);
      fin = fin == std::string::npos ? t.size() : fin + 2;
      blanquear(i, fin, true);
      i = fin;
    } else if (t[i] == 'R' && i + 1 < t.size() && t[i + 1] == '"' && (i == 0 || !palabra(t[i - 1]) ||
                                                                       t[i - 1] == 'u' || t[i - 1] == '8')) {
      const size_t abre = t.find('(', i + 2);
      if (abre == std::string::npos) break;
      const std::string cierre = ")" + t.substr(i + 2, abre - i - 2) + "\"";
      size_t fin = t.find(cierre, abre);
      fin = fin == std::string::npos ? t.size() : fin + cierre.size();
      blanquear(i + 2, fin - 1, false);
      i = fin;
    } else if (t[i] == '"' || (t[i] == '\'' && (i == 0 || !palabra(t[i - 1]) ||
                                               ((t[i - 1] == 'u' || t[i - 1] == 'U' || t[i - 1] == 'L') &&
                                                (i < 2 || !palabra(t[i - 2])))))) {
      const char q = t[i];
      size_t j = i + 1;
      while (j < t.size() && t[j] != q && t[j] != '\n') j += t[j] == '\\' ? 2 : 1;
      blanquear(i + 1, j, false);
      i = j + 1;
    } else {
      ++i;
    }
  }
  return f;
}

// The position just past the bracket that closes the one at `abre`.
size_t cierra(const std::string& c, size_t abre) {
  const char a = c[abre], z = a == '(' ? ')' : '}';
  int nivel = 0;
  for (size_t i = abre; i < c.size(); ++i) {
    if (c[i] == a) ++nivel;
    else if (c[i] == z && --nivel == 0) return i + 1;
  }
  return std::string::npos;
}

size_t saltarBlancos(const std::string& c, size_t i) {
  while (i < c.size() && std::isspace(static_cast<unsigned char>(c[i]))) ++i;
  return i;
}

bool esPalabraEn(const std::string& c, size_t i, const char* p) {
  const size_t n = std::char_traits<char>::length(p);
  return c.compare(i, n, p) == 0 && (i == 0 || !palabra(c[i - 1])) && (i + n >= c.size() || !palabra(c[i + n]));
}

std::string recortar(const std::string& s) {
  const size_t a = s.find_first_not_of(" \t\r\n");
  return a == std::string::npos ? std::string() : s.substr(a, s.find_last_not_of(" \t\r\n") - a + 1);
}

// The parameter list of the function or lambda whose body holds `pos`.
std::string parametrosDelCuerpo(const std::string& c, size_t pos) {
  int nivel = 0;
  size_t i = pos;
  while (i-- > 0) {
    if (c[i] == '}') ++nivel;
    else if (c[i] == '{' && nivel-- == 0) break;
  }
  if (i == std::string::npos || i > pos) return {};
  // Back over "const", "mutable", "noexcept", "-> type" to the ")".
  size_t j = i;
  while (j-- > 0 && c[j] != ')') {
    if (c[j] == ';' || c[j] == '{' || c[j] == '}' || c[j] == '=' || i - j > 120) return {};
  }
  if (j == std::string::npos) return {};
  int p = 0;
  for (size_t k = j + 1; k-- > 0;) {
    if (c[k] == ')') ++p;
    else if (c[k] == '(' && --p == 0) return c.substr(k + 1, j - k - 1);
  }
  return {};
}

std::vector<Hallazgo> revisar(const std::string& texto, bool manejadorUnico) {
  const Fuente f = preparar(texto);
  const std::string& c = f.codigo;
  std::vector<Hallazgo> hallados;
  static const QRegularExpression llamadaSola(QStringLiteral(R"(^\(?\*?(\w+)\)?\s*\(\s*\)\s*;$)"));
  for (size_t i = 0; i < c.size(); ++i) {
    if (!esPalabraEn(c, i, "try")) continue;
    const size_t abre = saltarBlancos(c, i + 3);
    if (abre >= c.size() || c[abre] != '{') continue;
    const size_t finTry = cierra(c, abre);
    if (finTry == std::string::npos) break;
    const std::string cuerpoTry = recortar(c.substr(abre + 1, finTry - abre - 2));
    bool relanza = false;
    // The chain of catch blocks after the try.
    for (size_t k = saltarBlancos(c, finTry); esPalabraEn(c, k, "catch");) {
      const size_t abreDecl = saltarBlancos(c, k + 5);
      if (abreDecl >= c.size() || c[abreDecl] != '(') break;
      const size_t finDecl = cierra(c, abreDecl);
      const size_t abreBloque = saltarBlancos(c, finDecl);
      if (finDecl == std::string::npos || abreBloque >= c.size() || c[abreBloque] != '{') break;
      const size_t finBloque = cierra(c, abreBloque);
      if (finBloque == std::string::npos) break;
      const std::string decl = recortar(c.substr(abreDecl + 1, finDecl - abreDecl - 2));
      const std::string bloque = c.substr(abreBloque + 1, finBloque - abreBloque - 2);
      bool conComentario = false;
      for (size_t j = abreBloque + 1; j + 1 < finBloque; ++j) conComentario = conComentario || f.comentario[j];
      const bool lanza = bloque.find("throw") != std::string::npos;
      // Handing the error to whoever waits for it (another thread) passes it on too.
      relanza = relanza || lanza || bloque.find("std::current_exception()") != std::string::npos;
      if (recortar(bloque).empty() && !conComentario) hallados.push_back({Regla::CatchVacio, f.lineaDe[k]});
      if (decl == "..." && !manejadorUnico && !lanza && bloque.find("std::current_exception()") == std::string::npos)
        hallados.push_back({Regla::CatchTodo, f.lineaDe[k]});
      k = saltarBlancos(c, finBloque);
    }
    const auto m = llamadaSola.match(QString::fromStdString(cuerpoTry));
    if (m.hasMatch() && !relanza) {
      const std::string paso = m.captured(1).toStdString();
      const std::string params = parametrosDelCuerpo(c, i);
      for (size_t p = params.find(paso); p != std::string::npos; p = params.find(paso, p + 1)) {
        if (esPalabraEn(params, p, paso.c_str())) {
          hallados.push_back({Regla::PasoLocal, f.lineaDe[i]});
          break;
        }
      }
    }
  }
  return hallados;
}

std::vector<Regla> reglas(const std::vector<Hallazgo>& h) {
  std::vector<Regla> r;
  for (const Hallazgo& x : h) r.push_back(x.regla);
  return r;
}

TEST(CatchRules, EachPatternIsFoundAndTheAllowedOnesAreNot) {
  struct Caso {
    const char* nombre;
    const char* texto;
    std::vector<Regla> esperado;
    bool manejadorUnico = false;
  };
  const Caso casos[] = {
      {"catch todo", "void f() { try { g(); } catch (...) { h(); } }", {Regla::CatchTodo}},
      {"catch todo vacio", "void f() { try { g(); x = 1; } catch ( ... ) {} }", {Regla::CatchVacio, Regla::CatchTodo}},
      {"catch todo en el manejador", "bool n() { try { g(); } catch (...) { avisar(); } }", {}, true},
      {"catch todo que relanza", "void f() { try { g(); } catch (...) { limpiar(); throw; } }", {}},
      {"catch todo que pasa el error a quien espera",
       "void f() { try { g(); } catch (...) { p.set_exception(std::current_exception()); } }", {}},
      {"catch vacio", "void f() {\n  try {\n    g(1);\n  } catch (const vb::VbError&) {\n  }\n}", {Regla::CatchVacio}},
      {"catch vacio con comentario", "void f() { try { g(1); } catch (const vb::VbError&) { // por qué\n } }", {}},
      {"catch vacio con comentario de bloque", "void f() { try { g(1); } catch (const E&) { /* por qué */ } }", {}},
      {"catch con texto que parece comentario", "void f() { try { g(); } catch (const E&) { s = \"// no\"; } }", {}},
      {"catch vacio tras otro", "void f() { try { g(1); } catch (const A&) { log(); } catch (const B&) {} }",
       {Regla::CatchVacio}},
      {"paso local en una lambda",
       "void f() { const auto paso = [](const std::function<void()>& f) { try { f(); } catch (const E&) { "
       "// sigue\n } }; }",
       {Regla::PasoLocal}},
      {"paso local en una funcion",
       "void paso(const std::function<void()>& lectura) {\n  try {\n    lectura();\n  } catch (const E& e) {\n    "
       "anotar(e);\n  }\n}",
       {Regla::PasoLocal}},
      {"paso local que no sigue", "void p(std::function<void()> f) { try { f(); } catch (const E&) { throw; } }", {}},
      {"trabajo de otro hilo que pasa el error a quien espera",
       "void w(std::function<void()> job) { try { job(); } catch (...) { e->error = std::current_exception(); } }", {}},
      {"un miembro sin argumentos no es un paso",
       "S::~S() { try { rollback(); } catch (const E&) { // el enlace se fue\n owns_ = false; } }", {}},
      {"el protocolo", "bool P::run(const std::function<void()>& step) { for (;;) { try { step(); return !left_; } "
                       "catch (const E& e) { last_ = e; } } }",
       {}},
      {"caracteres y separadores", "int n = 1'000; char c = '{'; auto d = u'\"'; void f() { try { g(); } catch (...) {} }",
       {Regla::CatchVacio, Regla::CatchTodo}},
  };
  for (const Caso& c : casos) EXPECT_EQ(reglas(revisar(c.texto, c.manejadorUnico)), c.esperado) << c.nombre;
  // Lines are counted from the file's start.
  const auto h = revisar("// uno\nvoid f() {\n  try { g(1); }\n  catch (const E&) {}\n}\n", false);
  ASSERT_EQ(h.size(), 1u);
  EXPECT_EQ(h[0].linea, 4);
}

TEST(CatchRules, TheSourcesFollowThem) {
  QStringList faltas;
  int archivos = 0;
  for (const fuentes::Fuente& f : fuentes::DeSrc()) {
    const QString& rel = f.rel;
    ASSERT_TRUE(f.leida) << rel.toStdString();
    ++archivos;
    for (const Hallazgo& h : revisar(f.texto.toStdString(), kManejadorUnico.contains(rel))) {
      faltas << QStringLiteral("src/%1:%2: %3").arg(rel).arg(h.linea).arg(QString::fromLatin1(nombre(h.regla)));
    }
  }
  EXPECT_GT(archivos, 100);
  EXPECT_TRUE(faltas.isEmpty()) << faltas.join(u'\n').toStdString();
}

}  // namespace
