#pragma once
// What the converter's tests share: an exchange folder of their own, the
// user's answers queued, the choices answered, an ITACA file written by the
// test and the exchange tables read back by dbfread.

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "constructor_xml.h"
#include "itaca/nucleo/conversion.h"
#include "itaca/nucleo/documento.h"
#include "itaca/nucleo/plantillas.h"
#include "platform/dbase/support.h"
#include "platform/tempfolder.h"
#include "platform/text/cp1252.h"
#include "platform/ui/recordingui.h"

namespace itaca::test {

using platform::dbase::test::ReaderView;
using platform::dbase::test::readWithDbfread;

// The standard output of a command line.
inline std::string Ejecuta(const std::string& orden) {
  std::string salida;
  FILE* tubo = ::popen(orden.c_str(), "r");
  if (!tubo) return salida;
  char trozo[4096];
  while (const std::size_t n = std::fread(trozo, 1, sizeof trozo, tubo)) salida.append(trozo, n);
  ::pclose(tubo);
  return salida;
}

inline std::vector<std::string> Lineas(const std::string& texto) {
  std::vector<std::string> lineas;
  std::istringstream flujo(texto);
  for (std::string linea; std::getline(flujo, linea);) lineas.push_back(linea);
  return lineas;
}

// A row as dbfread reads it: field name to its token (s<text>, f<number>,
// b1, n...), texts in UTF-8.
using FilaLeida = std::map<std::string, std::string>;

inline std::vector<FilaLeida> Filas(const ReaderView& vista) {
  std::vector<FilaLeida> filas;
  for (const auto& registro : vista.records) {
    FilaLeida fila;
    for (std::size_t i = 0; i < registro.size() && i < vista.fields.size(); ++i) {
      fila[vista.fields[i].name] = registro[i];
    }
    filas.push_back(fila);
  }
  return filas;
}

// The values of one field over every row.
inline std::vector<std::string> Columna(const std::vector<FilaLeida>& filas, const std::string& campo) {
  std::vector<std::string> valores;
  for (const FilaLeida& f : filas) valores.push_back(f.at(campo));
  return valores;
}

// The file chosen (nullopt: the dialog cancelled) and the template: the
// chooser as it opens unless the test names one.
class EleccionesPrueba : public EleccionesItaca {
 public:
  std::optional<std::filesystem::path> archivo;
  std::optional<std::string> plantilla;
  std::string idioma;  // "" keeps the window's language; UTF-8
  int preguntasPlantilla = 0;

  std::optional<std::filesystem::path> ArchivoXml() override { return archivo; }
  EleccionPlantilla Plantilla(const DocumentoItaca& doc, const std::string& idiomaVentana) override {
    ++preguntasPlantilla;
    EleccionPlantilla e = PlantillaInicial(doc, idioma.empty() ? idiomaVentana : platform::utf8ToCp1252(idioma));
    if (plantilla) {
      e.plantilla = *plantilla;
      e.lineas = LineasSesion(doc, *plantilla);
    }
    return e;
  }
  // The way back: the template named (none when the test names none) and
  // the year the test sets, else the one shown.
  EleccionPlantilla PlantillaExportacion(const DocumentoItaca& doc, const std::string& idiomaVentana) override {
    EleccionPlantilla e = PlantillaInicial(doc, idiomaVentana);
    e.plantilla = plantilla.value_or("");
    e.lineas = LineasSesion(doc, e.plantilla);
    return e;
  }
  std::optional<std::string> curso;
  std::string CursoDestino(const std::string& actual) override { return curso.value_or(actual); }
};

// A file of two templates whose Monday periods come out of order, with a
// tenth period that text order would put before the second.
inline std::unique_ptr<DocumentoItaca> DosPlantillas(const std::filesystem::path& archivo) {
  ConstructorItaca c;
  c.Agrega("plantillas_horario", "plantilla_horario",
           {{"codigo", "P1"}, {"descripcion_val", "Matí"}, {"descripcion_cas", "Mañana"}, {"turno", "M"}})
      .Agrega("plantillas_horario", "plantilla_horario",
              {{"codigo", "P2"}, {"descripcion_val", "Vesprada"}, {"descripcion_cas", "Tarde"}, {"turno", "T"}})
      .Sesion("P1", "L", 10, "16:00", "16:55")
      .Sesion("P1", "L", 2, "9:00", "09:55")
      .Sesion("P1", "M", 1, "08:00", "08:55")
      .Sesion("P2", "L", 1, "15:00", "15:55")
      .Sesion("P1", "L", 1, "08:00", "08:55");
  platform::test_support::writeRaw(archivo, c.Texto());
  return std::move(std::get<std::unique_ptr<DocumentoItaca>>(DocumentoItaca::Lee(archivo)));
}

class ItacaTest : public ::testing::Test {
 protected:
  platform::test_support::TempFolder carpeta;
  std::filesystem::path ptemp = carpeta / "PTEMP";
  std::filesystem::path xml = carpeta / "centro.xml";
  platform::RecordingUi ui;
  platform::ScopedUi alcance{ui};
  EleccionesPrueba elecciones;
  EstadoImportacion estado;

  FinImportacion Importa(const std::string& bytes) {
    platform::test_support::writeRaw(xml, bytes);
    elecciones.archivo = xml;
    return ImportaDesdeItaca(estado, elecciones, ptemp);
  }
  FinImportacion Importa(const ConstructorItaca& constructor) { return Importa(constructor.Texto()); }

  std::filesystem::path Archivo(const std::string& tabla) const {
    for (const auto& e : std::filesystem::directory_iterator(ptemp)) {
      std::string nombre = e.path().filename().string();
      for (char& ch : nombre) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
      if (nombre == tabla + ".DBF") return e.path();
    }
    return ptemp / (tabla + ".DBF");
  }
  ReaderView Vista(const std::string& tabla) const { return readWithDbfread(Archivo(tabla)); }
  std::vector<FilaLeida> Tabla(const std::string& tabla) const { return Filas(Vista(tabla)); }

  // The texts of the message boxes shown, in UTF-8.
  std::vector<std::string> Mensajes() const {
    std::vector<std::string> textos;
    for (const auto& m : ui.messages()) textos.push_back(m.textUtf8);
    return textos;
  }
};

}  // namespace itaca::test
