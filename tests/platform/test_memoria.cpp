// The resident memory of the process: the figure of a statm text, and the
// live figure checked against the kernel's other report (VmRSS of
// /proc/self/status) and against memory the test fills itself.
#include "platform/files/memoria.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr std::uint64_t kPagina = 4096;
constexpr std::uint64_t kMiB = 1024 * 1024;

TEST(MemoriaResidente, LaSegundaCifraDeStatmEnPaginas) {
  const struct {
    const char* statm;
    std::uint64_t pagina;
    std::optional<std::uint64_t> bytes;
  } casos[] = {
      {"4242 300 120 5 0 900 0\n", kPagina, 300 * kPagina},
      {"  7\t2", 16384, 2 * 16384},
      {"4242 0 0 0 0 0 0", kPagina, 0},
      {"", kPagina, std::nullopt},
      {"4242", kPagina, std::nullopt},
      {"4242 mucho 3", kPagina, std::nullopt},
      {"-1 300", kPagina, std::nullopt},
      {"4242 300", 0, std::nullopt},
  };
  for (const auto& c : casos) EXPECT_EQ(platform::residentFromStatm(c.statm, c.pagina), c.bytes) << c.statm;
}

// VmRSS of /proc/self/status, in bytes.
std::optional<std::uint64_t> VmRss() {
  std::ifstream estado("/proc/self/status");
  for (std::string linea; std::getline(estado, linea);)
    if (linea.rfind("VmRSS:", 0) == 0) return std::stoull(linea.substr(6)) * 1024;
  return std::nullopt;
}

TEST(MemoriaResidente, LaDelProcesoEsLaQueDiceElSistemaYCreceConLoQueSeLlena) {
  const std::optional<std::uint64_t> antes = platform::residentMemory();
  const std::optional<std::uint64_t> sistema = VmRss();
  ASSERT_TRUE(antes && sistema);
  EXPECT_NEAR(static_cast<double>(*antes), static_cast<double>(*sistema), static_cast<double>(2 * kMiB));

  constexpr std::uint64_t kLlenos = 64 * kMiB;
  std::vector<char> llenos(kLlenos, 'x');  // every page written, so in memory
  const std::optional<std::uint64_t> despues = platform::residentMemory();
  ASSERT_TRUE(despues);
  EXPECT_GE(*despues, *antes + kLlenos - kMiB);
  EXPECT_EQ(llenos[kLlenos / 2], 'x');
}

}  // namespace
