/*
 * Runs fet-cl through the shell on an exported file and turns its exit status, its log and the
 * timetable it writes into a verdict. JuzgaConFet drives it: the log is read whole and searched
 * for fet-cl's messages, and only an accepted run goes on to read the placements. Those come from
 * XPath queries over the resulting XML, which tests can also run on files of their own. No state
 * is kept between calls; what passes from fet-cl to this code are files in the output folder.
 */
#include "exportar_fet_juez.h"

#include <libxml/parser.h>
#include <libxml/xpath.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>

namespace fet::prueba {
namespace {

namespace fs = std::filesystem;

// fet-cl may stay in one placement past its own limit: it is killed at
// twice that.
constexpr int kVecesTope = 2;

std::string Entrecomillado(const fs::path& ruta) { return "'" + ruta.string() + "'"; }

struct LiberaDoc {
  void operator()(xmlDoc* d) const { xmlFreeDoc(d); }
};
struct LiberaContexto {
  void operator()(xmlXPathContext* c) const { xmlXPathFreeContext(c); }
};
struct LiberaObjeto {
  void operator()(xmlXPathObject* o) const { xmlXPathFreeObject(o); }
};

std::string TextoDe(xmlNode* nodo) {
  xmlChar* contenido = xmlNodeGetContent(nodo);
  std::string texto = contenido ? reinterpret_cast<const char*>(contenido) : "";
  xmlFree(contenido);
  return texto;
}

// The four lists are matched by position, so each Activity must carry one Id, Day, Hour and Room;
// the loop stops at the shortest list. A repeated id keeps its last placement.
std::map<int, ColocacionFet> Colocaciones(const fs::path& archivo) {
  std::map<int, ColocacionFet> colocadas;
  const std::vector<std::string> ids = Textos(archivo, "/Activities_Timetable/Activity/Id");
  const std::vector<std::string> dias = Textos(archivo, "/Activities_Timetable/Activity/Day");
  const std::vector<std::string> horas = Textos(archivo, "/Activities_Timetable/Activity/Hour");
  const std::vector<std::string> aulas = Textos(archivo, "/Activities_Timetable/Activity/Room");
  for (std::size_t i = 0; i < ids.size() && i < dias.size() && i < horas.size() && i < aulas.size(); ++i)
    colocadas[std::stoi(ids[i])] = {dias[i], horas[i], aulas[i]};
  return colocadas;
}

// The number after the last `marca` in texto, up to the next comma or line
// end; 0 when there is none.
int UltimoId(const std::string& texto, const std::string& marca) {
  const std::size_t p = texto.rfind(marca);
  // atoi stops at the first character that is not a digit: "with id==12, x" gives 12.
  return p == std::string::npos ? 0 : std::atoi(texto.c_str() + p + marca.size());
}

}  // namespace

std::string Lee(const fs::path& archivo) {
  std::ifstream f(archivo, std::ios::binary);
  std::ostringstream s;
  // A file that did not open, or is empty, inserts nothing, so the result is "".
  s << f.rdbuf();
  return s.str();
}

std::vector<std::string> Textos(const fs::path& archivo, const std::string& xpath) {
  // From memory: the FET import turns off libxml2's loader of external
  // files, which xmlReadFile would need for the file itself.
  const std::string bytes = Lee(archivo);
  const std::unique_ptr<xmlDoc, LiberaDoc> doc(
      xmlReadMemory(bytes.data(), static_cast<int>(bytes.size()), nullptr, nullptr, XML_PARSE_NONET));
  if (!doc) return {};
  // Declared after doc and before r, so destruction runs result, context, document: the result's
  // nodes belong to the document.
  const std::unique_ptr<xmlXPathContext, LiberaContexto> ctx(xmlXPathNewContext(doc.get()));
  const std::unique_ptr<xmlXPathObject, LiberaObjeto> r(
      xmlXPathEvalExpression(reinterpret_cast<const xmlChar*>(xpath.c_str()), ctx.get()));
  std::vector<std::string> textos;
  if (!r || !r->nodesetval) return textos;
  for (int i = 0; i < r->nodesetval->nodeNr; ++i) textos.push_back(TextoDe(r->nodesetval->nodeTab[i]));
  return textos;
}

VeredictoFet JuzgaConFet(const fs::path& archivo, const fs::path& carpeta, int segundos) {
  // Must come first: the shell opens the log inside this folder before fet-cl starts.
  fs::create_directories(carpeta);
  const fs::path registro = carpeta / "fet-cl.txt";
  const std::string orden = "timeout -s KILL " + std::to_string(kVecesTope * segundos) + " " + FET_CL + " --inputfile=" + Entrecomillado(archivo) +
                            " --outputdir=" + Entrecomillado(carpeta) +
                            " --timelimitseconds=" + std::to_string(segundos) +
                            " --htmllevel=0 --verbose=true > " + Entrecomillado(registro) + " 2>&1";
  const int estado = std::system(orden.c_str());
  VeredictoFet v;
  // system() returns a wait status, not the exit code. A run killed by timeout ends with a nonzero
  // status, so it stays Rechazado below.
  v.estado = WIFEXITED(estado) ? WEXITSTATUS(estado) : -1;
  v.salida = Lee(registro);
  v.sinHueco = UltimoId(v.salida, "no possible time slot for activity with id==");
  // This mark is also the tail of the one above, so when the no-slot message is the last to name
  // an activity both fields hold the same id.
  v.ultima = UltimoId(v.salida, "with id==");
  const std::string nombre = archivo.stem().string();
  if (v.estado == 0 && v.salida.find("\nSimulation successful") != std::string::npos) {
    v.fin = FinFet::Aceptado;
    // The folder and file take the input's stem: for b.fet, timetables/b/b_activities.xml.
    v.colocadas = Colocaciones(carpeta / "timetables" / nombre / (nombre + "_activities.xml"));
  } else if (v.estado == 0 && v.salida.find("\nImpossible") != std::string::npos) {
    v.fin = FinFet::Imposible;
  }
  return v;
}

}  // namespace fet::prueba
