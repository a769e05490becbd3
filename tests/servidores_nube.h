#pragma once
// The cloud tests' own servers: tests/servidores_nube.py started on free
// ports of 127.0.0.1 (FTP over TLS and HTTPS, or plain FTP), with a
// self-signed certificate for 127.0.0.1 made by `openssl req`, and stopped
// when the object goes. The script's path comes from SERVIDORES_NUBE.

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace velmarin::test {

// A key and a self-signed certificate for 127.0.0.1 in the folder.
struct Certificado {
  std::filesystem::path cert;
  std::filesystem::path clave;

  explicit Certificado(const std::filesystem::path& carpeta, const std::string& nombre = "servidor") {
    std::filesystem::create_directories(carpeta);
    cert = carpeta / (nombre + ".crt");
    clave = carpeta / (nombre + ".key");
    const std::string orden = "openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=127.0.0.1"
                              " -addext subjectAltName=IP:127.0.0.1 -keyout '" +
                              clave.string() + "' -out '" + cert.string() + "' >/dev/null 2>&1";
    if (std::system(orden.c_str()) != 0) throw std::runtime_error("openssl req failed");
  }
};

struct OpcionesServidores {
  bool plano = false;      // FTP without TLS
  bool sinMlsd = false;    // the FTP server offers no MLSD
  std::optional<int> cortaBajada;  // downloads end after so many bytes, reported as complete
  std::optional<int> paraSubida;   // the server stops once an upload got so many bytes
  std::string respuesta = "0 sesiones";  // the HTTPS server's answer to a POST
  std::string usuario = "usuario";
  std::string clave = "clave";
};

class ServidoresNube {
 public:
  ServidoresNube(const std::filesystem::path& raiz, const Certificado& certificado, const std::filesystem::path& registros,
                 const OpcionesServidores& opciones = {})
      : registroFtp_(registros / "ftp.log"), registroHttp_(registros / "http.log") {
    std::filesystem::create_directories(raiz);
    std::filesystem::create_directories(registros);
    std::vector<std::string> args = {"/usr/bin/python3", SERVIDORES_NUBE,
                                     "--raiz", raiz.string(),
                                     "--certificado", certificado.cert.string(),
                                     "--clave-privada", certificado.clave.string(),
                                     "--usuario", opciones.usuario,
                                     "--clave", opciones.clave,
                                     "--respuesta", opciones.respuesta,
                                     "--registro-ftp", registroFtp_.string(),
                                     "--registro-http", registroHttp_.string()};
    if (opciones.plano) args.push_back("--plain");
    if (opciones.sinMlsd) args.push_back("--sin-mlsd");
    if (opciones.cortaBajada) args.insert(args.end(), {"--corta-bajada", std::to_string(*opciones.cortaBajada)});
    if (opciones.paraSubida) args.insert(args.end(), {"--para-subida", std::to_string(*opciones.paraSubida)});
    Arranca(args);
  }
  ~ServidoresNube() { Para(); }
  ServidoresNube(const ServidoresNube&) = delete;
  ServidoresNube& operator=(const ServidoresNube&) = delete;

  int ftp = 0;
  int https = 0;

  // Stops both servers now, as a server that goes away does.
  void Para() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

  // The FTP commands received, by name, in order.
  std::vector<std::string> ComandosFtp() const { return Lineas(registroFtp_); }
  // "METHOD path" of every HTTP request received.
  std::vector<std::string> PeticionesHttp() const { return Lineas(registroHttp_); }

 private:
  static std::vector<std::string> Lineas(const std::filesystem::path& archivo) {
    std::vector<std::string> lineas;
    std::ifstream entrada(archivo);
    for (std::string linea; std::getline(entrada, linea);) lineas.push_back(linea);
    return lineas;
  }

  void Arranca(const std::vector<std::string>& args) {
    int tubo[2];
    if (::pipe(tubo) != 0) throw std::runtime_error("pipe");
    pid_ = ::fork();
    if (pid_ == 0) {
      ::dup2(tubo[1], STDOUT_FILENO);
      ::close(tubo[0]);
      ::close(tubo[1]);
      std::vector<char*> argv;
      for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
      argv.push_back(nullptr);
      ::execv(argv[0], argv.data());
      ::_exit(127);
    }
    ::close(tubo[1]);
    const std::string linea = PrimeraLinea(tubo[0]);
    ::close(tubo[0]);
    std::istringstream campos(linea);
    std::string ftpTexto, httpsTexto;
    campos >> ftpTexto >> ftp >> httpsTexto >> https;
    if (ftp <= 0 || https <= 0) {
      Para();
      throw std::runtime_error("the test servers did not start: " + linea);
    }
  }

  static std::string PrimeraLinea(int fd) {
    constexpr int kEsperaMs = 60000;
    std::string linea;
    pollfd espera{fd, POLLIN, 0};
    while (linea.find('\n') == std::string::npos && ::poll(&espera, 1, kEsperaMs) > 0) {
      char c = 0;
      if (::read(fd, &c, 1) != 1) break;
      linea += c;
    }
    return linea;
  }

  pid_t pid_ = -1;
  std::filesystem::path registroFtp_;
  std::filesystem::path registroHttp_;
};

// registry.ini under configuracion (the test's XDG_CONFIG_HOME) naming the
// servers on 127.0.0.1 at the two ports under SOFTWARE\Qumbra15\<subclave>,
// trusting the certificate, and the centre's identifier (the value
// valorIdCentro of SOFTWARE\Qumbra15); extra lines are
// added to the subkey's. The file is its owner's alone.
inline void EscribeRegistro(const std::filesystem::path& configuracion, int ftp, int https,
                            const Certificado& certificado, const std::string& idCentro,
                            const std::string& subclave = "Nube", const std::string& extra = "",
                            const std::string& valorIdCentro = "IdCentro") {
  std::filesystem::create_directories(configuracion / "Qumbra15");
  std::ofstream(configuracion / "Qumbra15" / "registry.ini")
      << "[SOFTWARE\\Qumbra15]\n" << valorIdCentro << "=" << idCentro << "\n[SOFTWARE\\Qumbra15\\" << subclave << "]\n"
      << "ServidorFTP=127.0.0.1\nPuertoFTP=" << ftp << "\nUsuarioFTP=usuario\nClaveFTP=clave\n"
      << "ServidorWeb=127.0.0.1\nPuertoWeb=" << https << "\nCertificadosCA=" << certificado.cert.string()
      << "\n" << extra;
  // Owner-only, as the program makes it: a file others can read is warned about.
  std::filesystem::permissions(configuracion / "Qumbra15" / "registry.ini",
                               std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

}  // namespace velmarin::test
