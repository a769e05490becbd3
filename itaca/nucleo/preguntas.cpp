/*
 * Builds the wording of the import's questions and shows them, along with plain notices, through
 * platform::ui(). The texts have functions of their own, so they can be obtained without opening a
 * box. Each question hands its text to Pregunta, which reduces the answer to a bool that
 * AplicarHorariosGrupo or QuitarSinClases acts on.
 */
#include "itaca/nucleo/preguntas.h"

#include <initializer_list>
#include <string_view>

#include "platform/text/literal_cp1252.h"
#include "platform/ui/uihooks.h"

namespace itaca {

// A const at namespace scope is private to its source file by default; the extern declaration in
// the header is what makes this one visible elsewhere.
const char kTituloConversor[] = "TransPalvexItaca";

namespace {

constexpr char kSalto[] = "\r\n";
constexpr int kBlancosAntes = 23;
constexpr int kBlancosDespues = 25;

// The break goes before each line but the first, so the text does not end in one.
std::string Lineas(std::initializer_list<std::string_view> lineas) {
  std::string texto;
  for (const std::string_view linea : lineas) {
    if (!texto.empty()) texto += kSalto;
    texto += linea;
  }
  return texto;
}

std::string Cabecera() {
  return std::string(kBlancosAntes, ' ') + "!!! I M P O R T A N T E !!!" + std::string(kBlancosDespues, ' ');
}

// Anything other than Yes counts as no.
bool Pregunta(const std::string& texto, platform::Buttons botones = platform::Buttons::YesNo) {
  return platform::ui().messageBox(kTituloConversor, texto, platform::Icon::Question, botones) ==
         platform::Answer::Yes;
}

}  // namespace

// Lines with accents or other non-ASCII signs pass through cp1252; plain ASCII ones need no
// conversion, and a new accented line must follow suit.
std::string TextoTodasLasPlantillas() {
  return Lineas({Cabecera(), "Se han encontrado Datos que pueden pertenecer a varias Plantillas Horarias.",
                 "RECOMENDAMOS IMPORTAR SOLAMENTE LOS DATOS PERTENECIENTES A UNA SOLA PLANTILLA.",
                 platform::cp1252("Si quiere Importar los Datos de todas las Plantillas Pulse el Botón \"Sí\"."),
                 platform::cp1252("Para Importar solo los Datos de la Plantilla seleccionada,Pulse el Botón \"No\"."),
                 "(Recomendamos Pulsar \"No\", y trabajar solo con datos de una Plantilla.)"});
}

std::string TextoQuitarSinClases() {
  return Lineas({Cabecera(), "Existen Grupos de Clase y Profesores que NO tienen Clases en esta Plantilla.",
                 platform::cp1252("Tanto, QUITAR como DEJAR estos Grupos y Profesores, No afectará al Horario."),
                 platform::cp1252("¿Quieren quitar dichos Grupos y Profesores, del Horario que se va a Importar?.")});
}

// The question recommends "No": Enter answers it.
bool PreguntaTodasLasPlantillas() {
  return Pregunta(TextoTodasLasPlantillas(), platform::Buttons::YesNoDefaultNo);
}

// Uses Pregunta's default buttons, which do not make "No" the preset answer as the other question
// does.
bool PreguntaQuitarSinClases() { return Pregunta(TextoQuitarSinClases()); }

void Aviso(const std::string& texto) {
  platform::ui().messageBox(kTituloConversor, texto, platform::Icon::Information, platform::Buttons::Ok);
}

}  // namespace itaca
