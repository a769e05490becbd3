// The join of the daily cover over a history file, on the small school with
// guard duty added and placed: the settings the history holds (and a value
// refused, with its warning), and a teacher renamed in the timetable whose
// covers the next day's proposals still count.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/guardias/jornada.h"
#include "engine/cadenas.h"
#include "engine/modelo.h"
#include "fixtures/escuelas.h"
#include "fixtures/guardias_escuela.h"
#include "fixtures/sesiones.h"
#include "platform/tempfolder.h"

namespace {

using namespace cobertura;
using platform::test_support::TempFolder;

constexpr int kMinimoLibres = 6;
constexpr char kLunes[] = "2027-01-11";
constexpr char kMartes[] = "2027-01-12";
constexpr char kNuevaAbrev[] = "NUEVO1";

class JornadaGuardiasTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(ReservaModelo());
    fixtures::LlenaEscuela(fixtures::Escuela::Pequena);
    ASSERT_GT(fixtures::AnadeLineasGuardia(kMinimoLibres), 0);
    ASSERT_TRUE(fixtures::ConstruyeSesiones());
    fixtures::ColocaSinChoques();
    ASSERT_GT(fixtures::ReparteGuardias(), 0);
  }
  void TearDown() override { LiberaModelo(); }

  std::unique_ptr<JornadaGuardias> Abre() {
    std::string error;
    auto j = JornadaGuardias::Abre(historial_, error);
    EXPECT_TRUE(j) << error;
    return j;
  }

  // The first three teachers of the staff absent the whole day.
  static PeticionDia Peticion(const SemanaGuardias& semana, const char* fecha) {
    PeticionDia p{fecha, {}};
    for (std::size_t k = 0; k < 3 && k < semana.profes.size(); ++k) p.ausencias.push_back({semana.profes[k], {}, "", {}});
    return p;
  }

  TempFolder carpeta_;
  const std::string historial_ = (carpeta_ / "PEQUENA.guardias.sqlite").string();
};

TEST_F(JornadaGuardiasTest, LosAjustesSeLeenDelHistorialYUnValorMaloSeAvisa) {
  {
    std::string error;
    const auto h = guardias::HistorialGuardias::Abre(historial_, error);
    ASSERT_TRUE(h) << error;
    ASSERT_TRUE(h->GuardaAjuste(kClaveLibresPresentes, "0").Ok());
    ASSERT_TRUE(h->GuardaAjuste(kClaveMaximoDiario, "muchos").Ok());
  }
  const auto j = Abre();
  ASSERT_TRUE(j);
  EXPECT_FALSE(j->Ajustes().libresPresentes);
  EXPECT_EQ(j->Ajustes().maximoDiario, AjustesGuardias{}.maximoDiario);
  EXPECT_EQ(j->Avisos(), std::vector<std::string>{
                             "El valor «muchos» del ajuste «guardias.maximo_diario» no es válido; se usa el de siempre."});
  // Without free teachers, every proposal is someone on guard.
  const DiaResuelto r = j->Propone(Peticion(j->Semana(), kLunes));
  ASSERT_EQ(r.fallo, Fallo::Ninguno) << r.error;
  ASSERT_FALSE(r.propuesta.sesiones.empty());
  for (const SesionSinCubrir& s : r.propuesta.sesiones)
    for (const Candidato& c : s.candidatos) EXPECT_TRUE(c.deGuardia) << s.periodo << " " << c.profe;
}

TEST_F(JornadaGuardiasTest, UnProfesorRenombradoConservaSusCoberturas) {
  std::string cubridor;
  int cubiertas = 0;
  {
    const auto j = Abre();
    ASSERT_TRUE(j);
    const DiaResuelto lunes = j->Acepta(Peticion(j->Semana(), kLunes));
    ASSERT_TRUE(lunes.guardado) << lunes.error;
    for (const guardias::Cobertura& c : lunes.aGuardar.coberturas)
      if (!c.cubridor.empty() && (cubridor.empty() || c.cubridor == cubridor)) cubridor = c.cubridor, ++cubiertas;
    ASSERT_GT(cubiertas, 0);
  }
  // The teacher renamed in the timetable, as the data entry would.
  int indice = -1;
  for (int i = 0; i < gNumProfes; ++i)
    if (cubridor == gProfes[i].ABREV) indice = i;
  ASSERT_GE(indice, 0);
  CopiaTexto(gProfes[indice].ABREV, kNuevaAbrev);

  const auto j = Abre();
  ASSERT_TRUE(j);
  const DiaResuelto martes = j->Propone(Peticion(j->Semana(), kMartes));
  ASSERT_EQ(martes.fallo, Fallo::Ninguno) << martes.error;
  EXPECT_EQ(martes.renombres, (std::vector<guardias::Renombre>{{cubridor, kNuevaAbrev}}));
  // Wherever the renamed teacher is a candidate, Monday's covers count, with
  // those proposed to them earlier on Tuesday.
  int hoy = 0, vistos = 0;
  for (const SesionSinCubrir& s : martes.propuesta.sesiones) {
    for (const Candidato& c : s.candidatos)
      if (c.profe == kNuevaAbrev) {
        EXPECT_EQ(c.curso, cubiertas + hoy) << Ordinal(s.periodo);
        ++vistos;
      }
    if (!s.candidatos.empty() && s.candidatos.front().profe == kNuevaAbrev) ++hoy;
  }
  EXPECT_GT(vistos, 0);
}

}  // namespace
