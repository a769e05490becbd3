// Files built by an independent script from the format's layouts (versions
// R, H and K) are read with the expected values and written back byte for
// byte in the current version.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/disponibilidad.h"
#include "soporte_archivo.h"
#include "platform/text/literal_cp1252.h"

namespace prueba_archivo {
namespace {

using platform::test_support::readRaw;

// ---- every field of every record against the script's description ----

// Where a field the script names lies in the engine's record: its offset and
// the size of one element (arrays of fields are named FIELD.k by the script).
struct CampoMemoria {
  // Together with nombre this is the key that CampoDe looks up; several parts of the description
  // may share one tabla.
  const char* tabla;
  const char* nombre;
  // The size is also the step between elements when the script names one as FIELD.k.
  std::size_t offset, tam;
};

// Expands to two initialisers, the offset and size that end a CampoMemoria. Used on an array, it
// treats the whole array as one value.
#define EN(Registro, miembro) offsetof(Registro, miembro), sizeof(Registro::miembro)
// Takes the size of the first element only, so that element k lies at offset + k * tam.
#define ELEMENTO(Registro, miembro) offsetof(Registro, miembro), sizeof(Registro::miembro[0])

// Groups, teachers and rooms share the "entidad" rows because all three are TEntidad records. Some
// script names differ from the member they stand for: AREA is NOMBRE and NUM1 is MAXALUM.
// VersionActual requires each row to be named by the script's description at least once, so a row
// added here needs a matching line there.
const CampoMemoria kCamposMemoria[] = {
    {"nomasig", "ID", EN(TNomAsig, ID)},
    {"nomasig", "NOMBRE", EN(TNomAsig, NOMBRE)},
    {"nomasig", "ABREV", EN(TNomAsig, ABREV)},
    {"nomasig", "ABREV8", EN(TNomAsig, ABREV8)},
    {"nomasig", "POND", EN(TNomAsig, POND)},
    {"nomasig", "DENIVEL", EN(TNomAsig, DENIVEL)},
    {"nomasig", "DECURSO", EN(TNomAsig, DECURSO)},
    {"nomasig", "COLORFONDO", EN(TNomAsig, COLORFONDO)},
    {"nomasig", "ESTILOFOND", EN(TNomAsig, ESTILOFOND)},
    {"nomasig", "COLORFUENT", EN(TNomAsig, COLORFUENT)},
    {"nomasig", "ACTIV", EN(TNomAsig, ACTIV)},
    {"entidad", "ID", EN(TEntidad, ID)},
    {"entidad", "N", EN(TEntidad, N)},
    {"entidad", "AREA", EN(TEntidad, NOMBRE)},
    {"entidad", "ABREV", EN(TEntidad, ABREV)},
    {"entidad", "NUM1", EN(TEntidad, MAXALUM)},
    {"entidad", "NUM2", EN(TEntidad, MINHDIA)},
    {"entidad", "TEXTO2", EN(TEntidad, DESCRIP)},
    {"entidad", "COND", EN(TEntidad, condiciones)},
    {"entidad", "CUADRO", EN(TEntidad, cuadro)},
    {"entidad", "BANDAH", EN(TEntidad, BANDAH)},
    {"entidad", "RESERVADO", EN(TEntidad, reservado)},
    {"lineas", "ID", EN(TLineaAsig, ID)},
    {"lineas", "ASIG", EN(TLineaAsig, ASIG)},
    {"lineas", "GRUP", EN(TLineaAsig, GRUP)},
    {"lineas", "PROF", EN(TLineaAsig, PROF)},
    {"lineas", "AULA", ELEMENTO(TLineaAsig, AULA)},
    {"lineas", "ACTIV", EN(TLineaAsig, ACTIV)},
    {"lineas", "IDASIG", EN(TLineaAsig, IdAsig)},
    {"lineas", "IDGRUPO", EN(TLineaAsig, IdGrupo)},
    {"lineas", "IDPROFE", EN(TLineaAsig, IdProfe)},
    {"lineas", "IDAULA", EN(TLineaAsig, IdAula)},
    {"lineas", "IDACTIV", EN(TLineaAsig, IdActiv)},
    {"lineas", "EDIFICIO", EN(TLineaAsig, EDIFICIO)},
    {"lineas", "NHORAS", EN(TLineaAsig, NHORAS)},
    {"lineas", "SESI", EN(TLineaAsig, SESI)},
    {"lineas", "NALUM", EN(TLineaAsig, NALUM)},
    {"lineas", "TIPO", EN(TLineaAsig, TIPO)},
    {"lineas", "NCON", EN(TLineaAsig, NCON)},
    {"lineas", "NCONFLEX", EN(TLineaAsig, NCONFLEX)},
    {"lineas", "TIPOCONEX", EN(TLineaAsig, tipoConexAntiguo)},
    {"lineas", "NIVELCON", EN(TLineaAsig, NIVELCON)},
    {"lineas", "SESICON", EN(TLineaAsig, SESICON)},
    {"lineas", "COND", EN(TLineaAsig, condiciones)},
    {"lineas", "CUADRO", EN(TLineaAsig, cuadro)},
    {"asigprof", "ID", EN(TAsigProf, ID)},
    {"asigprof", "IDASIG", EN(TAsigProf, IdAsig)},
    {"asigprof", "ASIG", EN(TAsigProf, ASIG)},
    {"asigprof", "NIVEL", EN(TAsigProf, NIVEL)},
    {"asigprof", "CURSO", EN(TAsigProf, CURSO)},
    {"asigprof", "IDPROFES", ELEMENTO(TAsigProf, IdProfes)},
    {"asigprof", "PR", ELEMENTO(TAsigProf, PR)},
    {"asigprof", "NGR", ELEMENTO(TAsigProf, NGR)},
    {"asigprof", "USADOS", ELEMENTO(TAsigProf, gruposUsados)},
    {"asigdepart", "ID", EN(TAsigDepart, ID)},
    {"asigdepart", "MARCA", EN(TAsigDepart, MARCA)},
    {"asigdepart", "DEPART", EN(TAsigDepart, DEPART)},
    {"asigdepart", "IDASIG", EN(TAsigDepart, IdAsig)},
    {"asigdepart", "ASIG", EN(TAsigDepart, ASIG)},
    {"asigdepart", "NIVEL", EN(TAsigDepart, NIVEL)},
    {"asigdepart", "CURSO", EN(TAsigDepart, CURSO)},
    {"asigdepart", "NHORAS", EN(TAsigDepart, NHORAS)},
    {"asigdepart", "SESI", EN(TAsigDepart, SESI)},
    {"asigdepart", "TIPO", EN(TAsigDepart, TIPO)},
    {"asigdepart", "NGRUPOS", EN(TAsigDepart, NGRUPOS)},
    {"asigdepart", "THORAS", EN(TAsigDepart, THORAS)},
    {"asigdepart", "GRUPOS", EN(TAsigDepart, GRUPOS)},
    {"asigdepart", "PROFINDET", EN(TAsigDepart, PROFINDET)},
    {"asigdepart", "IDPROFES", ELEMENTO(TAsigDepart, IdProfes)},
    {"asigdepart", "PR", ELEMENTO(TAsigDepart, PR)},
    {"asigdepart", "NGR", ELEMENTO(TAsigDepart, NGR)},
    {"asigdepart", "GR", ELEMENTO(TAsigDepart, GR)},
    {"conexiones", "COLORFONDO", EN(TConexion, COLORFONDO)},
    {"conexiones", "ESTILOFOND", EN(TConexion, ESTILOFOND)},
    {"conexiones", "COLORFUENT", EN(TConexion, COLORFUENT)},
    {"conexiones", "TIPO", EN(TConexion, tipo)},
    {"conexiones", "FILAS", EN(TConexion, filas)},
    {"conexiones", "COLUMNAS", EN(TConexion, columnas)},
    {"celdas", "LINEA", EN(TCeldaConex, linea)},
    {"celdas", "LONGITUD", EN(TCeldaConex, longitud)},
    {"celdas", "DESPLSEG", EN(TCeldaConex, desplSegmento)},
    {"celdas", "SEGMENTOS", EN(TCeldaConex, segmentos)},
    {"celdas", "DESPLBLOQUE", EN(TCeldaConex, desplBloque)},
    {"celdas", "CONEXION", EN(TCeldaConex, conexion)},
    {"celdas", "BLOQUE", EN(TCeldaConex, numBloque)},
    {"celdas", "POSICION", EN(TCeldaConex, posicion)},
    {"celdas", "SESION", EN(TCeldaConex, sesion)},
    {"sesiones", "LINEA", EN(TSesion, linea)},
    {"sesiones", "ASIG", EN(TSesion, asig)},
    {"sesiones", "GRUPO", EN(TSesion, grupo)},
    {"sesiones", "PROFE", EN(TSesion, profe)},
    {"sesiones", "PROFEELEGIDO", EN(TSesion, profeElegido)},
    {"sesiones", "PROFEGUARDADO", EN(TSesion, profeElegidoGuardado)},
    {"sesiones", "AULA", EN(TSesion, aula)},
    {"sesiones", "AULAELEGIDA", EN(TSesion, aulaElegida)},
    {"sesiones", "AULAGUARDADA", EN(TSesion, aulaElegidaGuardada)},
    {"sesiones", "GRUPOREASIG", EN(TSesion, grupoReasig)},
    {"sesiones", "PROFEREASIG", EN(TSesion, profeReasig)},
    {"sesiones", "AULAREASIG", EN(TSesion, aulaReasig)},
    {"sesiones", "FILAASIGPROF", EN(TSesion, filaAsigProf)},
    {"sesiones", "SIGUIENTE", EN(TSesion, siguiente)},
    {"sesiones", "FLAGS", EN(TSesion, flags)},
    {"sesiones", "POSICION", EN(TSesion, posicion)},
    {"sesiones", "LONGITUD", EN(TSesion, longitud)},
    {"sesiones", "ALUMNOS", EN(TSesion, alumnos)},
    {"sesiones", "TIPO", EN(TSesion, tipo)},
    {"sesiones", "DESPLBLOQUE", EN(TSesion, desplBloque)},
    {"sesiones", "DESPLSEG", EN(TSesion, desplSegmento)},
    {"sesiones", "SEGMENTOS", EN(TSesion, segmentos)},
    {"sesiones", "BLOQUE", EN(TSesion, numBloque)},
    {"sesiones", "EDIFICIO", EN(TSesion, edificio)},
    {"sesiones", "NCON", EN(TSesion, NCON)},
    {"sesiones", "NCONFLEX", EN(TSesion, NCONFLEX)},
    {"sesiones", "NIVELCON", EN(TSesion, NIVELCON)},
    {"sesiones", "DISGREGADA", EN(TSesion, disgregada)},
    {"sesiones", "FILAMATRIZ", EN(TSesion, filaMatriz)},
    {"sesiones", "COLUMNAMATRIZ", EN(TSesion, columnaMatriz)},
    {"sesiones", "MARCA", EN(TSesion, marcaCoincidencia)},
    {"sesiones", "MARCO", EN(TSesion, marco)},
    {"textos", "POSICION", EN(TTextoLibre, posicion)},
    {"textos", "PROFE", EN(TTextoLibre, profe)},
    {"textos", "GRUPO", EN(TTextoLibre, grupo)},
    {"textos", "AULA", EN(TTextoLibre, aula)},
    {"textos", "LINEAS", ELEMENTO(TTextoLibre, lineas)},
    {"comentarios", "TIPO", EN(TComentario, tipo)},
    {"comentarios", "ENTIDAD", EN(TComentario, entidad)},
    {"comentarios", "TEXTO", EN(TComentario, texto)},
    {"bloque", "TEXTO", 0, kLongComentarioGeneral},
};

#undef EN
#undef ELEMENTO

// Throws if the text does not begin with a number, which ends the test with an error instead of
// reading a wrong record.
int Indice(const std::string& indice) { return std::stoi(indice); }

// The record of each part of the description, by its index ("n:row:column"
// for a matrix cell); null when the model has none there.
struct ParteMemoria {
  const char* parte;
  // Names the set of rows in kCamposMemoria to use, which is not always the part's own name:
  // "grupos", "profes" and "aulas" all point to "entidad".
  const char* tabla;
  const char* (*registro)(const std::string& indice);
};

// Any object may be read through a char pointer, so one signature serves all the record types. A
// null record stays null and ends as "?" in ValorDe.
template <typename Registro>
const char* Bytes(const Registro* r) {
  return reinterpret_cast<const char*>(r);
}

// The lambdas capture nothing and so convert to the plain function pointer in ParteMemoria. They
// add the index to the global array without checking it against the number of records in use.
const ParteMemoria kPartesMemoria[] = {
    {"nomasig", "nomasig", [](const std::string& i) { return Bytes(gNomAsig + Indice(i)); }},
    {"grupos", "entidad", [](const std::string& i) { return Bytes(gGrupos + Indice(i)); }},
    {"profes", "entidad", [](const std::string& i) { return Bytes(gProfes + Indice(i)); }},
    {"aulas", "entidad", [](const std::string& i) { return Bytes(gAulas + Indice(i)); }},
    {"lineas", "lineas", [](const std::string& i) { return Bytes(gLineas + Indice(i)); }},
    {"asigprof", "asigprof", [](const std::string& i) { return Bytes(gAsigProf + Indice(i)); }},
    {"asigdepart", "asigdepart", [](const std::string& i) { return Bytes(gAsigDepart + Indice(i)); }},
    {"conexiones", "conexiones", [](const std::string& i) { return Bytes(gConexiones + Indice(i)); }},
    {"celdas", "celdas",
     [](const std::string& i) {
       int n = 0, fila = 0, columna = 0;
       char sep1 = 0, sep2 = 0;
       // For "1:0:3" this gives connection 1, row 0 and column 3; the two char variables take up
       // the colons.
       std::istringstream(i) >> n >> sep1 >> fila >> sep2 >> columna;
       return Bytes(DameCeldaConex(n, fila, columna));
     }},
    {"sesiones", "sesiones", [](const std::string& i) { return Bytes(gSesiones + Indice(i)); }},
    {"textos", "textos", [](const std::string& i) { return Bytes(gTextosLibres + Indice(i)); }},
    {"comentarios", "comentarios", [](const std::string& i) { return Bytes(gComentarios + Indice(i)); }},
    {"comentario_general", "bloque", [](const std::string&) { return Bytes(gComentarioGeneral); }},
    {"comentario_solucion", "bloque", [](const std::string&) { return Bytes(gComentarioSolucion); }},
};

// The thirty header integers but the last, by the script's names.
const std::pair<const char*, const int*> kCabeceraMemoria[] = {
    {"DIAS", &gNumDias}, {"HORAS", &gHorasDia}, {"NUMNOMASIG", &gNumNomAsig},
    {"NUMGRUPOS", &gNumGrupos}, {"NUMPROFES", &gNumProfes}, {"NUMAULAS", &gNumAulas},
    {"NUMLINEAS", &gNumLineas}, {"NUMASIGPROF", &gNumAsigProf}, {"ULTIMASESION", &gUltimaSesion},
    {"NUMTEXTOS", &gNumTextosLibres}, {"CORTE0", &gCortes[0]}, {"CORTE1", &gCortes[1]},
    {"CORTE2", &gCortes[2]}, {"CORTE3", &gCortes[3]}, {"CORTE4", &gCortes[4]},
    {"CORTE5", &gCortes[5]}, {"MAXHORASDIA", &gMaxHorasDia}, {"MINHORASDIA", &gMinHorasDia},
    {"MEDIASHORAS", &gMediasHoras}, {"INICIOSMEDIAHORA", &gIniciosMediaHora},
    {"VISTAPRGRAS", &gVistaPrGrAs}, {"PROFINDET", &gProfIndet}, {"AULAINDET", &gAulaIndet},
    {"CONEXFLEX", &gConexFlex}, {"MACROSPREF", &gMacrosPref},
    {"NONUEVOS", &gNoNuevosNomasgProfGrupAula}, {"NUMASIGDEPART", &gNumAsigDepart},
    {"AULASALTER", &gAulasAlter}, {"DOSMARCOS", &gDosMarcos},
};

std::string Hex(const char* p, std::size_t n) {
  static constexpr char kCifras[] = "0123456789abcdef";
  std::string h;
  for (std::size_t i = 0; i < n; ++i) {
    // Without the cast, a byte from 0x80 up could be negative where char is signed, and the shift
    // would index outside kCifras. For example, 0xE1 gives "e1".
    const auto b = static_cast<unsigned char>(p[i]);
    h += kCifras[b >> 4];
    h += kCifras[b & 15];
  }
  // An empty text is written "-" so that it still takes a place in the line, whose fields are
  // separated by blanks.
  return h.empty() ? "-" : h;
}

template <typename Entero>
std::string Decimal(const char* p) {
  Entero v;
  // Copied instead of read through a cast pointer, so the field's alignment inside the record does
  // not matter. A one-byte value comes out as a number: 'F' gives "70".
  std::memcpy(&v, p, sizeof v);
  return std::to_string(v);
}

// The field's value written as the script writes it for the kind given;
// "width" when the field's size does not fit the kind.
std::string ValorMemoria(const char* p, std::size_t tam, const std::string& clase,
                         const std::string& esperado) {
  // Kinds "i", "h" and "B" are integers of 4, 2 and 1 bytes.
  const std::size_t ancho = clase == "i" ? 4 : clase == "h" ? 2 : 1;
  if (clase == "i" || clase == "h" || clase == "B") {
    // This text cannot equal a number, so a field whose size has changed in the engine is reported
    // as a difference and is not read with the wrong width.
    if (tam != ancho) return "width " + std::to_string(tam);
    if (clase == "i") return Decimal<std::int32_t>(p);
    if (clase == "h") return Decimal<std::int16_t>(p);
    return Decimal<std::uint8_t>(p);
  }
  // Text is compared up to its terminator, or over the whole field if it has none. Whatever lies
  // behind the terminator is ignored.
  if (clase == "t") return Hex(p, strnlen(p, tam));
  // For other kinds the expected value sets how much is compared, at two hex digits a byte: 24
  // digits cover 12 bytes. Bytes of the field beyond that are not looked at.
  const std::size_t n = esperado == "-" ? 0 : esperado.size() / 2;
  return n > tam ? "width " + std::to_string(tam) : Hex(p, n);
}

// Null for an unknown pair, which ValorDe turns into "?" so that the line is listed as a
// difference.
const CampoMemoria* CampoDe(const std::string& tabla, const std::string& nombre) {
  for (const CampoMemoria& c : kCamposMemoria)
    if (tabla == c.tabla && nombre == c.nombre) return &c;
  return nullptr;
}

const ParteMemoria* ParteDe(const std::string& parte) {
  for (const ParteMemoria& p : kPartesMemoria)
    if (parte == p.parte) return &p;
  return nullptr;
}

// The model's value of one line of the description; "?" when the line
// names nothing the model holds.
std::string ValorDe(const std::string& parte, const std::string& indice, const std::string& nombre,
                    const std::string& clase, const std::string& esperado,
                    std::set<std::pair<std::string, std::string>>& vistos) {
  // The header is not a record but a set of separate global integers, so it is looked up by name
  // alone. Its index and kind are not used, and its fields are not entered in vistos.
  if (parte == "cabecera") {
    for (const auto& [n, global] : kCabeceraMemoria)
      if (nombre == n) return std::to_string(*global);
    return "?";
  }
  // "AULA.1" splits into the base "AULA" and k = 1. Without a dot, find returns npos, substr then
  // keeps the whole name, and k is 0.
  const std::size_t punto = nombre.find('.');
  const std::string base = nombre.substr(0, punto);
  const int k = punto == std::string::npos ? 0 : std::stoi(nombre.substr(punto + 1));
  const ParteMemoria* p = ParteDe(parte);
  const CampoMemoria* c = p ? CampoDe(p->tabla, base) : nullptr;
  const char* registro = p ? p->registro(indice) : nullptr;
  if (!c || !registro) return "?";
  // Noted as soon as the field is located, whether or not its value agrees: vistos records what
  // the description covers, not what passed.
  vistos.emplace(c->tabla, c->nombre);
  // For "AULA.1" the address is the start of the record, plus the offset of AULA, plus the size of
  // one room name.
  return ValorMemoria(registro + c->offset + k * c->tam, c->tam, clase, esperado);
}

// Every line of the description whose value the model does not hold.
std::vector<std::string> CamposDistintos(const std::string& descripcion,
                                         std::set<std::pair<std::string, std::string>>& vistos) {
  std::vector<std::string> distintos;
  std::istringstream lineas(descripcion);
  std::string linea;
  // Each line holds five words: part, index, name, kind and value. Reading by blanks works because
  // texts are given in hex and therefore contain no spaces.
  while (std::getline(lineas, linea)) {
    std::istringstream in(linea);
    std::string parte, indice, nombre, clase, esperado;
    in >> parte >> indice >> nombre >> clase >> esperado;
    const std::string valor = ValorDe(parte, indice, nombre, clase, esperado, vistos);
    if (valor != esperado) distintos.push_back(linea + " -> " + valor);
  }
  return distintos;
}

// Runs the script anew for each test, so the files compared come from the script and not from the
// engine's own writer. The usual order in a test is Leer, then ComparaConDescripcion, then
// ReescribeIgual; the last two work on whatever the globals hold at that moment.
class GoldenTest : public ArchivoTest {
 protected:
  void SetUp() override {
    ArchivoTest::SetUp();
    // GOLDEN_SCRIPT must be a string literal, since it is joined to its neighbours at compile
    // time. The quotes keep a path with spaces in one argument.
    const std::string orden = "/usr/bin/python3 '" GOLDEN_SCRIPT "' '" + Ruta("golden") + "'";
    // A fatal failure in SetUp makes GoogleTest skip the test's body, so no test goes on without
    // its files.
    ASSERT_EQ(std::system(orden.c_str()), 0) << orden;
  }

  std::string Golden(const std::string& nombre) const { return Ruta("golden/" + nombre); }

  // Compares the model with the script's description of what reading the
  // file must give, field by field; returns the fields the lines named.
  std::set<std::pair<std::string, std::string>> ComparaConDescripcion(const std::string& nombre) {
    std::set<std::pair<std::string, std::string>> vistos;
    const std::vector<std::string> distintos = CamposDistintos(readRaw(Golden(nombre)), vistos);
    std::string lista;
    // At most 20 lines are shown, because one shifted offset can make a great many fields differ;
    // the message still gives the full count.
    for (std::size_t i = 0; i < distintos.size() && i < 20; ++i) lista += distintos[i] + "\n";
    EXPECT_TRUE(distintos.empty()) << distintos.size() << " fields differ in " << nombre << ":\n"
                                   << lista;
    return vistos;
  }

  // Reads the file, saves it under a new name and compares with esperado.
  void ReescribeIgual(const std::string& leido, const std::string& esperado) {
    // Saves the model as it stands, so the file named in leido must have been read just before.
    // That name serves only to label a failure.
    ASSERT_EQ(SalvarArchivoHorario(Ruta("reescrito.dat").c_str()), 1);
    EXPECT_EQ(Diferencia(readRaw(Ruta("reescrito.dat")), readRaw(Golden(esperado))), "") << leido;
  }
};

TEST_F(GoldenTest, VersionActual) {
  ASSERT_EQ(Leer(Golden("R.DAT").c_str()), 1);
  EXPECT_TRUE(Mensajes().empty());
  EXPECT_STREQ(gEtiquetaArchivo, "PALVEX-VR.00E");

  // Header and structure.
  EXPECT_EQ(gNumDias, 5);
  EXPECT_EQ(gHorasDia, 6);
  EXPECT_EQ(gCortes[0], 3);
  // The limits count two cells to the hour: the cut after hour 3 falls at cell 6, and the day of 6
  // hours ends at cell 12. Five days of 12 cells make the 60 columns expected further down.
  EXPECT_EQ(gNumBloques, 2);
  EXPECT_EQ(gLimitesBloques[1], 6);
  EXPECT_EQ(gLimitesBloques[2], 12);
  EXPECT_EQ(gIniciosMediaHora, 1);
  EXPECT_EQ(gVistaPrGrAs, 1);
  EXPECT_EQ(gMediasHoras, 1);
  EXPECT_EQ(gAulasAlter, 1);
  EXPECT_EQ(gAulaIndet, 1);
  EXPECT_EQ(gMacrosPref, 1);
  EXPECT_EQ(gProfIndet, 0);
  EXPECT_EQ(gConexFlex, 1);

  // Subject names, groups, teachers, rooms.
  EXPECT_EQ(gNumNomAsig, 3);
  // The engine holds texts in code page 1252, so expected values with accents are converted before
  // they are compared.
  EXPECT_STREQ(gNomAsig[0].NOMBRE, platform::cp1252("Matemáticas"));
  EXPECT_STREQ(gNomAsig[0].ABREV8, platform::cp1252("Matemát"));
  EXPECT_EQ(gNomAsig[0].POND, 3);
  EXPECT_STREQ(gNomAsig[0].DENIVEL, "ESO");
  EXPECT_EQ(gNomAsig[1].COLORFUENT, 0x112233);
  EXPECT_EQ(gNomAsig[2].ACTIV, 1);
  TEntidad& grupo = gGrupos[1];
  EXPECT_STREQ(grupo.TURNO(), "M");
  EXPECT_STREQ(grupo.NIVEL(), "ESO");
  EXPECT_STREQ(grupo.CURSO(), "1");
  EXPECT_STREQ(grupo.GRUPO(), "B");
  EXPECT_STREQ(grupo.TUTOR(), "P02");
  EXPECT_EQ(grupo.MAXALUM, 28);
  EXPECT_STREQ(grupo.DESCRIP, "Primero B");
  // Index 59 is the last of the 60 cells in this week.
  EXPECT_EQ(grupo.cuadro[59], 'x');
  EXPECT_EQ(grupo.BANDAH, 1);
  EXPECT_STREQ(gProfes[0].NOMBRE, platform::cp1252("Ana Pérez Núñez"));
  EXPECT_EQ(gProfes[0].MAXHDIA(), 5);
  EXPECT_EQ(gProfes[0].MINHDIA, 2);
  EXPECT_STREQ(gProfes[0].condiciones, "@x01");
  // Compared by length over the 12 cells of the first day, since a grid is a run of characters and
  // not a terminated string.
  EXPECT_EQ(std::string(gProfes[0].cuadro, 12), "xx.........p");
  // The model keeps the blanks as stored. The row handed to filas_ further down is "Ciencias"
  // without them, so trimming belongs to the delivery and not to the reading.
  EXPECT_STREQ(gProfes[2].DEPART(), " Ciencias ");
  EXPECT_EQ(gAulas[2].cuadro[0], '2');
  EXPECT_STREQ(gAulas[2].EDIFICIO(), "B");

  // Lines, allocation and department rows.
  EXPECT_EQ(gNumLineas, 5);
  EXPECT_EQ(gLineas[0].tipoConexAntiguo, 'F');
  EXPECT_EQ(gLineas[0].NIVELCON, 3);
  EXPECT_EQ(gLineas[0].NCONFLEX, 5);
  EXPECT_EQ(gLineas[0].NALUM, -3);
  // Far beyond the 60 cells of this week: the part of the grid not in use must survive reading and
  // writing too.
  EXPECT_EQ(gLineas[0].cuadro[279], 'p');
  EXPECT_STREQ(gLineas[1].AULA[1], "LAB");
  EXPECT_EQ(gLineas[1].IdAula, kIndeterminado);
  EXPECT_EQ(gLineas[2].IdAula, 1);
  EXPECT_EQ(gLineas[3].TIPO, 'B');
  EXPECT_EQ(gLineas[3].NCON, 1);
  EXPECT_STREQ(gLineas[3].condiciones, "Ax00");
  EXPECT_STREQ(gLineas[4].ACTIV, "RECREO");
  EXPECT_EQ(gLineas[4].IdActiv, 2);
  EXPECT_STREQ(gLineas[4].NHORAS, platform::cp1252("½"));
  EXPECT_EQ(gNumAsigProf, 1);
  EXPECT_STREQ(gAsigProf[0].PR[1], "P03");
  EXPECT_EQ(gAsigProf[0].IdProfes[1], 2);
  EXPECT_EQ(gAsigProf[0].NGR[1], 2);
  EXPECT_EQ(gNumAsigDepart, 3);
  EXPECT_STREQ(gAsigDepart[1].DEPART, "Lengua");
  EXPECT_EQ(gAsigDepart[1].TIPO, 'B');
  EXPECT_EQ(gAsigDepart[1].PROFINDET, 1);
  EXPECT_STREQ(gAsigDepart[1].GR[0], "1B");
  EXPECT_EQ(gAsigDepart[0].NGR[0], 2);

  // Connections: the cut matrix comes back at the week's full stride.
  EXPECT_EQ(gConexiones[1].filas, 2);
  EXPECT_EQ(gConexiones[1].columnas, 60);
  EXPECT_EQ(DameCeldaConex(1, 0, 3)->linea, 2);
  EXPECT_EQ(DameCeldaConex(1, 0, 3)->desplBloque, 2);
  EXPECT_EQ(DameCeldaConex(1, 0, 3)->numBloque, 9);
  EXPECT_EQ(DameCeldaConex(1, 1, 0)->linea, 3);
  EXPECT_EQ(DameCeldaConex(1, 1, 0)->sesion, 6);
  // The connection has 2 rows, yet row 2 can be read: a further row follows the counted ones, and
  // its longitud is checked here for columns 0 and 3.
  EXPECT_EQ(DameCeldaConex(1, 2, 0)->longitud, 1);
  EXPECT_EQ(DameCeldaConex(1, 2, 3)->longitud, 2);
  // The last column of the week must exist and be empty even though the file stores the matrix cut
  // short.
  EXPECT_EQ(DameCeldaConex(1, 0, 59)->linea, kVacio);
  EXPECT_EQ(gConexiones[2].columnas, 60);
  EXPECT_EQ(DameCeldaConex(2, 1, 1)->longitud, kByteSinFijar);
  EXPECT_EQ(gConexiones[7].tipo, 1);
  EXPECT_EQ(gConexiones[7].COLORFONDO, 0x123456);
  // A connection can have a type and colours without having cells; code that walks the matrix must
  // expect null here.
  EXPECT_EQ(gConexiones[7].matriz, nullptr);
  EXPECT_EQ(gConexiones[8].ESTILOFOND, 5);

  // Sessions and the occupancy rebuilt from them.
  EXPECT_EQ(gUltimaSesion, 9);
  EXPECT_EQ(gSesiones[2].flags, 3);
  EXPECT_EQ(gSesiones[0].marcaCoincidencia, 77);
  EXPECT_EQ(gSesiones[0].disgregada, 1);
  EXPECT_EQ(gSesiones[0].tipo, 'G');
  EXPECT_EQ(gSesiones[0].NCONFLEX, 6);
  EXPECT_EQ(gSesiones[4].desplSegmento, 1);
  EXPECT_EQ(gSesiones[4].numBloque, 5);
  // A session without a place keeps this mark and so has no cell in the occupancy checked below.
  EXPECT_EQ(gSesiones[8].posicion, kSinPosicion);
  // Cells 24 to 27 are the first two hours of the third day, as a day has 12 cells. Sessions that
  // share a cell are linked in a ring and the cell holds only one of them, so the check asks for
  // the same ring as session 3 and not for that very number.
  for (int c = 24; c < 28; ++c) EXPECT_TRUE(MismoAnillo(gGrupos[1].ocupacion[c], 3)) << c;
  EXPECT_EQ(gAulas[2].ocupacion[0], 2);  // the room chosen among the alternatives
  EXPECT_EQ(gAulas[1].ocupacion[26], 4);
  EXPECT_EQ(gAulas[0].ocupacion[14], 6);
  EXPECT_EQ(gProfes[2].ocupacion[15], 5);
  EXPECT_EQ(gGrupos[0].ocupacion[31], 7);
  // The cell after session 7 is free, so the rebuilding must not run past a session's length.
  EXPECT_EQ(gGrupos[0].ocupacion[32], kSinPosicion);

  // Comments and free texts.
  EXPECT_STREQ(gComentarioGeneral, platform::cp1252("Horario del curso, versión 3"));
  EXPECT_STREQ(gComentarioSolucion, platform::cp1252("Solución elegida"));
  EXPECT_EQ(gNumTextosLibres, 2);
  EXPECT_EQ(gTextosLibres[0].posicion, 5);
  EXPECT_STREQ(gTextosLibres[0].lineas[1], "patio");
  EXPECT_EQ(gTextosLibres[1].grupo, 1);
  EXPECT_EQ(gTextosLibres[1].aula, 2);
  EXPECT_STREQ(gTextosLibres[1].lineas[4], "fin");
  // Must come before the next check, because it is this call that leaves the group's comment in
  // gComentarioEntidad.
  ASSERT_EQ(LeeComentario(gGrupos, 1), 1);
  EXPECT_STREQ(gComentarioEntidad, platform::cp1252("Grupo bilingüe"));
  // The read delivers all the departments in a single call, one for each teacher and with repeats.
  // Removing duplicates is left to the receiver, as the table-backed one does.
  EXPECT_EQ(filas_.departamentos,
            (std::vector<std::vector<std::string>>{{"Ciencias", "Lengua", "Ciencias"}}));
  // The lines of both texts arrive in one list. The last one sits at index 4 of its text, yet only
  // four entries come in all, so unused lines are left out.
  EXPECT_EQ(filas_.textos, (std::vector<std::vector<std::string>>{{"Guardia", "patio", platform::cp1252("Excursión"), "fin"}}));

  // Every field of every record, and every field of the layout named.
  const auto vistos = ComparaConDescripcion("R.ESPERADO");
  // The comparison alone would pass over a field that the description never mentions; this loop
  // closes that gap from the side of the table.
  for (const CampoMemoria& c : kCamposMemoria)
    EXPECT_TRUE(vistos.count({c.tabla, c.nombre})) << c.tabla << " " << c.nombre;

  // Comes last, as it needs the model exactly as it was read. The input already has the current
  // layout, so it must come back unchanged.
  ReescribeIgual("R.DAT", "R.DAT");
}

struct VersionAntigua {
  const char* archivo;
  // The script's own version of the same data in the current layout, since the rewritten file
  // cannot equal an older input.
  const char* comoR;
  bool conActividades;  // K stores activity flags, texts and the group's frame
};

class VersionesAntiguas : public GoldenTest, public ::testing::WithParamInterface<VersionAntigua> {};

TEST_P(VersionesAntiguas, SeLeenYSeGuardanEnLaVersionActual) {
  const VersionAntigua& v = GetParam();
  ASSERT_EQ(Leer(Golden(v.archivo).c_str()), 1);
  EXPECT_TRUE(Mensajes().empty());
  // The version letter follows "PALVEX-V", at index 8 of the tag.
  EXPECT_EQ(gEtiquetaArchivo[8], v.archivo[0]);
  EXPECT_STREQ(gNomAsig[1].NOMBRE, "Taller de teatro");
  EXPECT_EQ(gNomAsig[1].ACTIV, v.conActividades ? 1 : 0);
  EXPECT_STREQ(gNomAsig[1].DENIVEL, "");
  EXPECT_STREQ(gGrupos[0].NIVEL(), "BACH");
  EXPECT_STREQ(gGrupos[0].TUTOR(), "P1");
  // Version H has no such value, so the reader must leave 0 and not what an earlier read put
  // there.
  EXPECT_EQ(gGrupos[0].BANDAH, v.conActividades ? 1 : 0);
  EXPECT_STREQ(gProfes[0].NOMBRE, platform::cp1252("Pablo Díaz"));
  EXPECT_EQ(gProfes[0].cuadro[3], 'x');
  EXPECT_STREQ(gProfes[1].DEPART(), "-");
  EXPECT_EQ(gLineas[0].IdAsig, kVacio);  // not stored: resolved again with the keys
  EXPECT_EQ(gLineas[0].IdAula, 0);
  EXPECT_STREQ(gLineas[1].ACTIV, v.conActividades ? "TEAT" : "");
  EXPECT_EQ(gLineas[1].IdActiv, kVacio);
  // The far end of the grid must hold the free-cell mark in these versions too.
  EXPECT_EQ(gLineas[1].cuadro[279], '.');
  EXPECT_STREQ(gAsigProf[0].PR[0], "P1");
  EXPECT_STREQ(gAsigProf[0].NIVEL, "BACH");
  EXPECT_EQ(gNumAsigDepart, 0);
  EXPECT_EQ(gConexiones[1].matriz != nullptr, v.conActividades);
  // In the H case the matrix is null, as the line before requires, so its cells can only be looked
  // at for K.
  if (v.conActividades) {
    EXPECT_EQ(gConexiones[1].columnas, 30);
    EXPECT_EQ(DameCeldaConex(1, 0, 1)->desplSegmento, 1);
  }
  EXPECT_EQ(gSesiones[1].flags, 1);
  EXPECT_EQ(gSesiones[1].marco, 0);
  EXPECT_TRUE(MismoAnillo(gGrupos[0].ocupacion[3], 0));
  EXPECT_EQ(gTextosLibres[0].profe, 1);
  EXPECT_EQ(gTextosLibres[1].grupo, 0);
  EXPECT_EQ(gTextosLibres[1].aula, 0);
  EXPECT_EQ(gTextosLibres[1].profe, kVacio);
  EXPECT_EQ(filas_.textos, (std::vector<std::vector<std::string>>{{"Ensayo", platform::cp1252("Función"), "final"}}));
  // The first letter of "H.DAT" selects "H.ESPERADO". The checks above name selected values; this
  // one goes through all the lines of the description.
  ComparaConDescripcion(std::string(1, v.archivo[0]) + ".ESPERADO");
  ReescribeIgual(v.archivo, v.comoR);
}

INSTANTIATE_TEST_SUITE_P(HyK, VersionesAntiguas,
                         ::testing::Values(VersionAntigua{"H.DAT", "H_COMO_R.DAT", false},
                                           VersionAntigua{"K.DAT", "K_COMO_R.DAT", true}),
                         [](const ::testing::TestParamInfo<VersionAntigua>& info) {
                           // GoogleTest allows no dot in a parameter name, so the letter alone is
                           // used and not "H.DAT".
                           return std::string(1, info.param.archivo[0]);
                         });


// One version of each other older layout: every field read as the script
// describes it, and saved in the current version byte for byte.
class OtrasVersiones : public GoldenTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(OtrasVersiones, SeLeenCampoACampoYSeGuardanEnLaVersionActual) {
  // From the one letter "I" come the three names used below: I.DAT to read, I.ESPERADO to compare
  // and I_COMO_R.DAT as the expected rewrite.
  const std::string version = GetParam();
  ASSERT_EQ(Leer(Golden(version + ".DAT").c_str()), 1);
  EXPECT_TRUE(Mensajes().empty());
  EXPECT_EQ(gEtiquetaArchivo[8], version[0]);
  // Takes the place of hand-written expectations, so covering another layout needs only its letter
  // in the list below and the three files from the script.
  ComparaConDescripcion(version + ".ESPERADO");
  ReescribeIgual(version + ".DAT", version + "_COMO_R.DAT");
}

INSTANTIATE_TEST_SUITE_P(IaP, OtrasVersiones, ::testing::Values("I", "L", "M", "O", "P"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           // The letter is a valid test name as it stands, and a failure then
                           // shows which version broke.
                           return std::string(info.param);
                         });

}  // namespace
}  // namespace prueba_archivo
