/*
 * Finds a sound file by name and plays it through one QSoundEffect per path, counting the requests
 * that arrive while it sounds. ReproduceSonido resolves the path with BuscaSonido and hands it to
 * a single Reproductor, made on first use. The playingChanged signal of each effect then works off
 * its count, so the caller never waits.
 */
#include "generation/dialogos/sonidos.h"

#include <QCoreApplication>
#include <QAudioDevice>
#include <QMediaDevices>
#include <QObject>
#include <QSoundEffect>
#include <QString>
#include <QUrl>
#include <map>

#include "platform/files/files.h"

namespace {

// One effect per sound file, with the plays still waiting for it to end.
struct Efecto {
  QSoundEffect* sonido = nullptr;  // a child of the player
  int pendientes = 0;
};

// Lives as long as the application, which frees it and its effects.
class Reproductor : public QObject {
 public:
  explicit Reproductor(QObject* padre) : QObject(padre) {}

  void Reproduce(const std::filesystem::path& archivo) {
    Efecto& efecto = EfectoDe(archivo);
    if (efecto.sonido->isPlaying()) {
      // Three quick requests start one play and leave 2 here; the handler set in EfectoDe plays
      // those.
      ++efecto.pendientes;
      return;
    }
    efecto.sonido->play();
  }

 private:
  Efecto& EfectoDe(const std::filesystem::path& archivo) {
    const QString clave = QString::fromStdString(archivo.string());
    auto it = efectos_.find(clave);
    if (it != efectos_.end()) return it->second;
    // The handler keeps this reference, which stays valid because std::map does not move its
    // elements when others are inserted.
    Efecto& efecto = efectos_[clave];
    efecto.sonido = new QSoundEffect(this);
    efecto.sonido->setSource(QUrl::fromLocalFile(clave));
    QSoundEffect* sonido = efecto.sonido;
    QObject::connect(sonido, &QSoundEffect::playingChanged, sonido, [sonido, &efecto] {
      // The signal comes at the start of a play too; only an end with plays waiting goes on.
      if (sonido->isPlaying() || efecto.pendientes == 0) return;
      --efecto.pendientes;
      sonido->play();
    });
    return efecto;
  }

  std::map<QString, Efecto> efectos_;
};

bool HayAudio() { return !QMediaDevices::defaultAudioOutput().isNull(); }

}  // namespace

std::optional<std::filesystem::path> BuscaSonido(std::string_view nombre) {
  const std::filesystem::path archivo = platform::pathFromCp1252(nombre);
  // With an error code, an unreadable current folder does not throw: the search moves on to the
  // program folder.
  std::error_code error;
  const std::filesystem::path actual = std::filesystem::current_path(error);
  if (!error)
    if (auto encontrado = platform::findNoCase(actual / archivo)) return encontrado;
  return platform::findNoCase(platform::programFolder() / archivo);
}

void ReproduceSonido(std::string_view nombre) {
  const auto archivo = BuscaSonido(nombre);
  if (!archivo || !QCoreApplication::instance() || !HayAudio()) return;
  static Reproductor* reproductor = new Reproductor(QCoreApplication::instance());
  reproductor->Reproduce(*archivo);
}
