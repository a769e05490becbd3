#pragma once
// The cloud's settings window filled as the planner fills it for the test's
// servers on 127.0.0.1 (tests/servidores_nube.h), trusting their certificate.
#include <QLineEdit>
#include <QString>
#include <filesystem>

#include "exchange/formconfignube.h"

namespace velmarin::test {

inline void RellenaAjustesNube(TFormConfigNube& ventana, int ftp, int https, const std::filesystem::path& certificado,
                               const char* clave, const char* centro = "centro-1") {
  ventana.EdServidorFtp->setText(QStringLiteral("127.0.0.1"));
  ventana.EdPuertoFtp->setText(QString::number(ftp));
  ventana.EdUsuario->setText(QStringLiteral("usuario"));
  ventana.EdClave->setText(QString::fromUtf8(clave));
  ventana.EdServidorWeb->setText(QStringLiteral("127.0.0.1"));
  ventana.EdPuertoWeb->setText(QString::number(https));
  ventana.EdIdCentro->setText(QString::fromLatin1(centro));
  ventana.EdCertificados->setText(QString::fromStdString(certificado.string()));
}

}  // namespace velmarin::test
