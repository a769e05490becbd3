// A generation dialog for tests: records every call in order, answers the
// clock with a value the test sets and keeps the incidences table in memory;
// its end-of-run copy clears the status text as the program's does.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "generation/dialogo.h"
#include "platform/ui/uihooks.h"

class DialogoGrabador : public DialogoGeneracion {
 public:
  struct Evento {
    std::string que;    // the member called
    std::string texto;  // its text, or the label / layout name
  };

  void LeeCondiciones() override { Anota("LeeCondiciones"); }
  // The memory figure is a reading of the machine, not of the search: the
  // calls keep only that it was shown, so that two runs of one search record
  // the same calls; etiquetas keeps what was shown.
  static constexpr const char* kMemoriaMostrada = "(memoria)";
  void MuestraEtiqueta(Etiqueta etiqueta, std::string_view texto) override {
    Anota("MuestraEtiqueta", etiqueta == Etiqueta::labMemDisp ? std::string_view(kMemoriaMostrada) : texto);
    etiquetas[etiqueta] = texto;
  }
  void MuestraBotones(Botones botones) override {
    static constexpr const char* kNombres[] = {"Pausa", "Repaso", "Fin"};
    Anota("MuestraBotones", kNombres[static_cast<int>(botones)]);
  }
  void RelojSesion(bool enMarcha) override { Anota("RelojSesion", enMarcha ? "marcha" : "parado"); }
  double RelojTotal() override {
    Anota("RelojTotal");
    return reloj;
  }
  int MuestraCambios() override {
    Anota("MuestraCambios");
    return 0;
  }
  void RepintaCuadritos() override { Anota("RepintaCuadritos"); }
  // Writing the copy clears the status text, as the program's file writer
  // does.
  void EscribeCopiaFinal() override {
    Anota("EscribeCopiaFinal");
    platform::ui().setStatusText("");
  }
  void ProcesaMensajes() override { Anota("ProcesaMensajes"); }
  bool TieneIncidencia(int linea) override { return incidencias.count(linea) > 0; }
  void AnadeIncidencia(int linea, std::string_view texto) override {
    Anota("AnadeIncidencia", texto);
    incidencias[linea] = texto;
  }

  std::vector<std::string> Llamadas() const {
    std::vector<std::string> que;
    for (const Evento& e : eventos) que.push_back(e.que);
    return que;
  }

  double reloj = 0;
  std::vector<Evento> eventos;
  std::map<Etiqueta, std::string> etiquetas;
  std::map<int, std::string> incidencias;  // NASIG -> TEXTO

 private:
  void Anota(const char* que, std::string_view texto = {}) {
    eventos.push_back({que, std::string(texto)});
  }
};
