// What the tests of the timetable reports share: the large school (two
// time frames) with its rings placed one after the other where they fit,
// spread over the week, and the poppler tools that read a written PDF back.
#pragma once

#include <gtest/gtest.h>

#include <QProcess>
#include <QString>
#include <QStringList>

#include "engine/cadenas.h"
#include "engine/claves.h"
#include "engine/modelo.h"
#include "engine/ocupacion.h"
#include "fixtures/escuelas.h"
#include "fixtures/sesiones.h"
#include "shell/config/formato_impresion.h"

namespace impresa {

inline constexpr int kSaltoColocacion = 9;  // hours between the first tries of two rings

inline QString Ejecuta(const char* programa, const QStringList& argumentos) {
  QProcess p;
  p.start(QString::fromLocal8Bit(programa), argumentos);
  EXPECT_TRUE(p.waitForFinished(60000)) << programa;
  EXPECT_EQ(p.exitCode(), 0) << programa;
  return QString::fromUtf8(p.readAllStandardOutput());
}

// The text of each page of a PDF, as pdftotext lays it out.
inline QStringList TextosPdf(const char* pdftotext, const QString& pdf) {
  QStringList textos = Ejecuta(pdftotext, {QStringLiteral("-layout"), pdf, QStringLiteral("-")}).split('\f');
  if (!textos.isEmpty() && textos.last().trimmed().isEmpty()) textos.removeLast();
  return textos;
}

// A layout of a new settings file on a landscape A4, its cells showing the
// subject and the groups (teachers' layouts) or the teacher.
inline void FormatoDePrueba(TFormatoHorario& f, TipoFormato tipo, bool profesores) {
  f.Tipo = tipo;
  FormatoHorarioPorDefecto(f, kDefectoTodo);
  f.Orientacion = 1;
  f.AnchoPapel = 297;
  f.AltoPapel = 210;
  for (auto& c : f.CodigosCelda) CopiaTexto(c, ".");
  CopiaTexto(f.CodigosCelda[0], "As4");
  CopiaTexto(f.CodigosCelda[1], profesores ? "Gr" : "Pr4");
  f.RectCelda[0] = {4, 4, 44, 20};
  f.RectCelda[1] = {48, 4, 88, 20};
}

// Every ring at the first slot where it clashes with nothing, in either
// time frame, each ring starting its search a few periods after the one
// before, so that the sessions of a line spread over the week.
inline void Coloca() {
  const int ranuras = gNumDias * gHorasDia;  // whole hours of the week
  int inicio = 0;
  for (int anillo : fixtures::Anillos()) {
    inicio = (inicio + kSaltoColocacion) % ranuras;
    for (int i = 0; i < ranuras; ++i) {
      const int hora = (inicio + i) % ranuras;
      if (ColocaAnillo(anillo, hora * 2) != 1) continue;
      if (!fixtures::ChocaEntreMarcos(anillo)) break;
      QuitaAnillo(anillo);
    }
  }
}

}  // namespace impresa
