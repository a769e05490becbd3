#pragma once
// A disk that fills up, without root or a mount of its own: while one of
// these lives, no file of this process may grow beyond the bytes given
// (RLIMIT_FSIZE, which binds root as well), and a write past them fails with
// EFBIG instead of ending the process. The limit and the signal's handling
// come back at its end.
#include <signal.h>
#include <sys/resource.h>

#include <cstddef>

namespace velmarin::test {

class LimiteArchivo {
 public:
  explicit LimiteArchivo(std::size_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &anterior_);
    struct sigaction ignorar {};
    ignorar.sa_handler = SIG_IGN;
    ::sigaction(SIGXFSZ, &ignorar, &senalAnterior_);
    rlimit limite = anterior_;
    limite.rlim_cur = static_cast<rlim_t>(bytes);
    ::setrlimit(RLIMIT_FSIZE, &limite);
  }
  ~LimiteArchivo() {
    ::setrlimit(RLIMIT_FSIZE, &anterior_);
    ::sigaction(SIGXFSZ, &senalAnterior_, nullptr);
  }
  LimiteArchivo(const LimiteArchivo&) = delete;
  LimiteArchivo& operator=(const LimiteArchivo&) = delete;

 private:
  rlimit anterior_{};
  struct sigaction senalAnterior_ {};
};

}  // namespace velmarin::test
