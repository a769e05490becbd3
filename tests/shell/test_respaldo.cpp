// Autosave: the clock with a fake time source on a school written by the
// real writer, the settings dialog, and the wait while the program is busy.
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "engine/cadenas.h"
#include "shell/config/configuracion.h"
#include "shell/config/respaldo.h"
#include "shell/formrespaldo.h"
#include "test_respaldo_comun.h"

namespace {

namespace fs = std::filesystem;

// Both values are in seconds. The tests add offsets to kInicio, so with the one-minute interval
// set below, kMinuto + 1 is the first second at which a copy is due.
constexpr std::int64_t kInicio = 1'000'000;
constexpr std::int64_t kMinuto = 60;

class RespaldoTest : public EscuelaAbiertaTest {
 protected:
  // One minute keeps the arithmetic at 60 seconds. Both settings are globals that outlive the
  // fixture, so the destructor puts fixed values back for whichever test runs next.
  RespaldoTest() {
    gIntervaloRespaldo = 1;
    CopiaTexto(gNombreRespaldo, "RESPALDO");
  }
  ~RespaldoTest() override {
    gIntervaloRespaldo = 10;
    CopiaTexto(gNombreRespaldo, "RESPALDO");
  }

  // Ticks the clock at second t (from kInicio) and says whether the copy
  // was (re)written then.
  bool TicA(std::int64_t t) {
    // Removing the copy first makes its existence after Comprobar a proof that this very tick
    // wrote it, not an earlier one.
    std::error_code error;
    fs::remove(copia_, error);
    ahora_ = kInicio + t;
    reloj_.Comprobar();
    return fs::exists(copia_);
  }

  // Declared before reloj_ because members are initialised in this order and the clock's lambdas
  // read them. The tests expect the interval to count from kInicio even when the first Comprobar
  // comes much later, so the time must already be valid when the clock is built.
  std::int64_t ahora_ = kInicio;
  bool generando_ = false;
  bool ocupado_ = false;
  TRelojRespaldo reloj_{EntornoRespaldo{[this] { return ahora_; }, [this] { return generando_; },
                                        [this] { return ocupado_; }}};
  fs::path copia_ = carpeta_ / "RESPALDO.DAT";
};

TEST_F(RespaldoTest, EscribeUnaCopiaExactaCuandoPasaMasDelIntervaloYSinTocarElArchivoAbierto) {
  // Both flags are raised so that the checks below can show that an autosave, unlike a normal
  // save, leaves them up.
  gEstadoDocumento.CambioDeDatos();
  gEstadoDocumento.CambioDeSolucion();
  const std::string abierto = Contenido(abierto_);
  EXPECT_FALSE(TicA(1));
  EXPECT_FALSE(TicA(kMinuto));  // exactly one interval is not more than it
  ASSERT_TRUE(TicA(kMinuto + 1));
  EXPECT_TRUE(Contenido(copia_) == Modelo());
  EXPECT_EQ(fs::path(gArchivoActual), abierto_);
  EXPECT_EQ(gDatosModificados, 1);
  EXPECT_EQ(gSolucionModificada, 1);
  EXPECT_TRUE(Contenido(abierto_) == abierto);
  // The next interval counts from this copy.
  EXPECT_FALSE(TicA(2 * kMinuto + 1));
  // The copy at second 61 restarts the count: second 121 is exactly 60 later and writes nothing,
  // second 122 is 61 later and does.
  EXPECT_TRUE(TicA(2 * kMinuto + 2));
  EXPECT_TRUE(Mensajes().empty());
}

TEST_F(RespaldoTest, SinHorarioCargadoNoEscribeNunca) {
  gHorarioCargado = 0;
  EXPECT_FALSE(TicA(kMinuto + 1));
  EXPECT_FALSE(TicA(10 * kMinuto));
}

TEST_F(RespaldoTest, ConElDialogoDeGeneracionAbiertoElIntervaloSePasaSinCopia) {
  // The tick at 61 finds the interval over but generation open, so it restarts the count without
  // writing. That is why 62 gives nothing after the dialog closes, 121 is still only 60 seconds
  // on, and the copy comes at 122.
  generando_ = true;
  EXPECT_FALSE(TicA(kMinuto + 1));
  generando_ = false;
  EXPECT_FALSE(TicA(kMinuto + 2));
  EXPECT_FALSE(TicA(2 * kMinuto + 1));
  EXPECT_TRUE(TicA(2 * kMinuto + 2));
}

TEST_F(RespaldoTest, MientrasElProgramaEstaOcupadoLaCopiaEsperaAlSiguienteSegundoLibre) {
  // Being busy postpones the copy and does not restart the count, unlike an open generation
  // dialog. Second 65 was already checked while busy, so a repeat within it is ignored and the
  // copy comes at 66.
  ocupado_ = true;
  EXPECT_FALSE(TicA(kMinuto + 1));
  EXPECT_FALSE(TicA(kMinuto + 5));
  ocupado_ = false;
  EXPECT_FALSE(TicA(kMinuto + 5)) << "at most one check per second";
  EXPECT_TRUE(TicA(kMinuto + 6));
}

TEST_F(RespaldoTest, UnDialogoModalAbiertoCuentaComoOcupado) {
  // A second clock that asks the real ProgramaOcupado. It is built while ahora_ is still kInicio,
  // so its interval starts there.
  TRelojRespaldo reloj{EntornoRespaldo{[this] { return ahora_; }, [] { return false; }, ProgramaOcupado}};
  EXPECT_FALSE(ProgramaOcupado());
  ahora_ = kInicio + kMinuto + 1;
  bool ocupadoDentro = false;
  QDialog modal(&Ventana());
  // The zero timer fires only once modal.exec() runs its event loop, so the body sees the dialog
  // open. The reject lets exec() return.
  QTimer::singleShot(0, &modal, [&] {
    ocupadoDentro = ProgramaOcupado();
    reloj.Comprobar();
    modal.reject();
  });
  modal.exec();
  EXPECT_TRUE(ocupadoDentro);
  EXPECT_FALSE(fs::exists(copia_));
  // The clock checks at most once per second, so time must advance before the postponed copy can
  // be written.
  ahora_ += 1;
  reloj.Comprobar();
  EXPECT_TRUE(fs::exists(copia_));
}

TEST_F(RespaldoTest, SiLaCopiaEsElArchivoAbiertoNoLoEscribeYLoDiceEnLaBarra) {
  // This name differs from RESPALDO.DAT only in case. The two are distinct paths on a
  // case-sensitive file system, yet the clock must take them for the same timetable.
  const fs::path abierto = carpeta_ / "respaldo.dat";
  Escribe(abierto, Contenido(abierto_));
  std::strcpy(gArchivoActual, abierto.c_str());
  // With the model changed, a write would alter the bytes, so equal contents prove that nothing
  // was written.
  CambiaModelo();
  const std::string antes = Contenido(abierto);
  ahora_ = kInicio + kMinuto + 1;
  reloj_.Comprobar();
  EXPECT_TRUE(Contenido(abierto) == antes);
  EXPECT_FALSE(fs::exists(copia_));
  EXPECT_NE(ui_.lastStatus().find("horario abierto"), std::string::npos) << ui_.lastStatus();
  EXPECT_TRUE(Mensajes().empty());
}

TEST_F(RespaldoTest, UnaEscrituraFallidaAvisaUnaVezPorIntervalo) {
  fs::create_directory(copia_);  // a folder where the copy should go
  // Ticks every second from 1 to 122. The writes fall due at 61 and 122, which gives two messages;
  // a failure that did not restart the interval would warn on every tick from 61 on.
  for (std::int64_t t = 1; t <= 2 * kMinuto + 2; ++t) {
    ahora_ = kInicio + t;
    reloj_.Comprobar();
  }
  ASSERT_EQ(Mensajes().size(), 2u);
  EXPECT_EQ(Mensajes()[0], "No se ha podido salvar el horario en el archivo:\n" + copia_.string() +
                               "\nYa hay una carpeta con ese nombre.");
  EXPECT_TRUE(fs::is_directory(copia_));
}

TEST_F(RespaldoTest, UnNombreNoValidoFallaComoElEscritor) {
  CopiaTexto(gNombreRespaldo, "sub/copia");
  // The folder exists, so the refusal can come only from the slash in the name and not from a
  // missing directory.
  fs::create_directory(carpeta_ / "sub");
  ahora_ = kInicio + kMinuto + 1;
  reloj_.Comprobar();
  EXPECT_FALSE(fs::exists(carpeta_ / "sub" / "copia.DAT"));
  ASSERT_EQ(Mensajes().size(), 1u);
  EXPECT_EQ(Mensajes()[0], "No se ha podido salvar el horario en el archivo:\n" + (carpeta_ / "sub" / "copia.DAT").string() +
                               "\nEl nombre del archivo no es válido.");
}

TEST(NombreRespaldoValido, RechazaVacioLargoYBarras) {
  EXPECT_TRUE(NombreRespaldoValido("RESPALDO"));
  EXPECT_TRUE(NombreRespaldoValido(std::string(255, 'a')));
  EXPECT_FALSE(NombreRespaldoValido(""));
  EXPECT_FALSE(NombreRespaldoValido(std::string(256, 'a')));
  EXPECT_FALSE(NombreRespaldoValido("a/b"));
  // The explicit length keeps the embedded null; built from the literal alone, the string would
  // end at "a" and be valid.
  EXPECT_FALSE(NombreRespaldoValido(std::string("a\0b", 3)));
}

// Runs "Copia de Seguridad" with a single-shot that plays the user.
class DialogoRespaldoTest : public RespaldoTest {
 protected:
  void Ejecuta(const std::function<void(TFormRespaldo&)>& usuario) {
    // Queued before the dialog opens and run by its event loop, when FormRespaldo is set. The
    // final Cancel closes a dialog that the scripted user left open, as otherwise MCopiaSeguridad
    // would not return.
    QTimer::singleShot(0, [usuario] {
      ASSERT_TRUE(FormRespaldo);
      usuario(*FormRespaldo);
      if (FormRespaldo->isVisible()) FormRespaldo->BCancelar->click();
    });
    MCopiaSeguridad(&Ventana());
  }
};

TEST_F(DialogoRespaldoTest, MuestraLosValoresYOKLosToma) {
  gIntervaloRespaldo = 7;
  CopiaTexto(gNombreRespaldo, "COPIA");
  Ejecuta([](TFormRespaldo& f) {
    EXPECT_EQ(f.SpinIntervalo->value(), 7);
    EXPECT_EQ(f.EdArchivo->text(), QStringLiteral("COPIA"));
    EXPECT_EQ(f.SpinIntervalo->minimum(), 1);
    EXPECT_EQ(f.SpinIntervalo->maximum(), 100);
    f.SpinIntervalo->setValue(25);
    f.EdArchivo->setText(QStringLiteral("OTRA"));
    f.BOK->click();
  });
  EXPECT_EQ(gIntervaloRespaldo, 25);
  EXPECT_STREQ(gNombreRespaldo, "OTRA");

  Ejecuta([](TFormRespaldo& f) {
    f.EdArchivo->setText(QStringLiteral("NADA"));
    f.BCancelar->click();
  });
  EXPECT_STREQ(gNombreRespaldo, "OTRA");
}

TEST_F(DialogoRespaldoTest, RechazaLosNombresQueLaCopiaNoPuedeTomar) {
  const QString malos[] = {QString(), QString(256, 'x'), QStringLiteral("a/b")};
  for (const QString& malo : malos) {
    ui_.clear();
    Ejecuta([&malo](TFormRespaldo& f) {
      f.EdArchivo->setText(malo);
      f.BOK->click();
      EXPECT_TRUE(f.isVisible()) << "refused, the dialog stays open";
    });
    EXPECT_EQ(Mensajes().size(), 1u);
    EXPECT_STREQ(gNombreRespaldo, "RESPALDO");
  }
  // 255 characters is the longest name accepted, one less than the refused 256, and it must arrive
  // uncut.
  Ejecuta([](TFormRespaldo& f) {
    f.EdArchivo->setText(QString(255, 'x'));
    f.BOK->click();
  });
  EXPECT_EQ(std::strlen(gNombreRespaldo), 255u);
}

TEST_F(DialogoRespaldoTest, UnIntervaloMayorDelArchivoDeAjustesSeMuestraEnElMaximo) {
  // The spin box clamps 500 to its maximum of 100 for display only; cancelling must not write the
  // clamped value back.
  gIntervaloRespaldo = 500;
  Ejecuta([](TFormRespaldo& f) { EXPECT_EQ(f.SpinIntervalo->value(), 100); });
  EXPECT_EQ(gIntervaloRespaldo, 500) << "cancelled";
}

}  // namespace
