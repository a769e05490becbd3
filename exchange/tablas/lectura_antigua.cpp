// The old exchange tables of the folder "Import" into the working tables of
// lines, subject names, groups, teachers and rooms.

#include <string>

#include "engine/modelo.h"
#include "exchange/tablas/lectores.h"
#include "exchange/tablas/lectores_interno.h"

namespace exchange {
namespace {

// The old tables, as the reader opens them.
constexpr const char* kAsig = "ASIG";
constexpr const char* kNomAsg = "NOMASG";
constexpr const char* kGrup = "GRUP";
constexpr const char* kProf = "prof";
constexpr const char* kAula = "aula";

// An availability grid as the old table holds it; an empty one becomes the
// empty grid.
void CopiaCuadro(const Fuente& fuente, Destino& destino, const char* campo) {
  const std::string cuadro = fuente.Texto(campo);
  destino.Texto(campo, cuadro.empty() ? CuadroVacio() : cuadro);
}

// Source and target must give the field the same name here; a field the working table names
// differently needs a copy of its own, as AULA to AULA0 does for the lines.
void CopiaTextos(const Fuente& fuente, Destino& destino, std::initializer_list<const char*> campos) {
  for (const char* campo : campos) destino.Texto(campo, fuente.Texto(campo));
}

// A limit of hours a day that an old table left at 0 takes the default.
void CopiaLimite(const Fuente& fuente, Destino& destino, const char* campo, int porDefecto) {
  // Entero also returns 0 for a blank or unreadable field, so those take the default too: "" gives
  // porDefecto, "5" stays 5.
  const long long valor = fuente.Entero(campo);
  destino.Numero(campo, static_cast<double>(valor == 0 ? porDefecto : valor));
}

// Making the Destino empties the working table, so a source without rows leaves it empty. k runs
// with the rows from 0 and gives each line its slot and display order.
void EscribeLineasAntiguas(platform::dbase::Session& sesion, Fuente& fuente) {
  Destino destino(sesion, kTablaAsig);
  int k = 0;
  for (fuente.Primera(); !fuente.Fin(); fuente.Siguiente(), ++k) {
    EmpiezaLinea(destino, k);
    CopiaTextos(fuente, destino, {"ASIG", "PROF", "GRUP", "TIPO", "NCON", "EDIFICIO", "PREF"});
    destino.Texto("AULA0", fuente.Texto("AULA"));
    destino.Texto("NALUM", "0");
    PonHorasLinea(destino, fuente.Entero("NHORAS"), fuente.Texto("SESI"));
    // PonHorasLinea cuts only SESI, so this text is cut here: 16 digits keep the first 14, and an
    // empty text stays empty.
    destino.Texto("SESICON", fuente.Texto("SESICON").substr(0, kMaxSesionesTexto));
    // ASIG may lack this field, as Requiere does not ask for it; the working column is then not
    // written.
    CopiaTextoSiHay(fuente, destino, "NCONFLEX");
    // The line grids are not required either: a missing column reads as "" and so becomes the
    // empty grid.
    CopiaCuadro(fuente, destino, "CUAD1");
    CopiaCuadro(fuente, destino, "CUAD2");
    destino.Guarda();
  }
}

void EscribeNombresAntiguos(platform::dbase::Session& sesion, Fuente& fuente) {
  Destino destino(sesion, kTablaNomAsg);
  int k = 0;
  for (fuente.Primera(); !fuente.Fin(); fuente.Siguiente(), ++k) {
    EmpiezaNombreAsig(destino, k);
    CopiaTextos(fuente, destino, {"NOMBRE", "ABREV", "ABREV8"});
    destino.Guarda();
  }
}

// What the group, teacher and room blocks share after their own fields.
void AcabaEntidad(const Fuente& fuente, Destino& destino) {
  // Posts the row, so it has to be the last call for it. The grids written here replace the empty
  // ones EmpiezaEntidad put in.
  destino.Texto("PREF", fuente.Texto("PREF"));
  CopiaCuadro(fuente, destino, "CUAD1");
  CopiaCuadro(fuente, destino, "CUAD2");
  destino.Guarda();
}

void EscribeGruposAntiguos(platform::dbase::Session& sesion, Fuente& fuente) {
  Destino destino(sesion, kTablaGrup);
  int k = 0;
  for (fuente.Primera(); !fuente.Fin(); fuente.Siguiente(), ++k) {
    EmpiezaEntidad(destino, k);
    CopiaTextos(fuente, destino, {"ABREV", "TURNO", "NIVEL", "CURSO", "GRUPO"});
    // Whole part only, 0 when blank; unlike the teachers' limits, a 0 here is kept.
    destino.Numero("MAXALUM", static_cast<double>(fuente.Entero("MAXALUM")));
    CopiaTextoSiHay(fuente, destino, "DESCRIP");
    AcabaEntidad(fuente, destino);
  }
}

void EscribeProfesoresAntiguos(platform::dbase::Session& sesion, Fuente& fuente) {
  Destino destino(sesion, kTablaProf);
  int k = 0;
  for (fuente.Primera(); !fuente.Fin(); fuente.Siguiente(), ++k) {
    EmpiezaEntidad(destino, k);
    CopiaTextos(fuente, destino, {"ABREV", "NOMBRE", "DEPART"});
    // Each limit falls back by itself: a row with MAXHDIA 0 and MINHDIA 3 takes the default
    // maximum and keeps its 3.
    CopiaLimite(fuente, destino, "MAXHDIA", kMaxHorasDiaPorDefecto);
    CopiaLimite(fuente, destino, "MINHDIA", kMinHorasDiaPorDefecto);
    AcabaEntidad(fuente, destino);
  }
}

void EscribeAulasAntiguas(platform::dbase::Session& sesion, Fuente& fuente) {
  Destino destino(sesion, kTablaAula);
  int k = 0;
  for (fuente.Primera(); !fuente.Fin(); fuente.Siguiente(), ++k) {
    EmpiezaEntidad(destino, k);
    CopiaTextos(fuente, destino, {"ABREV", "NOMBRE", "EDIFICIO"});
    destino.Numero("MAXALUM", static_cast<double>(fuente.Entero("MAXALUM")));
    AcabaEntidad(fuente, destino);
  }
}

}  // namespace

bool HayDatosGestionO10(const std::filesystem::path& import) {
  // Must name the same five tables the import below opens, or data in one of them could go
  // unnoticed.
  return AlgunaConFilas(import, {kAsig, kNomAsg, kGrup, kProf, kAula});
}

void ImportarDatosGestionO10(platform::dbase::Session& sesion, const std::filesystem::path& import) {
  // All five are opened and checked before the first Escribe call, because each writer empties its
  // working table at once and a later error would come after rows were lost.
  Fuente lineas(sesion, import, kAsig);
  Fuente nombres(sesion, import, kNomAsg);
  Fuente grupos(sesion, import, kGrup);
  Fuente profesores(sesion, import, kProf);
  Fuente aulas(sesion, import, kAula);
  lineas.Requiere({"ASIG", "PROF", "GRUP", "AULA", "NHORAS", "SESI", "TIPO", "NCON", "SESICON", "EDIFICIO", "PREF"});
  nombres.Requiere({"NOMBRE", "ABREV", "ABREV8"});
  grupos.Requiere({"ABREV", "TURNO", "NIVEL", "CURSO", "GRUPO", "MAXALUM", "PREF", "CUAD1", "CUAD2"});
  profesores.Requiere({"ABREV", "NOMBRE", "DEPART", "MAXHDIA", "MINHDIA", "PREF", "CUAD1", "CUAD2"});
  aulas.Requiere({"ABREV", "NOMBRE", "EDIFICIO", "MAXALUM", "PREF", "CUAD1", "CUAD2"});

  // Presente guards two things: an absent source leaves its working table as it was, and Primera
  // is not called without an open table.
  if (lineas.Presente()) EscribeLineasAntiguas(sesion, lineas);
  if (nombres.Presente()) EscribeNombresAntiguos(sesion, nombres);
  if (grupos.Presente()) EscribeGruposAntiguos(sesion, grupos);
  if (profesores.Presente()) EscribeProfesoresAntiguos(sesion, profesores);
  if (aulas.Presente()) EscribeAulasAntiguas(sesion, aulas);
}

}  // namespace exchange
