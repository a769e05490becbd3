#pragma once
// What the data listings share: a report form that records the paper
// step's answer in its Tag and lays its pages out with the columns that do
// not fit on further horizontal pages.
//
// Guarantees: a form whose Tag is 0 was cancelled or had nothing to build;
// its opener shows no preview. Laying out never changes the form's design.
// Expects: the GUI thread.
#include <vector>

#include "printing/report/columnpages.h"
#include "printing/report/report.h"

class TInformeLista {
 public:
  virtual ~TInformeLista() = default;
  TInformeLista() = default;
  TInformeLista(const TInformeLista&) = delete;
  TInformeLista& operator=(const TInformeLista&) = delete;

  int Tag = 0;
  report::Report QR;

  // Every page of the listing, wide ones on further horizontal pages.
  report::PageList Paginas() { return report::layoutColumnPages(QR, columnas_); }

 protected:
  // The columns, the first one repeated on every horizontal page; none
  // for a listing laid out as designed.
  std::vector<report::ReportColumn> columnas_;
};
