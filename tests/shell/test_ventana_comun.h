// What the main-window tests share: a temporary program folder that is the
// current directory while a test runs, a recorder that answers every message
// box, and frames and dialogs that count what the main window asks of them.
#pragma once

#include <QDialog>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ui/recordingui.h"
#include "shell/ganchos.h"
#include "shell/mainform.h"

class MarcoDatosPrueba : public TMarcoDatosBase {
 public:
  using TMarcoDatosBase::TMarcoDatosBase;
  void Cortar() override { ordenes.push_back("Cortar"); }
  void Copiar() override { ordenes.push_back("Copiar"); }
  void Pegar() override { ordenes.push_back("Pegar"); }
  void SuprimirLinea(int preguntar) override { ordenes.push_back("SuprimirLinea" + std::to_string(preguntar)); }
  void TablasAMemoria() override { ordenes.push_back("TablasAMemoria"); }
  int ComprobarDatos() override {
    ordenes.push_back("ComprobarDatos");
    return errores;
  }
  std::vector<std::string> ordenes;
  int errores = 0;
};

class MarcoSolucPrueba : public TMarcoSolucBase {
 public:
  using TMarcoSolucBase::TMarcoSolucBase;
  void ActualizarVista() override { ++vistas; }
  void MPonerGenerarClick(QObject* sender) override { emisores.push_back(sender); }
  int vistas = 0;
  std::vector<QObject*> emisores;
};

// A dialog that answers its runs from a list, without showing anything; the
// last answer repeats. It may set its Tag when it runs.
class DialogoPrueba : public QDialog {
 public:
  DialogoPrueba(QWidget* dueno, std::vector<int> respuestas, std::function<void(QDialog&)> alEjecutar = {})
      : QDialog(dueno), respuestas_(std::move(respuestas)), alEjecutar_(std::move(alEjecutar)) {}
  int exec() override;
  static int ejecuciones;
  static std::vector<int> tagsAlEjecutar;

 private:
  std::vector<int> respuestas_;
  std::function<void(QDialog&)> alEjecutar_;
  std::size_t siguiente_ = 0;
};

// Every hook set: the frames above are built, each command and dialog is
// recorded in llamadas by its name.
Ganchos GanchosCompletos(std::vector<std::string>& llamadas);

class VentanaTest : public ::testing::Test {
 protected:
  VentanaTest();
  ~VentanaTest() override;

  // The main window, built on first use.
  TMainForm& Ventana();
  void Destruye();
  // Runs the deletions that closing asked for.
  static void Vacia();
  // The messages shown, as UTF-8.
  std::vector<std::string> Mensajes() const;
  // A CP1252 text of the core from a UTF-8 literal.
  static std::string Cp(const char* utf8);

  std::filesystem::path carpeta_;
  platform::RecordingUi ui_;
  std::vector<std::string> llamadas_;

 private:
  std::filesystem::path anterior_;
  platform::ScopedUi instalada_{ui_};
  std::unique_ptr<TMainForm> ventana_;
};
