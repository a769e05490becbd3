// The progress callback of the dialogs that talk to servers: it lets the
// window repaint and take events while a transfer runs, no more often than
// every kIntervaloEventosMs, and never stops the transfer.
// Expects: the GUI thread.
#pragma once

#include "platform/net/net.h"

platform::net::Progress ProgresoConEventos();
