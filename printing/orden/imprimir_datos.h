#pragma once
// The print runs of the data listings from the data frame: the connections,
// the teachers, groups or rooms with their lines, the cross table and the
// preference summary.
//
// Guarantees: each form lives in its global while it exists, is previewed
// only when its Tag is 1 (the paper step confirmed) and is freed after; the
// connections list's tables are open only around its preview. A working
// table that cannot be opened is named in a message and nothing is shown.
// Without a data module or data frame, or away from the listing's page,
// nothing happens.
// Expects: the GUI thread; the main window as the forms' owner.

void ImprimirConexPrint();
void ImprimirEstructPr();
void ImprimirListasc();
void ImprimirListasb();
