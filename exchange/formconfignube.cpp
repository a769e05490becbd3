/*
 * Loads the cloud settings into a form, reads them back and tries or stores them. Muestra writes
 * the widgets from an AjustesNube and Ajustes builds one from them; both BProbarClick and BOKClick
 * begin with Ajustes and Revisa, so neither goes on with settings that ProblemaAjustes objects to.
 * Settings hold CP1252 text and the widgets Unicode, converted on the way in and out. The stored
 * password is not put in its box: claveGuardada_ records that there is one, and the trial reads it
 * when the box is empty.
 */
#include "exchange/formconfignube.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <iterator>

#include "engine/mensajes.h"
#include "engine/textoclave.h"
#include "exchange/progreso_eventos.h"
#include "exchange/textos_nube.h"
#include "platform/qt/texto_qt.h"

namespace {

constexpr int kAnchoCampos = 320;

// A line of the form: its label's key and text, and the edit it names.
struct CampoNube {
  // A pointer to member lets a constant table name the edit of a dialog not yet built; the
  // constructor fills it through this->*c.edit.
  QLineEdit* TFormConfigNube::*edit;
  const char* nombre;
  const char* clave;
  const char* etiqueta;
  const char* ejemplo;  // the placeholder
};
// The rows give the form its order. A new field also needs its line in Muestra and in Ajustes;
// EdClave has none in Muestra, which keeps the stored password off the screen.
constexpr CampoNube kCamposNube[] = {
    {&TFormConfigNube::EdServidorFtp, "EdServidorFtp", "SNubeServidorFtp", "Servidor FTP:", "ftp.ejemplo.es"},
    {&TFormConfigNube::EdPuertoFtp, "EdPuertoFtp", "SNubePuertoFtp", "Puerto FTP:", "21"},
    {&TFormConfigNube::EdUsuario, "EdUsuario", "SNubeUsuario", "Usuario:", ""},
    {&TFormConfigNube::EdClave, "EdClave", "SNubeClave", "Contraseña:", ""},
    {&TFormConfigNube::EdServidorWeb, "EdServidorWeb", "SNubeServidorWeb", "Servidor web:", "www.ejemplo.es"},
    {&TFormConfigNube::EdPuertoWeb, "EdPuertoWeb", "SNubePuertoWeb", "Puerto web:", "443"},
    {&TFormConfigNube::EdIdCentro, "EdIdCentro", "SNubeIdCentroCampo", "Carpeta del centro (IdCentro):",
     "centro-1"},
    {&TFormConfigNube::EdCertificados, "EdCertificados", "SNubeCertificados", "Certificados de confianza:",
     "(los del sistema)"},
};

QPushButton* BotonConfigNube(QWidget* dueno, const char* nombre, const char* clave, const char* texto) {
  auto* boton = new QPushButton(TextoNube(clave, texto), dueno);
  boton->setObjectName(QString::fromLatin1(nombre));
  return boton;
}

std::string Valor(const QLineEdit* edit) { return ACp1252(edit->text().trimmed()); }

// Asks with a configuration made only for the question, TLS off for both servers, as the box alone
// was touched and no settings have been gathered.
bool PreguntaSinCifrar() {
  ConfigServidores sinTls;
  sinTls.ftp.tls = sinTls.web.tls = false;
  return ConfirmaSinCifrar(sinTls);
}

}  // namespace

TFormConfigNube::TFormConfigNube(QWidget* owner) : QDialog(owner) {
  setObjectName(QStringLiteral("FormConfigNube"));
  setWindowTitle(TextoNube("SNubeConfiguracion", "Configuración de la nube"));
  auto* fondo = new QVBoxLayout(this);
  auto* formulario = new QFormLayout;
  for (const CampoNube& c : kCamposNube) {
    auto* edit = new QLineEdit(this);
    edit->setObjectName(QString::fromLatin1(c.nombre));
    edit->setPlaceholderText(QString::fromUtf8(c.ejemplo));
    edit->setMinimumWidth(kAnchoCampos);
    // This sets the public member, so the loop must run before EdClave and the other edits are
    // used below.
    this->*c.edit = edit;
    formulario->addRow(TextoNube(c.clave, c.etiqueta), edit);
  }
  EdClave->setEchoMode(QLineEdit::Password);
  CBTls = new QCheckBox(TextoNube("SNubeTlsCampo", "Conexión cifrada (TLS)"), this);
  CBTls->setObjectName(QStringLiteral("CBTls"));
  formulario->addRow(QString(), CBTls);
  fondo->addLayout(formulario);
  LNotaClave = new QLabel(this);
  LNotaClave->setObjectName(QStringLiteral("LNotaClave"));
  LNotaClave->setWordWrap(true);
  fondo->addWidget(LNotaClave);
  BQuitarClave = BotonConfigNube(this, "BQuitarClave", "SNubeQuitarClave", "Quitar la contraseña de registry.ini");
  auto* quitar = new QHBoxLayout;
  quitar->addWidget(BQuitarClave);
  quitar->addStretch(1);
  fondo->addLayout(quitar);
  LResultado = new QLabel(this);
  LResultado->setObjectName(QStringLiteral("LResultado"));
  LResultado->setWordWrap(true);
  fondo->addWidget(LResultado);
  auto* botones = new QHBoxLayout;
  BProbar = BotonConfigNube(this, "BProbar", "SNubeProbar", "Probar conexión");
  BOK = BotonConfigNube(this, "BOK", "SAceptar", "Aceptar");
  BCancel = BotonConfigNube(this, "BCancel", "SCancelar", "Cancelar");
  BOK->setDefault(true);
  botones->addWidget(BProbar);
  botones->addStretch(1);
  botones->addWidget(BOK);
  botones->addWidget(BCancel);
  fondo->addLayout(botones);
  connect(BProbar, &QPushButton::clicked, this, &TFormConfigNube::BProbarClick);
  connect(BOK, &QPushButton::clicked, this, &TFormConfigNube::BOKClick);
  connect(BCancel, &QPushButton::clicked, this, &QDialog::reject);
  // clicked comes from the user and not from setChecked, so Muestra can load settings without TLS
  // and raise no question.
  connect(CBTls, &QCheckBox::clicked, this, &TFormConfigNube::CBTlsClick);
  connect(BQuitarClave, &QPushButton::clicked, this, &TFormConfigNube::BQuitarClaveClick);
  Muestra(LeeAjustesNube());
}

void TFormConfigNube::Muestra(const AjustesNube& ajustes) {
  const std::pair<QLineEdit*, const std::string*> valores[] = {
      {EdServidorFtp, &ajustes.servidorFtp}, {EdPuertoFtp, &ajustes.puertoFtp},
      {EdUsuario, &ajustes.usuarioFtp},      {EdServidorWeb, &ajustes.servidorWeb},
      {EdPuertoWeb, &ajustes.puertoWeb},     {EdIdCentro, &ajustes.idCentro},
      {EdCertificados, &ajustes.certificados}};
  for (const auto& [edit, valor] : valores) edit->setText(DeCp1252(*valor));
  CBTls->setChecked(ajustes.tls);
  claveGuardada_ = ClaveNubeGuardada();
  // A placeholder shows only while the box is empty, so it gives way to a newly typed password.
  if (claveGuardada_) EdClave->setPlaceholderText(TextoNube("SNubeClaveGuardada", "(guardada)"));
  MuestraLugarClave();
}

void TFormConfigNube::MuestraLugarClave() {
  const LugarClavesNube lugar = DondeEstanClavesNube();
  LNotaClave->setText(DeCp1252(NotaClavesNube(lugar)));
  BQuitarClave->setVisible(lugar == LugarClavesNube::Registro);
}

void TFormConfigNube::BQuitarClaveClick() {
  // On failure the note and the button stay as they were, so it can be tried again; on success
  // MuestraLugarClave asks anew where the password is.
  if (!QuitaClavesNubeDelRegistro()) {
    LResultado->setText(TextoNube("SNubeNoQuitada", "No se ha podido quitar la contraseña de registry.ini."));
    return;
  }
  LResultado->setText(TextoNube("SNubeClaveQuitada", "La contraseña ya no está en registry.ini."));
  MuestraLugarClave();
}

AjustesNube TFormConfigNube::Ajustes() const {
  AjustesNube a;
  a.servidorFtp = Valor(EdServidorFtp);
  a.puertoFtp = Valor(EdPuertoFtp);
  a.usuarioFtp = Valor(EdUsuario);
  // Unlike the other fields the password is not trimmed, since a blank at either end may belong to
  // it.
  a.clave = ACp1252(EdClave->text());
  a.servidorWeb = Valor(EdServidorWeb);
  a.puertoWeb = Valor(EdPuertoWeb);
  a.idCentro = Valor(EdIdCentro);
  a.certificados = Valor(EdCertificados);
  a.tls = CBTls->isChecked();
  return a;
}

bool TFormConfigNube::Revisa(const AjustesNube& ajustes) {
  const MensajeNube problema = ProblemaAjustes(ajustes, claveGuardada_);
  // A null clave means no problem was found. Otherwise the text goes both to LResultado, where it
  // stays, and to a message box.
  if (!problema.clave) return true;
  LResultado->setText(TextoNube(problema));
  Avisa(TextoDeUtf8(problema.clave, problema.defecto), gTituloAtencion, platform::Icon::Warning);
  return false;
}

// Unticking TLS is a choice the planner confirms, each time.
void TFormConfigNube::CBTlsClick(bool marcado) {
  // Ticking the box asks nothing, as || stops at marcado. A refusal ticks it again, with its
  // signals held back so that the correction does not pass for a change.
  if (marcado || PreguntaSinCifrar()) return;
  const QSignalBlocker bloqueo(CBTls);
  CBTls->setChecked(true);
}

void TFormConfigNube::BProbarClick() {
  const AjustesNube ajustes = Ajustes();
  if (!Revisa(ajustes)) return;
  // An empty box means the kept password; a typed one wins, so it can be tried before it is
  // stored.
  const std::string clave =
      ajustes.clave.empty() ? platform::secrets::read(kSubclaveNube, kValorClaveFtp, false) : ajustes.clave;
  const ConfigServidores config = ServidoresDeAjustes(ajustes, clave);
  if (!ConfirmaSinCifrar(config)) return;
  LResultado->setText(TextoNube("SNubeProbando", "Probando la conexión..."));
  // PruebaConexion runs inside this click; with the buttons disabled, none of them can act until
  // it returns.
  for (QPushButton* b : {BProbar, BOK, BCancel}) b->setEnabled(false);
  const FalloNube fallo = PruebaConexion(config, ajustes.idCentro, ProgresoConEventos());
  for (QPushButton* b : {BProbar, BOK, BCancel}) b->setEnabled(true);
  LResultado->setText(TextoNube(MensajePrueba(fallo)));
}

void TFormConfigNube::BOKClick() {
  const AjustesNube ajustes = Ajustes();
  if (!Revisa(ajustes)) return;
  // Three outcomes: no value means the settings were not saved and the window stays open; Session
  // closes it after a warning about the password; anything else closes it in silence.
  const std::optional<platform::secrets::Kept> guardada = GuardaAjustesNube(ajustes);
  if (!guardada) {
    Avisa(TextoDeUtf8("SNubeNoGuardada", "No se han podido guardar los ajustes de la nube en registry.ini."),
          gTituloAtencion, platform::Icon::Error);
    return;
  }
  if (*guardada == platform::secrets::Kept::Session)
    Avisa(TextoDeUtf8("SNubeClaveSesion", "No hay un almacén de contraseñas en el escritorio: la contraseña se "
                                          "recordará solo hasta que cierre el programa."),
          gTituloInformacion, platform::Icon::Information);
  accept();
}
