#pragma once
// fet-cl, the command of FET, as the judge of a timetable file: a .fet whose
// every session is locked is accepted when FET can lay it out as it stands.
// FET says "Simulation successful" and exits 0 when it has a timetable;
// otherwise it exits non-zero and says why on its outputs and in
// logs/result.txt of the folder it writes.
#include <QProcess>
#include <QString>
#include <QStringList>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace velmarin::test {

inline constexpr int kLimiteFetSegundos = 60;

struct VeredictoFet {
  bool aceptado = false;
  std::string detalle;  // what FET printed and logged
};

inline VeredictoFet JuzgaConFet(const std::filesystem::path& fet, const std::filesystem::path& salida,
                                int limiteSegundos = kLimiteFetSegundos) {
  QProcess proceso;
  proceso.start(QStringLiteral(FET_CL), {QStringLiteral("--inputfile=") + QString::fromStdString(fet.string()),
                                        QStringLiteral("--outputdir=") + QString::fromStdString(salida.string()),
                                        QStringLiteral("--timelimitseconds=%1").arg(limiteSegundos),
                                        QStringLiteral("--htmllevel=0"), QStringLiteral("--language=en_US")});
  const bool terminado = proceso.waitForFinished((limiteSegundos + 60) * 1000);
  const QString salidaFet = QString::fromUtf8(proceso.readAllStandardOutput() + proceso.readAllStandardError());
  std::ostringstream registro;
  registro << std::ifstream(salida / "logs" / "result.txt").rdbuf();
  VeredictoFet veredicto;
  veredicto.aceptado = terminado && proceso.exitStatus() == QProcess::NormalExit && proceso.exitCode() == 0 &&
                       salidaFet.contains(QStringLiteral("Simulation successful"));
  veredicto.detalle = salidaFet.right(2000).toStdString() + "\n" + registro.str();
  return veredicto;
}

}  // namespace velmarin::test
