// The paper dialog of the list reports answered in tests without showing
// it: each run takes the next answer (the last one again when they run out)
// and the items each run opened at, and its caption, are recorded.
#pragma once

#include <gtest/gtest.h>

#include <QStringList>
#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "printing/dialogos/formconfimp.h"

// An answer to the paper dialog: the items to choose and whether to accept.
struct Respuesta {
  int papel = 0;
  int orienta = 0;
  bool acepta = true;
};

class PapelRespondido {
 public:
  explicit PapelRespondido(std::vector<Respuesta> respuestas = {{}}) : respuestas_(std::move(respuestas)) {
    antes_ = TFormConfImp::Ejecutor();
    TFormConfImp::Ejecutor() = [this](TFormConfImp& d) {
      abiertoEn.push_back({d.PapelIndex(), d.OrientaIndex(), true});
      EXPECT_EQ(FormConfImp, &d);
      titulos.push_back(d.windowTitle());
      const Respuesta r = respuestas_.at(std::min(abiertoEn.size(), respuestas_.size()) - 1);
      d.FijaPapel(r.papel);
      d.FijaOrienta(r.orienta);
      return r.acepta ? QDialog::Accepted : QDialog::Rejected;
    };
  }
  ~PapelRespondido() { TFormConfImp::Ejecutor() = antes_; }
  PapelRespondido(const PapelRespondido&) = delete;
  PapelRespondido& operator=(const PapelRespondido&) = delete;

  std::vector<Respuesta> abiertoEn;  // the items each run opened at
  QStringList titulos;

 private:
  std::vector<Respuesta> respuestas_;
  std::function<int(TFormConfImp&)> antes_;
};
