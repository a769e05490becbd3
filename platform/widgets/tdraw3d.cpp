/*
 * Gives a plain QFrame container a raised panel border, two pixels wide, at construction.
 */
#include "platform/widgets/tdraw3d.h"

namespace platform::widgets {
namespace {

constexpr int kBevelWidth = 2;

}  // namespace

TDraw3D::TDraw3D(QWidget* parent) : QFrame(parent) {
  setFrameStyle(QFrame::Panel | QFrame::Raised);
  setLineWidth(kBevelWidth);
}

}  // namespace platform::widgets
