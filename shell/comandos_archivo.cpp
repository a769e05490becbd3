#include "shell/comandos_archivo.h"

#include <QAction>
#include <QDialog>
#include <QFile>
#include <QFileDialog>
#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "database/datamod.h"
#include "database/tablas_trabajo.h"
#include "engine/cadenas.h"
#include "engine/disponibilidad.h"
#include "engine/mensajes.h"
#include "engine/modelo.h"
#include "engine/preferencias.h"
#include "engine/regenera.h"
#include "engine/textoclave.h"
#include "engine/validacion.h"
#include "platform/files/files.h"
#include "platform/ini/inifile.h"
#include "platform/qt/texto_qt.h"
#include "platform/text/ansi.h"
#include "platform/ui/uihooks.h"
#include "platform/widgets/dialogo_archivo.h"
#include "shell/archivos/archivo_horario.h"
#include "shell/archivos/lectura_horario.h"
#include "shell/archivos/programa.h"
#include "shell/archivos/solucion_antigua.h"
#include "shell/config/carga_horario.h"
#include "shell/config/configuracion.h"
#include "shell/config/historia.h"
#include "shell/deshacer.h"
#include "shell/ganchos.h"
#include "shell/mainform.h"
#include "shell/paneles.h"

namespace {

constexpr char kArchivoIni[] = "Velmarin.ini";
constexpr char kSeccionRuta[] = "Path";
constexpr char kClaveRuta[] = "Path";
constexpr char kEtiquetaNuevo[] = "PALVEX-VR.00E";
constexpr std::string_view kNombreAnonimo = "ANONIMO";
constexpr std::string_view kExtensionDatos = ".DAT";
constexpr std::string_view kExtensionComentarios = ".POM";
constexpr char kSufijoDatos[] = "dat";
constexpr char kSeparador = '/';
// Timetables from this version on keep their solution in the data file.
constexpr char kVersionConSolucion = 'H';
// A new timetable leaves this much of the window's width to the frames.
constexpr int kAnchoFrames = 500;
constexpr char kTextoArchiDatos[] = "Archivos de datos de Palvex";

// The two "Historia" menus, item by item.
constexpr const char* kItemsHistoria[][kEntradasHistoria] = {
    {"MHist01", "MHist02", "MHist03", "MHist04", "MHist05"},
    {"MHist1", "MHist2", "MHist3", "MHist4", "MHist5"},
};

// ---- texts ----

// The text of a key for a Qt widget; the default is one of our UTF-8 literals.
QString TextoQt(const char* clave, const char* defecto) { return DeCp1252(TextoDeUtf8(clave, defecto)); }

// ---- paths ----

// The path with the extension given in place of the one its name has.
std::filesystem::path ConExtension(std::filesystem::path ruta, std::string_view extension) {
  return ruta.replace_extension(extension);
}

bool EsDeDatos(const std::filesystem::path& ruta) {
  return platform::ansiEqualNoCase(platform::cp1252FromPath(ruta.extension()), kExtensionDatos);
}

std::filesystem::path EnDisco(std::string_view ruta) {
  return platform::resolveNoCase(platform::pathFromCp1252(ruta));
}

QString ParaQt(const std::filesystem::path& ruta) { return QFile::decodeName(ruta.c_str()); }

QString ParaQtDeCp1252(std::string_view ruta) { return ParaQt(platform::pathFromCp1252(ruta)); }

// The open timetable's name as the planner typed it.
QString NombreQt() { return QString::fromStdString(NombreArchivoUtf8()); }

// The dialog's answer as the system names it: never through CP1252, which
// has no form for many names.
std::filesystem::path DeQt(const QString& ruta) { return QFile::encodeName(ruta).toStdString(); }

template <std::size_t N>
bool Cabe(const char (&)[N], std::string_view texto) {
  return texto.size() < N;
}

// ---- the program's INI file: the folder of the last timetable ----

platform::IniFile Ini() {
  return platform::IniFile(EnDisco(std::string(TextoCampo(gCarpetaPrograma)) + kSeparador + kArchivoIni));
}

std::string CarpetaGuardada() { return Ini().readString(kSeccionRuta, kClaveRuta, TextoCampo(gCarpetaPrograma)); }

void GuardaCarpeta() { Ini().writeString(kSeccionRuta, kClaveRuta, TextoCampo(gCarpetaDatos)); }

// ---- file dialogs ----

ElegirArchivo& Elegidor() {
  static ElegirArchivo elegir;
  return elegir;
}

QString EligeConDialogo(QWidget* dueno, const PeticionArchivo& peticion) {
  QFileDialog dialogo(dueno, QString(), peticion.carpeta, FiltroSinMayusculas(peticion.filtro));
  platform::widgets::PreparaDialogoArchivo(dialogo);
  if (!peticion.titulo.isEmpty()) dialogo.setWindowTitle(peticion.titulo);
  // The patterns are for matching, not for reading.
  dialogo.setOption(QFileDialog::HideNameFilterDetails);
  if (peticion.modo == PeticionArchivo::Modo::Salvar) {
    dialogo.setAcceptMode(QFileDialog::AcceptSave);
    dialogo.setFileMode(QFileDialog::AnyFile);
    dialogo.setDefaultSuffix(peticion.extension);
    if (!peticion.archivo.isEmpty()) dialogo.selectFile(peticion.archivo);
  } else {
    dialogo.setFileMode(QFileDialog::ExistingFile);
  }
  if (dialogo.exec() != QDialog::Accepted || dialogo.selectedFiles().isEmpty()) return {};
  return dialogo.selectedFiles().front();
}

// The chosen file; its folder becomes the current directory, where autosave
// and the sounds look. nullopt when cancelled or when the path is too long to
// be held.
std::optional<std::filesystem::path> Elige(const PeticionArchivo& peticion) {
  const QString elegido = EligeArchivo(MainForm, peticion);
  if (elegido.isEmpty()) return std::nullopt;
  const std::filesystem::path ruta = DeQt(elegido);
  if (ConExtension(ruta, kExtensionDatos).native().size() >= kLongRuta) {
    if (peticion.modo == PeticionArchivo::Modo::Salvar)
      AvisaNoSalvado(ruta, std::make_error_code(std::errc::filename_too_long));
    else
      AvisaImposibleAbrir();
    return std::nullopt;
  }
  std::error_code error;
  std::filesystem::current_path(ruta.parent_path(), error);
  return ruta;
}

// A file whose name goes into a CP1252 text (gArchivoSolucion) is refused,
// before anything is read or written, when its name has no CP1252 form.
bool NombreGuardable(const std::filesystem::path& ruta) {
  if (TieneFormaCp1252(ruta)) return true;
  Avisa(TextoDeUtf8("SNombreNoGuardable", "El nombre de este archivo lleva caracteres que no se pueden guardar:") +
            "\n" + platform::cp1252FromPath(ruta),
        gTituloAtencion, platform::Icon::Error);
  return false;
}

// ---- steps the commands share ----

// What the planner left typed in the data frame counts as a change, so it
// is posted before the question.
bool PreguntaSiModificado() {
  if (MarcoDatos) MarcoDatos->TerminaEdicion();
  // Hand placements, fixed and marked sessions and a generated timetable are
  // saved with the file as much as the data are.
  return (!gDatosModificados && !gSolucionModificada) || MainForm->SalvarSiSePide(platform::Buttons::YesNoCancel);
}

void CierraVentanasYTablas() {
  gValidarDatos = 0;
  MainForm->CerrarVentanas();
  gValidarDatos = 1;
  if (DataMod) CrearTablasTrabajo(*DataMod);
}

void AvisaExtension() {
  Avisa(TextoDeUtf8("SExtension", "La extensión debe ser ") + " 'DAT'", gTituloAtencion, platform::Icon::Error);
}

void MarcaReorganizar() {
  if (auto* marca = MainForm->findChild<QAction*>(QStringLiteral("MReorganizarAutomat")))
    marca->setChecked(gReorganizarAutomat != 0);
}

// A timetable file was read: its history starts once its frames show.
bool gHistoriaNueva = false;

// The rows a read sends to the working tables, held back until the read
// has succeeded and the tables have been re-created for it.
class FilasRetenidas : public DestinoFilasArchivo {
 public:
  FilasRetenidas() : real_(DestinoFilas()) { FijaDestinoFilasArchivo(this); }
  ~FilasRetenidas() override { FijaDestinoFilasArchivo(real_); }
  FilasRetenidas(const FilasRetenidas&) = delete;
  FilasRetenidas& operator=(const FilasRetenidas&) = delete;

  void Departamentos(std::span<const std::string> filas) override { departamentos_.emplace(filas.begin(), filas.end()); }
  void TextosCelda(std::span<const std::string> filas) override { textos_.emplace(filas.begin(), filas.end()); }

  void Entrega() const {
    if (!real_) return;
    if (departamentos_) real_->Departamentos(*departamentos_);
    if (textos_) real_->TextosCelda(*textos_);
  }

 private:
  DestinoFilasArchivo* real_;
  std::optional<std::vector<std::string>> departamentos_;
  std::optional<std::vector<std::string>> textos_;
};

// The timetable's settings file, read once its data file has been read.
// The data file's own structure (days, hours, breaks) wins over a settings
// file that no longer matches it, as the placed sessions depend on it; a
// timetable without one shows its own day, not the one open before.
void LeeConfiguracionDelHorario() {
  LeeConfiguracionDelLeido([] { MainForm->LeerConfiguracion(kConfigHorario); });
  ReconstruyeBloques();
}

// Puts a timetable into the model through lee (false: nothing has changed);
// only then are the windows closed and the working tables re-created for it.
bool ReemplazaModelo(const std::function<bool()>& lee) {
  FilasRetenidas filas;
  if (MarcoDatos) MarcoDatos->TerminaEdicion();
  GuardarComentariosMarcos();  // into the model they belong to, not the one read
  if (!lee()) return false;
  if (MarcoDatos) MarcoDatos->ModeloReemplazado();
  CierraVentanasYTablas();
  filas.Entrega();
  return true;
}

}  // namespace

namespace comandos_archivo {

bool AbreArchivo(const std::filesystem::path& ruta) {
  if (!ReemplazaModelo([&ruta] { return LeerDe(ruta) != 0; })) return false;
  LeeConfiguracionDelHorario();
  MainForm->ActualizarHistoria();
  MainForm->ActualizarTitulo();
  MarcaReorganizar();
  gHistoriaNueva = true;
  return true;
}

void AbreContenido(ContenidoHorario& contenido) {
  ReemplazaModelo([&contenido] {
    InstalaContenido(contenido, DestinoFilas());
    return true;
  });
  CopiaTexto(gEtiquetaArchivo, TextoCampo(contenido.cabecera.etiqueta));
}

void RestauraContenido(ContenidoHorario& contenido) {
  char etiqueta[kLongEtiquetaArchivo];
  CopiaTexto(etiqueta, TextoCampo(gEtiquetaArchivo));
  AbreContenido(contenido);
  CopiaTexto(gEtiquetaArchivo, TextoCampo(etiqueta));
}

void MuestraHorarioLeido() {
  MainForm->MostrarMarcoDatos(0);
  if (gEtiquetaArchivo[kPosVersionEtiqueta] >= kVersionConSolucion)
    MainForm->NuevoMarcoSoluciones();
  else
    MAbrirSolClick();
  if (!gHaySolucion) MainForm->NuevaSolucClick(nullptr);
  MainForm->ActualizarTitulo();
  if (MarcoDatos) MarcoDatos->setFocus();
  // A file opened starts its history once its frames stand (the data frame
  // assigns the lines' keys); a merge shown here is a step of the open one.
  THistoriaCambios* historia = HistoriaCambios();
  if (std::exchange(gHistoriaNueva, false) && historia) historia->Reinicia();
}

}  // namespace comandos_archivo

namespace {

using comandos_archivo::AbreArchivo;
using comandos_archivo::MuestraHorarioLeido;

// A timetable chosen by name: refused unless it is a data file.
bool AbreDatos(const std::filesystem::path& ruta) {
  if (!EsDeDatos(ruta)) {
    AvisaExtension();
    return false;
  }
  return AbreArchivo(ruta);
}

}  // namespace

bool comandos_archivo::AbreDeFuera(const std::filesystem::path& ruta) {
  if (!AbreDatos(ruta)) return false;
  MuestraHorarioLeido();
  return true;
}

namespace {

// ---- a new timetable ----

struct ValorNuevo {
  int* global;
  int valor;
};

const ValorNuevo kValoresNuevo[] = {
    {&gNumDias, 5},       {&gHorasDia, 6},   {&gMaxHorasDia, 5}, {&gMinHorasDia, 2},
    {&gMediasHoras, 0},   {&gVistaPrGrAs, 0}, {&gProfIndet, 0},  {&gAulaIndet, 0},
    {&gAulasAlter, 0},    {&gConexFlex, 0},   {&gMacrosPref, 0}, {&gNoNuevosNomasgProfGrupAula, 0},
    {&gDosMarcos, 0},     {&gDeseoHuecosGeneral, 0},
};

void DefectosNuevo() {
  for (const ValorNuevo& v : kValoresNuevo) *v.global = v.valor;
  std::fill(std::begin(gCortes), std::end(gCortes), 0);
  ReconstruyeBloques();
  gSincro = 1;
  gReorganizarAutomat = 1;
  TextosHorarioPorDefecto();
}

void ParametrosGenerales() {
  const FabricaDialogo& fabrica = GanchosVentana().dialogo(Dialogo::ParaGen);
  std::unique_ptr<QDialog> parametros = fabrica ? fabrica(MainForm) : nullptr;
  if (!parametros) return;
  MainForm->TraducirForm(parametros.get());
  while (parametros->exec() == kParaGenOtraVez) {
  }
}

// The data frame and the solutions share the window: the side panel leaves
// the frames their width, the solution panel takes half the height; the
// synchronisation switch shows the new timetable's setting.
void TamanosNuevo() {
  TPaneles& paneles = MainForm->Paneles();
  gAnchoPanelInfo = MainForm->width() - kAnchoFrames;
  const int barra = paneles.PanelSBAbrir ? paneles.PanelSBAbrir->height() : 0;
  gAltoPanelSol = (MainForm->height() - barra) / 2;
  gAltoPanelSolUsuario = gAltoPanelSol;
  paneles.AplicarTamanosGuardados();
}

// ---- the legacy comment file follows a save as ----

bool MismoArchivo(const std::filesystem::path& a, const std::filesystem::path& b) {
  std::error_code error;
  return a == b || std::filesystem::equivalent(a, b, error);
}

void MueveComentarios(const std::filesystem::path& anterior, const std::filesystem::path& nuevo) {
  const std::optional<std::filesystem::path> origen = platform::findNoCase(anterior);
  if (!origen) return;
  const std::filesystem::path destino = platform::resolveNoCase(nuevo);
  if (MismoArchivo(*origen, destino)) return;
  std::error_code error;
  std::filesystem::rename(*origen, destino, error);
}

std::vector<std::string> EntradasVisibles() { return EntradasHistoria(gHistoria); }

}  // namespace

void FijaElegirArchivo(ElegirArchivo elegir) { Elegidor() = std::move(elegir); }

QString EligeArchivo(QWidget* dueno, const PeticionArchivo& peticion) {
  const ElegirArchivo& elegir = Elegidor();
  return elegir ? elegir(dueno, peticion) : EligeConDialogo(dueno, peticion);
}

QString FiltroSinMayusculas(const QString& filtro) {
  const qsizetype abre = filtro.lastIndexOf(QLatin1Char('('));
  const qsizetype cierra = filtro.lastIndexOf(QLatin1Char(')'));
  if (abre < 0 || cierra < abre) return filtro;
  QString patrones;
  for (const QChar c : filtro.mid(abre + 1, cierra - abre - 1)) {
    if (c.toLower() == c.toUpper())
      patrones += c;
    else
      patrones += QLatin1Char('[') + c.toLower() + c.toUpper() + QLatin1Char(']');
  }
  return filtro.left(abre + 1) + patrones + filtro.mid(cierra);
}

namespace comandos_archivo {

void Instala(Ganchos& ganchos) {
  ganchos.orden(Orden::FileNew) = FileNew;
  ganchos.orden(Orden::FileOpen) = FileOpen;
  ganchos.orden(Orden::MSalvarDatos) = MSalvarDatosClick;
  ganchos.orden(Orden::MSalvarDatosComo) = MSalvarDatosComoClick;
  ganchos.MHistClick = MHistClick;
  ganchos.SalvarArchivoHorario = SalvarHorario;
}

int SalvarHorario(const char* ruta) {
  if (!MainForm) return SalvarArchivoHorario(ruta);
  MainForm->RecogeAjustesVentana();
  if (!ruta) {
    // The open timetable and its settings file beside it, both or neither.
    if (!SalvarArchivoHorario(nullptr, ConfiguracionJunto)) return 0;
    MainForm->ActualizarHistoria();
    return 1;
  }
  if (!SalvarArchivoHorario(ruta)) return 0;
  MainForm->ActualizarHistoria();
  MainForm->SalvarConfiguracion(kConfigHorario);
  return 1;
}

void FileNew() {
  if (!PreguntaSiModificado()) return;
  CopiaTexto(gEtiquetaArchivo, kEtiquetaNuevo);
  CierraVentanasYTablas();
  const std::string anonimo = CarpetaGuardada() + kSeparador + kArchivoAnonimo;
  CopiaTexto(gArchivoActual,
             Cabe(gArchivoActual, anonimo) ? anonimo : DirectorioActual() + kSeparador + kArchivoAnonimo);
  gEstadoDocumento.ErroresVaciados();
  VaciaModelo();
  VaciaSesiones(1);
  DefectosNuevo();
  CopiaTexto(gCarpetaDatos, DirectorioActual());
  ParametrosGenerales();
  gHorarioCargado = 1;
  gHaySolucion = 0;
  gEstadoDocumento.Cargado();
  gResolverClaves = 1;
  Avisa(TextoDeUtf8("SHabilDatos",
                    "Se ha habilitado espacio para un nuevo conjunto de datos. Su nombre es 'ANONIMO.DAT'"),
        gTituloInformacion, platform::Icon::Warning);
  MainForm->MostrarMarcoDatos(0);
  MainForm->NuevoMarcoSoluciones();
  MainForm->ActualizarTitulo();
  MarcaReorganizar();
  TamanosNuevo();
  if (THistoriaCambios* historia = HistoriaCambios()) historia->Reinicia();
}

void FileOpen() {
  if (!PreguntaSiModificado()) return;
  PeticionArchivo peticion;
  peticion.carpeta = ParaQtDeCp1252(CarpetaGuardada());
  peticion.filtro = TextoQt("SArchiDatos", kTextoArchiDatos) + QStringLiteral(" (*.dat)");
  const std::optional<std::filesystem::path> ruta = Elige(peticion);
  if (!ruta || !AbreDatos(*ruta)) return;
  GuardaCarpeta();
  MuestraHorarioLeido();
}

void MSalvarDatosClick() {
  if (platform::ansiEqualNoCase(TextoCampo(gNombreArchivo), kNombreAnonimo)) {
    MSalvarDatosComoClick();
    return;
  }
  SalvarHorario(nullptr);
}

void MSalvarDatosComoClick() {
  PeticionArchivo peticion;
  peticion.modo = PeticionArchivo::Modo::Salvar;
  peticion.carpeta = ParaQtDeCp1252(TextoCampo(gCarpetaDatos));
  peticion.filtro = TextoQt("SArchiDatos", kTextoArchiDatos) + QStringLiteral("  (%1.dat) (*.dat)").arg(NombreQt());
  peticion.archivo = ParaQt(RutaArchivoActual());
  peticion.extension = QString::fromLatin1(kSufijoDatos);
  const std::optional<std::filesystem::path> elegido = Elige(peticion);
  if (!elegido) return;
  const std::filesystem::path anterior = RutaArchivoActual();
  const std::string carpetaAnterior(TextoCampo(gCarpetaDatos));
  const std::filesystem::path nuevo = ConExtension(*elegido, kExtensionDatos);
  FijaArchivoActual(nuevo);
  CarpetaDatosDeActual();
  if (!SalvarHorario(nullptr)) {
    // Nothing was written: the timetable keeps the name it has on disk.
    FijaArchivoActual(anterior);
    CopiaTexto(gCarpetaDatos, carpetaAnterior);
    return;
  }
  GuardaCarpeta();
  MueveComentarios(ConExtension(anterior, kExtensionComentarios), ConExtension(nuevo, kExtensionComentarios));
  MainForm->ActualizarTitulo();
}

void MHistClick(int elemento) {
  const std::vector<std::string> entradas = EntradasVisibles();
  if (elemento < 0 || elemento >= static_cast<int>(entradas.size())) return;
  // Taken before the save question, whose save may reorder the list.
  const std::string ruta = entradas[static_cast<std::size_t>(elemento)];
  if (!PreguntaSiModificado() || !AbreDatos(RutaDeEntrada(ruta))) return;
  MuestraHorarioLeido();
}

void MAbrirSolClick() {
  gValidarDatos = 0;
  MainForm->CierraMarcosSoluc();
  gValidarDatos = 1;
  const QString nombre = NombreQt();
  PeticionArchivo peticion;
  peticion.carpeta = ParaQtDeCp1252(TextoCampo(gCarpetaDatos));
  peticion.filtro = TextoQt("SArchiSoluc", "Archivos de soluciones de Palvex") +
                    QStringLiteral(" (%1.R\?\?) (%1.R\?\?)").arg(nombre);
  const std::optional<std::filesystem::path> elegida = Elige(peticion);
  if (elegida && NombreGuardable(*elegida) && AbreSolucionAntigua(platform::cp1252FromPath(*elegida).c_str()))
    MainForm->NuevoMarcoSoluciones();
}

void ActualizarHistoria(QWidget& ventana) {
  if (gArchivoActual[0]) AnadeAHistoria(gHistoria, EntradaDeRuta(RutaArchivoActual()));
  const std::vector<std::string> entradas = EntradasVisibles();
  for (const auto& menu : kItemsHistoria) {
    for (std::size_t i = 0; i < std::size(menu); ++i) {
      QAction* item = ventana.findChild<QAction*>(QString::fromLatin1(menu[i]));
      if (!item) continue;
      // The caption is the path itself; an '&' in it is shown as such.
      const bool hay = i < entradas.size();
      if (hay) item->setText(ParaQt(RutaDeEntrada(entradas[i])).replace(QLatin1Char('&'), QStringLiteral("&&")));
      item->setVisible(hay);
    }
  }
  if (gArchivoActual[0]) CarpetaDatosDeActual();
}

}  // namespace comandos_archivo
