// The state of the mouse on the solution grids: the cell of the last press
// or release and what a drag started from. It belongs to the last press, in
// whichever frame. GUI thread only.
#pragma once

// Day and half-slot of the cell of the last press or release; a single
// view's selected cell takes its half-slot from gFranjaPulsada.
inline int gDiaPulsado = 0;
inline int gFranjaPulsada = -1;
// The pressed cell and the session and free text found there (-1 none).
inline int gDiaArrastre = 0;
inline int gFranjaArrastre = 0;
inline int gEntidadArrastre = 0;
inline int gSesionArrastre = -1;
inline int gTextoArrastre = -1;
