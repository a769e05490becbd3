#include "platform/widgets/dialogo_archivo.h"

#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QTreeView>

namespace platform::widgets {
namespace {

// The columns of Qt's file system model.
constexpr int kColumnaNombre = 0;
constexpr int kColumnaTamano = 1;
constexpr int kColumnaTipo = 2;
constexpr int kColumnaFecha = 3;

// The file system model as the dialog shows it, with sizes and dates written
// in the default locale.
class EnElIdiomaDelPrograma : public QIdentityProxyModel {
 public:
  using QIdentityProxyModel::QIdentityProxyModel;

  QVariant data(const QModelIndex& indice, int rol) const override {
    const auto* archivos = qobject_cast<const QFileSystemModel*>(sourceModel());
    const int columna = indice.column();
    if (rol != Qt::DisplayRole || !archivos || (columna != kColumnaTamano && columna != kColumnaFecha))
      return QIdentityProxyModel::data(indice, rol);
    const QModelIndex origen = mapToSource(indice);
    const QLocale local;
    if (columna == kColumnaFecha) return local.toString(archivos->lastModified(origen), QLocale::ShortFormat);
    // A folder has no size to show.
    if (archivos->isDir(origen)) return QIdentityProxyModel::data(indice, rol);
    return local.formattedDataSize(archivos->size(origen));
  }
};

}  // namespace

void PreparaDialogoArchivo(QFileDialog& dialogo) {
  dialogo.setOption(QFileDialog::DontUseNativeDialog);
  dialogo.setProxyModel(new EnElIdiomaDelPrograma(&dialogo));
  // The Spanish sizes, types and dates are longer than the English ones the
  // dialog's columns are made for: each column takes what its texts need,
  // and the names what is left.
  for (QTreeView* detalle : dialogo.findChildren<QTreeView*>()) {
    for (const int columna : {kColumnaTamano, kColumnaTipo, kColumnaFecha})
      detalle->header()->setSectionResizeMode(columna, QHeaderView::ResizeToContents);
    detalle->header()->setSectionResizeMode(kColumnaNombre, QHeaderView::Stretch);
  }
}

}  // namespace platform::widgets
