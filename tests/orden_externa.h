// A command without windows started as a batch job starts it: in a folder
// of its own, its standard output and error caught, its exit status kept.
#pragma once

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/tempfolder.h"

namespace test_support {

struct Ejecucion {
  int estado = -1;
  std::string salida, errores;
};

// The program in carpeta with the arguments; its output kept in files there
// until it ends, then read and removed.
inline Ejecucion EjecutaEn(const char* programa, const std::filesystem::path& carpeta,
                           const std::vector<std::string>& argumentos) {
  const std::filesystem::path out = carpeta / ".salida", err = carpeta / ".errores";
  std::vector<char*> argv{const_cast<char*>(programa)};
  for (const std::string& a : argumentos) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  const pid_t pid = ::fork();
  if (pid == 0) {
    const int fdOut = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int fdErr = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (::chdir(carpeta.c_str()) != 0 || fdOut < 0 || fdErr < 0) _exit(127);
    ::dup2(fdOut, STDOUT_FILENO);
    ::dup2(fdErr, STDERR_FILENO);
    ::execv(argv[0], argv.data());
    _exit(127);
  }
  int estado = 0;
  ::waitpid(pid, &estado, 0);
  Ejecucion e{WIFEXITED(estado) ? WEXITSTATUS(estado) : -1, platform::test_support::readRaw(out),
              platform::test_support::readRaw(err)};
  std::filesystem::remove(out);
  std::filesystem::remove(err);
  return e;
}

// A command's output as its lines, without their line breaks.
inline std::vector<std::string> Lineas(const std::string& texto) {
  std::vector<std::string> lineas;
  std::size_t inicio = 0;
  for (std::size_t fin; (fin = texto.find('\n', inicio)) != std::string::npos; inicio = fin + 1)
    lineas.push_back(texto.substr(inicio, fin - inicio));
  return lineas;
}

}  // namespace test_support
