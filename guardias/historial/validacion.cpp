/*
 * Decides whether a day of absences, covers and left work, or a single setting, may be stored, and
 * words the first objection found. The checks are chained functions that return an empty string
 * for success, so a caller stops at the first text that is not empty and hands it on. ProblemaDia
 * fixes the order: date, absences, covers, work. The absences pass also fills the set of absent
 * teachers that the two later passes read, so it has to run before them. Length limits rest on one
 * UTF-8 decoder that counts code points, and the date functions share one parser and one range of
 * years.
 */
#include "guardias/historial/validacion.h"

#include <chrono>
#include <cstddef>
#include <optional>
#include <set>
#include <tuple>
#include <utility>

#include "guardias/historial/textos.h"
#include "publishing/datos/fechas.h"

namespace guardias {

namespace {

constexpr std::size_t kLargoFechaIso = 10;

// The number of code points of a UTF-8 text, or nothing when it is not
// valid UTF-8 (a stray continuation byte, a sequence cut short, an
// overlong form or a surrogate).
std::optional<int> CaracteresUtf8(std::string_view texto) {
  int cuenta = 0;
  // One pass decodes one code point: cuenta grows by one while i moves by the sequence's length in
  // bytes, so "añ" is three bytes but counts as 2.
  for (std::size_t i = 0; i < texto.size(); ++cuenta) {
    const auto c = static_cast<unsigned char>(texto[i]);
    // The high bits of the lead byte give the length: 0xC3 >> 5 is 6, so two bytes follow the
    // two-byte form. A continuation byte (0x80 to 0xBF) matches no pattern and yields 0.
    const int largo = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    // This has to come before the inner loop, which reads largo - 1 further bytes without looking
    // at the end of the text.
    if (largo == 0 || i + static_cast<std::size_t>(largo) > texto.size()) return std::nullopt;
    // The shifted mask keeps just the payload bits of the lead byte: 0x1F for two bytes, 0x0F for
    // three, 0x07 for four. For "ñ" (C3 B1) that leaves 3, and the loop makes (3 << 6) | 0x31 =
    // 0xF1.
    char32_t punto = largo == 1 ? c : c & (0x7F >> largo);
    for (int k = 1; k < largo; ++k) {
      const auto siguiente = static_cast<unsigned char>(texto[i + static_cast<std::size_t>(k)]);
      if ((siguiente & 0xC0) != 0x80) return std::nullopt;
      punto = (punto << 6) | (siguiente & 0x3F);
    }
    // Smallest code point that needs each length, indexed by largo; entry 0 is filler. C0 80
    // decodes to 0, below 0x80, and is refused as overlong.
    constexpr char32_t kMinimos[] = {0, 0, 0x80, 0x800, 0x10000};
    if (punto < kMinimos[largo] || punto > 0x10FFFF || (punto >= 0xD800 && punto <= 0xDFFF)) return std::nullopt;
    i += static_cast<std::size_t>(largo);
  }
  return cuenta;
}

// A text of the day to check against its cap; campo names it in the
// message ("motivo de la ausencia"), de says whose it is.
struct TextoConTope {
  std::string campo;
  std::string de;
  // A view, not a copy: the text it points to must outlive the check, while campo and de are owned
  // because callers build them on the spot.
  std::string_view texto;
  int tope;
};

// A text of exactly tope code points passes, and so does an empty one. The encoding is tested
// first because a broken text has no count to compare.
std::string ProblemaTexto(const TextoConTope& t) {
  const std::optional<int> caracteres = CaracteresUtf8(t.texto);
  if (!caracteres)
    return ConArgumentos(TextoGuardias("SHistTextoNoUtf8", "El %s de %s no es un texto UTF-8 válido."),
                         {t.campo, t.de});
  if (*caracteres <= t.tope) return {};
  return ConArgumentos(
      TextoGuardias("SHistTextoLargo", "El %s de %s es demasiado largo: caben como mucho %s caracteres."),
      {t.campo, t.de, std::to_string(t.tope)});
}

std::string ProblemaAbreviatura(std::string_view abrev, const std::vector<ProfesorHorario>& profesores) {
  if (abrev.empty()) return TextoGuardias("SHistAbrevVacia", "Falta la abreviatura de un profesor.");
  // Invalid UTF-8 has no count, so value_or turns it into 11, one over the cap, and a single
  // comparison refuses both cases.
  if (CaracteresUtf8(abrev).value_or(kMaxAbrevGuardias + 1) > kMaxAbrevGuardias)
    return ConArgumentos(TextoGuardias("SHistAbrevLarga",
                                       "La abreviatura «%s» no es válida: como mucho 10 caracteres UTF-8."),
                         {abrev});
  // The match is byte for byte, so a difference in case or accents makes the teacher unknown.
  for (const ProfesorHorario& p : profesores)
    if (p.abrev == abrev) return {};
  return ConArgumentos(TextoGuardias("SHistProfeDesconocido", "El profesor «%s» no está en el horario."), {abrev});
}

std::string Fila(int franja) { return std::to_string(franja); }

bool FilaDentroDelDia(int franja) { return franja >= 0 && franja < kFilasDia; }

std::string FranjaFuera(int franja, std::string_view de) {
  return ConArgumentos(TextoGuardias("SHistFranjaFuera", "La franja %s de %s está fuera del día (de 0 a %s)."),
                       {Fila(franja), de, Fila(kFilasDia - 1)});
}

std::string CampoGrupo() { return TextoGuardias("SHistCampoGrupo", "texto del grupo"); }

// The teacher is checked first because the later messages name them. A whole-day absence may list
// no rows, but rows it does list must still lie inside the day.
std::string ProblemaAusencia(const Ausencia& a, const std::vector<ProfesorHorario>& profesores) {
  if (std::string p = ProblemaAbreviatura(a.profesor, profesores); !p.empty()) return p;
  if (!a.diaEntero && a.franjas.empty())
    return ConArgumentos(
        TextoGuardias("SHistFranjasVacias", "La ausencia de %s no es de todo el día y no dice en qué franjas."),
        {a.profesor});
  for (int franja : a.franjas)
    if (!FilaDentroDelDia(franja))
      return FranjaFuera(franja, a.profesor);
  return ProblemaTexto({TextoGuardias("SHistCampoMotivo", "motivo de la ausencia"), a.profesor, a.motivo, kMaxMotivo});
}

std::string ProblemaCobertura(const Cobertura& c, const std::vector<ProfesorHorario>& profesores) {
  if (std::string p = ProblemaAbreviatura(c.ausente, profesores); !p.empty()) return p;
  if (!FilaDentroDelDia(c.franja))
    return FranjaFuera(c.franja, c.ausente);
  // The end is exclusive: a session at row 38 lasting 2 gives 40 and fits, while one at row 39
  // lasting 2 gives 41 and is refused.
  if (c.duracion < 1 || c.franja + c.duracion > kFilasDia)
    return ConArgumentos(
        TextoGuardias("SHistDuracionFuera", "La sesión de %s en la franja %s dura %s medias horas y no cabe en el día."),
        {c.ausente, Fila(c.franja), std::to_string(c.duracion)});
  if (c.linea < 0 || c.segmento < 0)
    return ConArgumentos(TextoGuardias("SHistLineaMal", "La sesión de %s en la franja %s no es de una línea válida."),
                         {c.ausente, Fila(c.franja)});
  const bool cubierta = c.eleccion != Eleccion::SinCubrir;
  // Refuses both contradictions at once: a choice that says covered with no name, and a name
  // beside SinCubrir.
  if (cubierta != !c.cubridor.empty())
    return ConArgumentos(TextoGuardias("SHistEleccionMal",
                                       "La sesión de %s en la franja %s no dice bien si queda cubierta y por quién."),
                         {c.ausente, Fila(c.franja)});
  if (cubierta) {
    // The covering teacher meets the same rules as the absent one; the empty name of an uncovered
    // session must not get here, since it would be refused as missing.
    if (std::string p = ProblemaAbreviatura(c.cubridor, profesores); !p.empty()) return p;
    if (c.cubridor == c.ausente)
      return ConArgumentos(TextoGuardias("SHistCubreAusente", "%s no puede cubrir su propia sesión."), {c.ausente});
  }
  // The list in braces lives until the loop ends, which keeps the owned field names valid while t
  // refers to them.
  for (const TextoConTope& t :
       {TextoConTope{CampoGrupo(), c.ausente, c.grupo, kMaxTextoSesion},
        TextoConTope{TextoGuardias("SHistCampoAsignatura", "texto de la asignatura"), c.ausente, c.asignatura,
                     kMaxTextoSesion}})
    if (std::string p = ProblemaTexto(t); !p.empty()) return p;
  return {};
}

std::string ProblemaTarea(const Tarea& t, const std::set<std::string>& ausentes) {
  if (!ausentes.contains(t.profesor))
    return ConArgumentos(TextoGuardias("SHistTareaSinAusencia", "Hay trabajo de %s, que no está ausente ese día."),
                         {t.profesor});
  // Teacher and group together identify the work in the messages, since one teacher may leave work
  // for several groups.
  const std::string de = t.profesor + " (" + t.grupo + ")";
  if (std::string p = ProblemaTexto({CampoGrupo(), de, t.grupo, kMaxTextoSesion});
      !p.empty())
    return p;
  return ProblemaTexto({TextoGuardias("SHistCampoTarea", "trabajo para el grupo"), de, t.texto, kMaxTarea});
}

std::string ProblemaAusencias(const DiaGuardias& dia, const std::vector<ProfesorHorario>& profesores,
                              std::set<std::string>& ausentes) {
  for (const Ausencia& a : dia.ausencias) {
    if (std::string p = ProblemaAusencia(a, profesores); !p.empty()) return p;
    // insert reports false when the abbreviation is already there, so a teacher has one absence
    // entry a day, even if two entries would name different rows.
    if (!ausentes.insert(a.profesor).second)
      return ConArgumentos(TextoGuardias("SHistAusenciaDoble", "%s figura dos veces entre las ausencias del día."),
                           {a.profesor});
  }
  return {};
}

std::string ProblemaCoberturas(const DiaGuardias& dia, const std::vector<ProfesorHorario>& profesores,
                               const std::set<std::string>& ausentes) {
  // A session is identified by its starting row, line and segment. The same line and segment may
  // appear again at another row.
  std::set<std::tuple<int, int, int>> sesiones;
  for (const Cobertura& c : dia.coberturas) {
    if (std::string p = ProblemaCobertura(c, profesores); !p.empty()) return p;
    if (!ausentes.contains(c.ausente))
      return ConArgumentos(
          TextoGuardias("SHistSesionSinAusencia", "La sesión de la franja %s es de %s, que no está ausente ese día."),
          {Fila(c.franja), c.ausente});
    if (!sesiones.insert({c.franja, c.linea, c.segmento}).second)
      return ConArgumentos(
          TextoGuardias("SHistSesionDoble", "La sesión %s de la línea %s figura dos veces en la franja %s."),
          {std::to_string(c.segmento), std::to_string(c.linea), Fila(c.franja)});
  }
  return {};
}

std::string ProblemaTareas(const DiaGuardias& dia, const std::set<std::string>& ausentes) {
  // The key is the pair, so two teachers may leave work for the same group and one teacher for
  // several groups.
  std::set<std::pair<std::string, std::string>> vistas;
  for (const Tarea& t : dia.tareas) {
    if (std::string p = ProblemaTarea(t, ausentes); !p.empty()) return p;
    if (!vistas.insert({t.profesor, t.grupo}).second)
      return ConArgumentos(TextoGuardias("SHistTareaDoble", "El trabajo de %s para %s figura dos veces."),
                           {t.profesor, t.grupo});
  }
  return {};
}

}  // namespace

// LeeFecha does the parsing; the year limits are inclusive, so 2000 and 2099 are accepted.
std::optional<std::chrono::sys_days> DiaDeFechaIso(std::string_view fecha) {
  const std::optional<Fecha> leida = LeeFecha(fecha);
  if (!leida || leida->anio < kAnioMinimo || leida->anio > kAnioMaximo) return std::nullopt;
  return DiasDe(*leida);
}

std::string FechaIso(std::chrono::sys_days dia) { return TextoFecha(FechaDe(dia)); }

// Asks DiaDeFechaIso rather than testing again, so the message and the conversion cannot disagree
// about which dates are good.
std::string ProblemaFecha(std::string_view fecha) {
  if (DiaDeFechaIso(fecha)) return {};
  return ConArgumentos(
      TextoGuardias("SHistFechaMal", "La fecha «%s» no es válida: escríbala como aaaa-mm-dd, entre 2000 y 2099."),
      {fecha});
}

// Rearranges by position after testing only the length: "2024-03-05" becomes "05/03/2024". A text
// of another length comes back unchanged.
std::string FechaLegible(std::string_view fecha) {
  if (fecha.size() != kLargoFechaIso) return std::string(fecha);
  return std::string(fecha.substr(8, 2)) + "/" + std::string(fecha.substr(5, 2)) + "/" + std::string(fecha.substr(0, 4));
}

std::string ProblemaDia(const DiaGuardias& dia, const std::vector<ProfesorHorario>& profesores) {
  if (std::string p = ProblemaFecha(dia.fecha); !p.empty()) return p;
  // Filled by ProblemaAusencias, then read by the other two to refuse sessions and work of
  // teachers who are present.
  std::set<std::string> ausentes;
  if (std::string p = ProblemaAusencias(dia, profesores, ausentes); !p.empty()) return p;
  if (std::string p = ProblemaCoberturas(dia, profesores, ausentes); !p.empty()) return p;
  return ProblemaTareas(dia, ausentes);
}

std::string ProblemaAjuste(std::string_view clave, std::string_view valor) {
  const std::optional<int> largoClave = CaracteresUtf8(clave);
  // An empty key is valid UTF-8 with a count of 0, so it needs its own test. An empty value is
  // accepted.
  if (clave.empty() || !largoClave || *largoClave > kMaxClaveAjuste)
    return ConArgumentos(TextoGuardias("SHistClaveAjusteMal",
                                       "La clave de ajuste «%s» no es válida: de 1 a 64 caracteres UTF-8."),
                         {clave});
  return ProblemaTexto({TextoGuardias("SHistCampoAjuste", "valor del ajuste"), std::string(clave), valor,
                        kMaxValorAjuste});
}

}  // namespace guardias
