// The section rule and the translation of a form's captions, against a real
// language file in a temporary program folder.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>

#include "shell/traducir.h"
#include "test_idioma_comun.h"

namespace {

// Feeds names to SeccionIdioma and whole forms to TraducirForm, and compares the sections and
// captions that come out. A translation test first writes a language file through CarpetaIdiomas,
// then builds a FormPrueba, then calls TraducirForm, which takes its section from the form's
// object name and its keys from the components' names. The captions are read back from the
// widgets, so what must stay untouched is checked by the original Spanish text still being there.
struct CasoSeccion {
  const char* nombre;
  const char* seccion;
};

TEST(SeccionIdioma, FollowsTheNameRule) {
  // MarcoSoluc_2 shows the steps: the prefix Marco goes, the underscore and what follows it go,
  // and the Soluc left over reads Soluciones. Otro_Form loses its tail too, so the cut is not for
  // numbers alone, and _Form has nothing left.
  const CasoSeccion casos[] = {
      {"FormAcercade", "Acercade"},
      {"MarcoDatos", "Datos"},
      {"MarcoSoluc", "Soluciones"},
      {"MarcoSoluc_1", "Soluciones"},
      {"MarcoSoluc_2", "Soluciones"},
      {"FormCambioIdioma2", "CambioIdioma2"},
      {"FormBuscar_1", "Buscar"},
      {"MainForm", "Menu"},
      {"MainForm_1", "MainForm"},  // only the main window's own name reads "Menu"
      {"formAcercade", "formAcercade"},  // the prefixes are case-sensitive
      {"marcoSoluc", "marcoSoluc"},
      {"FormSoluc", "Soluciones"},
      {"Otro_Form", "Otro"},
      {"_Form", ""},
      {"", ""},
  };
  for (const CasoSeccion& caso : casos) {
    EXPECT_EQ(SeccionIdioma(caso.nombre), caso.seccion) << caso.nombre;
  }
}

TEST(SeccionIdioma, KeepsAtMostFiftyCharactersAfterThePrefix) {
  // Longer than the limit by ten: "Form" plus 60 letters gives 50, not 46, so the prefix does not
  // count towards the fifty.
  const std::string largo(60, 'x');
  EXPECT_EQ(SeccionIdioma("Form" + largo), std::string(50, 'x'));
  EXPECT_EQ(SeccionIdioma("Marco" + largo + "_3"), std::string(50, 'x'));
}

// A small form with one component of each kind, named as the language file's keys.
struct FormPrueba {
  // Declared first because the initialisers below take its address as parent. It owns the widgets
  // made under it, so nothing here is deleted by hand.
  QDialog form;
  QLabel* etiqueta = new QLabel("etiqueta", &form);
  QLabel* conPista = new QLabel("con pista", &form);
  QLabel* vacia = new QLabel("vacía", &form);
  QLabel* sinClave = new QLabel("sin clave", &form);
  QLabel* sinNombre = new QLabel("sin nombre", &form);
  QPushButton* boton = new QPushButton("botón", &form);
  QToolButton* herramienta = new QToolButton(&form);
  QCheckBox* casilla = new QCheckBox("casilla", &form);
  QRadioButton* radio = new QRadioButton("radio", &form);
  QGroupBox* grupo = new QGroupBox("grupo", &form);
  // A child of the group and not of the form, to check that the translation goes below the form's
  // direct children.
  QLabel* enGrupo = new QLabel("en grupo", grupo);
  QLineEdit* edicion = new QLineEdit("edición", &form);
  QMenu* menu = new QMenu("menú", &form);
  QAction* accion = menu->addAction("acción");
  QTabWidget* pestanas = new QTabWidget(&form);
  // Made without a parent; addTab in the constructor hands it to the tab widget, which then owns
  // it.
  QWidget* pagina = new QWidget;
  QDialog* otroForm = new QDialog(&form);
  QLabel* deOtroForm = new QLabel("de otro form", otroForm);

  FormPrueba() {
    // The name serves twice: without prefix and suffix it gives the section Prueba, and whole it
    // is the key of the window title.
    form.setObjectName("FormPrueba_1");
    form.setWindowTitle("título");
    // sinNombre and pestanas are left out on purpose and keep an empty object name. deOtroForm
    // shares the key LEtiqueta with etiqueta, so a search that strayed into the other dialog would
    // show.
    const std::pair<QObject*, const char*> nombres[] = {
        {etiqueta, "LEtiqueta"}, {conPista, "LPista"},      {vacia, "LVacia"},
        {sinClave, "LSinClave"}, {boton, "BBoton"},         {herramienta, "THerramienta"},
        {casilla, "CBCasilla"},  {radio, "RBRadio"},        {grupo, "GBGrupo"},
        {enGrupo, "LEnGrupo"},   {edicion, "EdEdicion"},    {menu, "MMenu"},
        {accion, "MAccion"},     {pagina, "TSPagina"},      {otroForm, "FormOtro"},
        {deOtroForm, "LEtiqueta"},
    };
    for (const auto& [objeto, nombre] : nombres) objeto->setObjectName(nombre);
    herramienta->setText("herramienta");
    conPista->setToolTip("pista");
    pestanas->addTab(pagina, "página");
  }
};

// lETIQUETA differs in case from the component's name and must still match. LSinClave stands only
// under Otros, a section whose name merely begins like Otro, so the form must not find it.
constexpr const char* kIdiomaPrueba =
    "[Prueba]\r\n"
    "FormPrueba_1=Title\r\n"
    "lETIQUETA=Label\r\n"
    "LPista=Hinted\r\n"
    "LVacia=\r\n"
    "BBoton=Button\r\n"
    "THerramienta=Tool\r\n"
    "CBCasilla=Check\r\n"
    "RBRadio=Radio\r\n"
    "GBGrupo=Group\r\n"
    "LEnGrupo=In group\r\n"
    "EdEdicion=Edit\r\n"
    "MMenu=Menu\r\n"
    "MAccion=Action\r\n"
    "TSPagina=Page\r\n"
    "[Otro]\r\n"
    "LEtiqueta=Other form\r\n"
    "[Otros]\r\n"
    "LSinClave=Wrong section\r\n";

TEST(TraducirForm, SetsTheCaptionOfEveryKindFromTheFormsSection) {
  CarpetaIdiomas carpeta;
  carpeta.escribe("prueba.idi", kIdiomaPrueba);  // found whatever its case
  FormPrueba f;
  TraducirForm(&f.form);

  EXPECT_EQ(f.form.windowTitle(), "Title");
  EXPECT_EQ(f.etiqueta->text(), "Label");
  EXPECT_EQ(f.boton->text(), "Button");
  EXPECT_EQ(f.herramienta->text(), "Tool");
  EXPECT_EQ(f.casilla->text(), "Check");
  EXPECT_EQ(f.radio->text(), "Radio");
  EXPECT_EQ(f.grupo->title(), "Group");
  EXPECT_EQ(f.enGrupo->text(), "In group");
  EXPECT_EQ(f.menu->title(), "Menu");
  EXPECT_EQ(f.accion->text(), "Action");
  // The caption of a page belongs to the tab widget, not to the page, though the key is the page's
  // name.
  EXPECT_EQ(f.pestanas->tabText(0), "Page");
}

TEST(TraducirForm, KeepsMissingKeysEmptiesEmptyValuesAndLeavesHintsAndEdits) {
  CarpetaIdiomas carpeta;
  carpeta.escribe("Prueba.IDI", kIdiomaPrueba);
  FormPrueba f;
  f.sinNombre->setObjectName("");
  TraducirForm(&f.form);

  EXPECT_EQ(f.sinClave->text(), "sin clave");
  EXPECT_EQ(f.sinNombre->text(), "sin nombre");
  // A key with an empty value is a translation like another and clears the caption; a key that is
  // absent, as for sinClave, keeps it.
  EXPECT_EQ(f.vacia->text(), "");
  EXPECT_EQ(f.conPista->text(), "Hinted");
  EXPECT_EQ(f.conPista->toolTip(), "pista");
  // The file does have a key EdEdicion, so the text stays because of the kind of component: an
  // edit holds the user's data.
  EXPECT_EQ(f.edicion->text(), "edición");
  // A dialog parented to the form is a form of its own, translated from its own section.
  EXPECT_EQ(f.deOtroForm->text(), "de otro form");
}

TEST(TraducirForm, ReadsCp1252AndKeepsEverythingWithoutAWorkingCopy) {
  CarpetaIdiomas carpeta;
  FormPrueba f;
  // No language file has been written yet, so this first call must keep the captions.
  TraducirForm(&f.form);
  EXPECT_EQ(f.form.windowTitle(), "título");
  EXPECT_EQ(f.etiqueta->text(), "etiqueta");

  // Of these characters the euro sign is the one that Cp1252 has and Latin-1 lacks, so it tells
  // the two encodings apart.
  carpeta.escribe("Prueba.IDI", "[Prueba]\r\nLEtiqueta=Año ½ €\r\n");
  TraducirForm(&f.form);
  EXPECT_EQ(f.etiqueta->text(), "Año ½ €");
}

TEST(TraducirForm, AnUnnamedFormIsLeftAlone) {
  CarpetaIdiomas carpeta;
  // An empty form name gives an empty section, which this file does contain; without a rule for
  // unnamed forms the label would become "x".
  carpeta.escribe("Prueba.IDI", "[]\r\nLEtiqueta=x\r\n");
  FormPrueba f;
  f.form.setObjectName("");
  TraducirForm(&f.form);
  EXPECT_EQ(f.etiqueta->text(), "etiqueta");
}

TEST(TraducirForm, LeavesComponentsThatShowDataAndListsWhatItLooksUp) {
  CarpetaIdiomas carpeta;
  carpeta.escribe("Prueba.IDI", kIdiomaPrueba);
  FormPrueba f;
  // The mark must be set before the form is translated, and it also keeps the label out of the
  // list below.
  MarcaTextoPropio(f.etiqueta);
  f.sinNombre->setObjectName("");
  TraducirForm(&f.form);
  EXPECT_EQ(f.etiqueta->text(), "etiqueta");

  std::vector<std::pair<QString, QString>> vistos;
  for (const TextoTraducible& t : TextosTraducibles(&f.form)) vistos.emplace_back(t.clave, t.texto);
  // Compared in order: the form first, then its components as created, with those inside a group
  // or menu right after it. LSinClave is listed although its section has no such key, with the
  // text it kept.
  const std::vector<std::pair<QString, QString>> esperados{
      {"FormPrueba_1", "Title"}, {"LPista", "Hinted"},      {"LVacia", ""},
      {"LSinClave", "sin clave"}, {"BBoton", "Button"},     {"THerramienta", "Tool"},
      {"CBCasilla", "Check"},     {"RBRadio", "Radio"},     {"GBGrupo", "Group"},
      {"LEnGrupo", "In group"},   {"MMenu", "Menu"},        {"MAccion", "Action"},
      {"TSPagina", "Page"},
  };
  EXPECT_EQ(vistos, esperados);
}

}  // namespace
