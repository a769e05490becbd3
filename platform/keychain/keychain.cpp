/*
 * Turns QtKeychain's asynchronous jobs into the blocking calls of a secret store: each method
 * builds one job on the stack, Ejecuta runs it to its end, and its error becomes a Status.
 */
#include "platform/keychain/keychain.h"

#include <QEventLoop>
#include <QString>
#include <qt6keychain/keychain.h>

#include "platform/qt/texto_qt.h"

namespace platform::keychain {

namespace {

using secrets::Status;

// Runs the job and waits for its end.
Status Ejecuta(QKeychain::Job& job, const std::string& key) {
  // The job lives on the caller's stack and is read after it ends, so it must not delete itself.
  job.setAutoDelete(false);
  job.setInsecureFallback(false);
  job.setKey(QString::fromStdString(key));
  QEventLoop espera;
  bool terminado = false;
  // Connected before start, so that an end reported inside start is seen too.
  QObject::connect(&job, &QKeychain::Job::finished, &espera, [&terminado, &espera] {
    terminado = true;
    espera.quit();
  });
  job.start();
  // A job that ended inside start() would leave the loop waiting forever.
  if (!terminado) espera.exec();
  switch (job.error()) {
    case QKeychain::NoError: return Status::Ok;
    case QKeychain::EntryNotFound: return Status::NotFound;
    default: return Status::Unavailable;
  }
}

}  // namespace

Status Keychain::read(const std::string& key, std::string& value) {
  QKeychain::ReadPasswordJob job(QString::fromLatin1(kServicio));
  const Status status = Ejecuta(job, key);
  if (status == Status::Ok) value = ACp1252(job.textData());
  return status;
}

Status Keychain::write(const std::string& key, std::string_view value) {
  QKeychain::WritePasswordJob job(QString::fromLatin1(kServicio));
  job.setTextData(DeCp1252(std::string(value)));
  return Ejecuta(job, key);
}

Status Keychain::erase(const std::string& key) {
  QKeychain::DeletePasswordJob job(QString::fromLatin1(kServicio));
  const Status status = Ejecuta(job, key);
  // An absent entry counts as erased, as in MemoryStore, so secrets::write reports Kept::Store for
  // it.
  return status == Status::NotFound ? Status::Ok : status;
}

}  // namespace platform::keychain
