/*
 * Moves text between Qt widgets, in Unicode, and the engine's CP1252 fields, and builds the
 * widgets that hold it. The builders give each widget its objectName and hand its pointer back
 * through the caller's own variable, while the page it is built on stays its Qt parent. The
 * look-up boxes draw on tables of DataMod, which may be null, and a table that fails costs only
 * its list. BuscaConDialogo passes what was typed to the engine through the shared gSesionEscrita,
 * so the fields are filled before the reassignment and the search run.
 */
#include "solutions/panel_comun.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <cstring>
#include <memory>

#include "engine/cadenas.h"
#include "engine/modelo.h"
#include "platform/dbase/errors.h"
#include "platform/ui/uihooks.h"
#include "shell/mainform.h"
#include "solutions/clave_qt.h"
#include "solutions/combo_lista.h"
#include "solutions/edicion/edicion_comun.h"
#include "solutions/edicion/sesion_escrita.h"
#include "solutions/edicion/texto_panel.h"
#include "solutions/formbuscarsesion.h"

namespace panel {

QString AbrevEntidad(const TEntidad* array, int i) {
  return DeCp1252(edicion::Abrev(array, edicion::CapacidadDe(array), i));
}

// The cut comes before the trim, so leading blanks use up part of the length: with longitud 4, "
// 12345" is cut to "  12" and gives "12". Only spaces are trimmed. The text is converted first, so
// the limit counts CP1252 bytes.
std::string Escrito(const QString& texto, int longitud) {
  std::string s = ACp1252(texto).substr(0, longitud);
  const auto inicio = s.find_first_not_of(' ');
  // An empty or all-blank text ends here; going on with npos as the start would make substr throw.
  if (inicio == std::string::npos) return {};
  return s.substr(inicio, s.find_last_not_of(' ') - inicio + 1);
}

QWidget* Pagina(QTabWidget* paginas, const char* nombre, const QString& titulo) {
  auto* pagina = new QWidget(paginas);
  pagina->setObjectName(QString::fromLatin1(nombre));
  paginas->addTab(pagina, titulo);
  return pagina;
}

QLabel* Etiqueta(QWidget* padre, const char* nombre, const QString& texto) {
  auto* l = new QLabel(texto, padre);
  l->setObjectName(QString::fromLatin1(nombre));
  return l;
}

QPushButton* Boton(QWidget* padre, const char* nombre, const QString& texto, const char* pista) {
  auto* b = new QPushButton(texto, padre);
  b->setObjectName(QString::fromLatin1(nombre));
  b->setToolTip(QString::fromUtf8(pista));
  return b;
}

// The table is named by a member pointer, so a caller can state it without a data module at hand;
// while DataMod is null the box is built with a null table.
wwDBLookupComboDlg* Caja(QWidget* padre, const char* nombre, platform::dbase::Table TDataMod::*tabla,
                         const char* campo) {
  auto* c = new wwDBLookupComboDlg(padre, DataMod ? &(DataMod->*tabla) : nullptr, campo);
  c->setObjectName(QString::fromLatin1(nombre));
  return c;
}

// The rows of the extra widgets are fixed: the teacher choice and box go in row 1, the group box
// in row 2, the room choice and box in row 3. The entries of filas must therefore keep teacher,
// group and room at indexes 1, 2 and 3, or the boxes would stand beside the wrong labels.
void ConstruyeFicha(QWidget* pagina, QGridLayout* rejilla, std::span<const FilaFicha> filas, const Ficha& ficha,
                    platform::dbase::Table TDataMod::*tablaAulas) {
  int fila = 0;
  for (const FilaFicha& f : filas) {
    rejilla->addWidget(new QLabel(QString::fromUtf8(f.titulo), pagina), fila, 0);
    *f.etiqueta = Etiqueta(pagina, f.nombre);
    // The row advances only here, after the title and its label have both used it.
    rejilla->addWidget(*f.etiqueta, fila++, 1);
  }
  *ficha.profVar = Etiqueta(pagina, "labProfVar");
  *ficha.aulaVar = Etiqueta(pagina, "labAulaVar");
  rejilla->addWidget(*ficha.profVar, 1, 2);
  rejilla->addWidget(*ficha.aulaVar, 3, 2);
  rejilla->addWidget(new QLabel(QStringLiteral("Reasignar a:"), pagina), 0, 3);
  *ficha.profes = Caja(pagina, "wwDBLookupComboDlgProfesLib", &TDataMod::TablaProfList, "ABREV");
  *ficha.grupos = Caja(pagina, "wwDBLookupComboDlgGruposLib", &TDataMod::TablaGrupList, "ABREV");
  *ficha.aulas = Caja(pagina, "wwDBLookupComboDlgAulasLib", tablaAulas, "ABREV");
  rejilla->addWidget(*ficha.profes, 1, 3);
  rejilla->addWidget(*ficha.grupos, 2, 3);
  rejilla->addWidget(*ficha.aulas, 3, 3);
}

void ConstruyeTextos(QWidget* pagina, QGridLayout* capa, const char* prefijo,
                     std::array<wwDBLookupComboDlg*, 5>& lineas, const std::array<wwDBLookupComboDlg**, 3>& cajas,
                     int filaCajas) {
  for (int k = 0; k < static_cast<int>(lineas.size()); ++k) {
    const std::string nombre = prefijo + std::to_string(k + 1);
    lineas[k] = Caja(pagina, nombre.c_str(), &TDataMod::TablaTextosCelda, "TEXTO");
    lineas[k]->lineEdit()->setMaxLength(LongitudLineaTexto(k));
    // Each line spans both columns, which the boxes below split between title and box.
    capa->addWidget(lineas[k], k, 0, 1, 2);
  }
  struct Entidad {
    const char* titulo;
    const char* nombre;
    platform::dbase::Table TDataMod::*tabla;
  };
  const Entidad entidades[] = {{"Prof:", "wwDBLookupComboDlgProfesTexto", &TDataMod::TablaProfList},
                               {"Grupo:", "wwDBLookupComboDlgGruposTexto", &TDataMod::TablaGrupList},
                               {"Aula:", "wwDBLookupComboDlgAulasTexto", &TDataMod::TablaAulaList}};
  // The same k picks the entry of entidades and of cajas, so callers pass their pointers in the
  // order teacher, group, room.
  for (int k = 0; k < 3; ++k) {
    *cajas[k] = Caja(pagina, entidades[k].nombre, entidades[k].tabla, "ABREV");
    capa->addWidget(new QLabel(QString::fromLatin1(entidades[k].titulo), pagina), filaCajas + k, 0);
    capa->addWidget(*cajas[k], filaCajas + k, 1);
  }
}

// The try is inside the loop, so a table that fails does not keep the ones after it from being
// opened.
void AbreTablas(std::initializer_list<platform::dbase::Table TDataMod::*> tablas) {
  if (!DataMod) return;
  for (auto tabla : tablas) {
    try {
      if (!(DataMod->*tabla).active()) (DataMod->*tabla).open();
    } catch (const platform::dbase::Error&) {
      // The boxes over it stay without a list; the page still works.
    }
  }
}

void TitulaCajas(std::initializer_list<wwDBLookupComboDlg*> profes, std::initializer_list<wwDBLookupComboDlg*> grupos,
                 std::initializer_list<wwDBLookupComboDlg*> aulas) {
  // The pairs hold views of the callers' lists, not copies of their elements, which is enough
  // because they are used up before the call returns.
  const std::pair<std::initializer_list<wwDBLookupComboDlg*>, QString> titulos[] = {
      {grupos, ClaveQt("SListaGrup", "Lista de grupos")},
      {profes, ClaveQt("SListaProf", "Lista de profesores")},
      {aulas, ClaveQt("SListaAulas", "Lista de aulas")}};
  for (const auto& [cajas, titulo] : titulos)
    for (wwDBLookupComboDlg* caja : cajas) caja->setTitulo(titulo);
}

TextosReasignacion TextosDeCajas(const wwDBLookupComboDlg* prof, const wwDBLookupComboDlg* grup,
                                 const wwDBLookupComboDlg* aula) {
  return {Escrito(prof->texto(), kLongEscrito), Escrito(grup->texto(), kLongEscrito),
          Escrito(aula->texto(), kLongEscrito)};
}

// Label texts are only converted, neither cut nor trimmed as those of the boxes are.
TextosReasignacion TextosDeEtiquetas(const QLabel* prof, const QLabel* grup, const QLabel* aula) {
  return {ACp1252(prof->text()), ACp1252(grup->text()), ACp1252(aula->text())};
}

void Atencion(const QString& texto) {
  platform::ui().messageBox(ACp1252(ClaveQt("SAtencion", "Atención")), ACp1252(texto), platform::Icon::Error,
                            platform::Buttons::Ok);
}

// The translated text carries a C-style %d, which QString::arg would not fill, so the mark is
// replaced by hand; a text without it is shown unchanged.
void LimiteTextos() {
  Atencion(ClaveQt("SLimTextLib", "Se ha alcanzado el límite de textos libres disponible (%d)")
               .replace(QStringLiteral("%d"), QString::number(gMaxTextosLibres)));
}

void AnotaTextoEnLista(const std::string& linea) {
  if (linea.empty() || !DataMod) return;
  platform::dbase::Table& lista = DataMod->TablaTextosCelda;
  try {
    if (!lista.active()) lista.open();
    lista.setIndexName("TEXTO");
    // The comparison is exact, so two lines that differ only in case are both kept in the list.
    if (lista.locate([&](const platform::dbase::RecordView& r) { return r.asString("TEXTO") == linea; })) return;
    lista.append();
    lista.field("TEXTO").setString(linea);
    lista.post();
  } catch (const platform::dbase::Error&) {
    // The list of typed texts is a convenience; the text itself is kept.
  }
}

// A negative s means no session and is ignored. Otherwise the engine's result is turned into text,
// and an empty text means there is nothing to tell the user.
void DisgregarConAviso(int s, CeldasDisgregadas celdas) {
  if (s < 0) return;
  const QString negativa = DeCp1252(TextoResultadoDisgregar(::DisgregarSesion(s, celdas)));
  if (!negativa.isEmpty()) Atencion(negativa);
}

std::optional<int> BuscaConDialogo(QWidget* padre, int sesion, int& ultima, const std::function<void()>& reasignar) {
  auto dialogo = std::make_unique<TFormBuscarSesion>(padre);
  if (MainForm) MainForm->TraducirForm(dialogo.get());
  if (dialogo->exec() != QDialog::Accepted) return std::nullopt;
  const std::pair<char*, QString> campos[] = {{gSesionEscrita.Asig, dialogo->wwDBLookupComboDlgNomAsg->texto()},
                                              {gSesionEscrita.Prof, dialogo->wwDBLookupComboDlgProfes->texto()},
                                              {gSesionEscrita.Grup, dialogo->wwDBLookupComboDlgGrupos->texto()},
                                              {gSesionEscrita.Aula, dialogo->wwDBLookupComboDlgAulas->texto()}};
  // strcpy does no bounds check: Escrito's cut is what limits the text, so each of these fields
  // needs room for kLongEscrito characters and the closing zero.
  for (const auto& [campo, texto] : campos) std::strcpy(campo, Escrito(texto, kLongEscrito).c_str());
  std::strcpy(gSesionEscrita.Ses, Escrito(dialogo->EdSesion->text(), kLongSesiones).c_str());
  // The dialog is destroyed once its texts are copied, so it is already gone while reasignar runs.
  dialogo.reset();
  reasignar();
  // Ses is not among the fields tested, so typed sessions alone start no search. By now reasignar
  // has already run, and ultima keeps its earlier value.
  if (!gSesionEscrita.Asig[0] && !gSesionEscrita.Grup[0] && !gSesionEscrita.Prof[0] && !gSesionEscrita.Aula[0])
    return std::nullopt;
  // With no current session (a negative number) the search starts from session 0.
  ultima = BuscarSesionEscrita(sesion >= 0 ? sesion : 0);
  if (ultima >= 0) sesion = ultima;
  if (const TSesion* s = edicion::SesionEnUso(sesion)) sesion = s->siguiente;
  return sesion;
}

}  // namespace panel
