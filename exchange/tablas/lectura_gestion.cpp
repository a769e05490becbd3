// The exchange tables a converter, the program itself or Lumbrate leaves in
// the exchange folder: the names, the lines of ASIGT and the week of
// DIASHORAST.

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "engine/claves.h"
#include "engine/mensajes.h"
#include "engine/modelo.h"
#include "engine/nombresdias.h"
#include "engine/textoclave.h"
#include "exchange/tablas/lectores.h"
#include "exchange/tablas/lectores_interno.h"
#include "platform/dbase/fieldcodec.h"

namespace exchange {
namespace {

// The hour table has a row for each half hour of up to this many hours.
constexpr int kMaxHorasDiaTabla = kFilasHoras / 2;

constexpr const char* kAsigT = "ASIGT";
constexpr const char* kDiasHorasT = "DIASHORAST";

void EscribeLineasAsigt(platform::dbase::Session& sesion, Fuente& fuente) {
  Destino destino(sesion, kTablaAsig);
  int k = 0;
  for (fuente.Primera(); !fuente.Fin(); fuente.Siguiente(), ++k) {
    EmpiezaLinea(destino, k);
    destino.Texto("ASIG", fuente.Texto("CASIG"));
    destino.Texto("PROF", fuente.Texto("CPROF"));
    destino.Texto("GRUP", fuente.Texto("CGRUP"));
    destino.Texto("AULA0", fuente.Texto("CAULA"));
    destino.Texto("ACTIV", fuente.Texto("CTAREA"));
    destino.Texto("NALUM", "0");
    const std::string sesi = PonHorasLinea(destino, fuente.Entero("HORAS"), fuente.Texto("SESIONES"));
    const std::string ncon = fuente.Texto("NCONEX");
    destino.Texto("NCON", ncon);
    if (!ncon.empty()) destino.Texto("SESICON", sesi);
    destino.Guarda();
  }
}

// One row of DIASHORAST as the four passes read it.
struct FilaDiaHora {
  std::string dia, textoDia, hora, textoHora, desde, minutos, marco;
};

std::vector<FilaDiaHora> LeeDiasHoras(Fuente& fuente) {
  std::vector<FilaDiaHora> filas;
  for (fuente.Primera(); !fuente.Fin(); fuente.Siguiente()) {
    filas.push_back({fuente.Texto("DIA"), fuente.Texto("TEXTODIA"), fuente.Texto("HORA"), fuente.Texto("TEXTOHOR"),
                     fuente.Texto("HORADESDE"), fuente.Texto("MINUTOS"), fuente.Texto("MARCO")});
  }
  return filas;
}

// The whole number a text holds, or -1.
long long Numero(const std::string& texto) {
  return platform::dbase::codec::parseInteger(texto).value_or(-1);
}

// The frame of a row: 0, 1, or -1 for anything else.
int MarcoDe(const std::string& marco) {
  if (marco == "0") return 0;
  if (marco == "1") return 1;
  return -1;
}

// texto into a fixed buffer of capacidad bytes, NUL included, cut to fit;
// the length written.
std::size_t CopiaAcotada(char* destino, std::size_t capacidad, const std::string& texto) {
  const std::size_t largo = std::min(texto.size(), capacidad - 1);
  std::memcpy(destino, texto.data(), largo);
  destino[largo] = '\0';
  return largo;
}

void PonNombresDias(const std::vector<FilaDiaHora>& filas) {
  for (const FilaDiaHora& f : filas) {
    const long long dia = Numero(f.dia);
    if (dia < 1 || dia > kDiasSemana || f.textoDia.empty()) continue;
    CopiaAcotada(gNombresDias[dia - 1], kLongNombreDia, f.textoDia);
  }
}

// The hours of day 1 in the first frame; more than the hour table holds are
// cut with a word to the user, none keep the hours there were.
void PonHorasDia(const std::vector<FilaDiaHora>& filas) {
  const auto horas = std::count_if(filas.begin(), filas.end(),
                                   [](const FilaDiaHora& f) { return f.dia == "1" && f.marco == "0"; });
  if (horas == 0) return;
  if (horas <= kMaxHorasDiaTabla) {
    gHorasDia = static_cast<int>(horas);
    return;
  }
  gHorasDia = kMaxHorasDiaTabla;
  Avisa(ConArgumentos(TextoDeUtf8("SDemasiadasHorasDia",
                                  "La tabla de días y horas tiene %s horas por día; se importan las %s primeras."),
                      {std::to_string(horas), std::to_string(kMaxHorasDiaTabla)}),
        gTituloAtencion, platform::Icon::Warning);
}

void PonFilaHoras(const FilaDiaHora& f) {
  const int marco = MarcoDe(f.marco);
  const long long hora = Numero(f.hora);
  if (marco < 0 || hora < 1 || hora > gHorasDia) return;
  TFilaHoras& fila = gTablaHoras[marco][2 * (hora - 1)];
  if (!f.textoHora.empty()) CopiaAcotada(fila.etiqueta, sizeof fila.etiqueta, f.textoHora);
  if (!f.desde.empty()) fila.longInicio = static_cast<std::uint8_t>(CopiaAcotada(fila.inicio, sizeof fila.inicio, f.desde));
  if (!f.minutos.empty())
    fila.longDuracion = static_cast<std::uint8_t>(CopiaAcotada(fila.duracion, sizeof fila.duracion, f.minutos));
}

void PonSemana(const std::vector<FilaDiaHora>& filas) {
  gDosMarcos = std::any_of(filas.begin(), filas.end(), [](const FilaDiaHora& f) { return f.marco == "1"; }) ? 1 : 0;
  PonNombresDias(filas);
  PonHorasDia(filas);
  for (const FilaDiaHora& f : filas) PonFilaHoras(f);
  if (!gDosMarcos) return;
  Avisa(TextoDeUtf8("SDosMarcos",
                    "Sus datos importados pertenecen a 2 marcos horarios distintos. Indique para cada Grupo el "
                    "marco al que pertenece."),
        gTituloAtencion, platform::Icon::Error);
}

}  // namespace

bool HayDatosGestion(const std::filesystem::path& ptemp) {
  return HayNombres(ptemp) || AlgunaConFilas(ptemp, {kAsigT, kDiasHorasT});
}

void ImportardatosGestion(platform::dbase::Session& sesion, const std::filesystem::path& ptemp) {
  FuentesNombres nombres(sesion, ptemp);
  Fuente lineas(sesion, ptemp, kAsigT);
  Fuente semana(sesion, ptemp, kDiasHorasT);
  nombres.Comprueba();
  lineas.Requiere({"CASIG", "CPROF", "CGRUP", "CAULA", "HORAS", "SESIONES"});
  semana.Requiere({"DIA", "TEXTODIA", "HORA", "MARCO", "HORADESDE", "MINUTOS"});

  nombres.Escribe();
  if (lineas.Presente()) EscribeLineasAsigt(sesion, lineas);
  if (semana.Presente()) PonSemana(LeeDiasHoras(semana));
}

}  // namespace exchange
