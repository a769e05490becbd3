// Golden results of a whole "PonerTodas" with the fixed seed of the loop
// tests, as the first build of the run loops left them: the final position
// of every session in the compact form of CodificaPosiciones (test_bucles.cpp),
// the sessions left unplaced and the slot evaluations.
#pragma once

#include "fixtures/escuelas.h"

struct Dorado {
  fixtures::Escuela escuela;
  const char* posiciones;
  int sinColocar;
  long long evaluaciones;
};

inline const Dorado kDorados[] = {
    {fixtures::Escuela::Pequena,
     "080m0k0C0c0G0k0I0G0i0u0S0w0O040U0a0E0k000w0I0c020c0M0s0c0M0e0O080u0e0K060a0W0U0q080q0Y000S0s000A"
     "0u0Q0A0w0Y0o0W06040g0M080s0S0m0O0A0o020Q0Y0u0E020a0G0w0W0e0K000s0q0i0I0U0m0E0U0A0G0W0o0g0q0k0C0Q"
     "0S0i0I020K0K0Y0Y0a0a0C0C04060g0i0m0o0K0M04060C0E0e0g0O0Q",
     0, 314196},
    {fixtures::Escuela::Mediana,
     "12+0m+0Q+0W+0s+0C+0G+04+12+10+0O+0g+0q+0e+0E+04+0Q+0c+08+0Y+10+0m+0E+02+0o+0Q+0A+0O+0o+0A+0k+0M+"
     "0u+0q+0G+0y+0g+0K+0_+0C+0W+12+0Y+00+0w+0S+0A+0u+0e+00+0_+0a+08+10+0U+00+10+0W+08+06+0w+0U+0y+0S+"
     "0C+04+0i+0I+0u+0S+0A+0q+0K+14+0y+0Y+08+0_+0e+02+0u+0Q+0s+08+10+0I+0G+0g+0q+0O+0c+0A+06+0Y+0m+00+"
     "0_+0G+10+0I+12+0U+10+0a+0q+00+14+0S+0M+0s+12+0K+0o+0C+06+0Y+0u+0E+04+0c+02+0w+0E+0k+0E+0u+0q+0G+"
     "12+0Q+02+0i+0C+0S+06+0g+0w+0K+0_+0U+0Y+0A+0s+00+08+0U+0M+0o+02+0W+0u+0E+0s+04+0y+0c+14+0K+0m+08+"
     "0C+0w+0i+0W+0M+0w+0i+0a+0G+0A+14+0q+0C+0y+0k+0S+08+0_+0o+0U+0Q+0A+14+0m+06+0S+0m+0_+0E+02+0w+0g+"
     "0Y+0I+00+12+02+0o+0u+0a+0S+0G+06+10+06+14+0q+0e+0Q+08+14+0m+0M+0A+14+0o+0e+0I+04+12+0s+0c+0E+00+"
     "0I+0u+0g+0S+0g+0c+0O+08+0M+00+0u+0i+0U+0G+0C+10+0I+04+12+0o+0e+0Q+06+0u+0W+0G+0C+0y+0e+0O+00+10+"
     "0k+0Y+0I+08+0m+0U+0E+0A+0g+0e+0Q+0A+0s+0W+0Q+04+0Q+04+14+0i+0e+0M+06+10+0s+0W+0E+0A+0g+0Y+0E+0C+"
     "++10+0m+0a+0M+0C+14+0o+0S+0K+0A+0_+06+0_+0i+0Y+0O+08+0u+0g+0a+0M+0C+14+0s+0W+0Q+04+0k+0U+0I+02+."
     "................................................................................................"
     ".........0m+0g+0E+14+0s+++0M+1212+130i0i+0j0a0a+0b0O0O+0P0G0G+0H0_0_+0@0s0s+0t0c0c+0d0K0K+0L0A0A"
     "+0B0u0u+0v0q0q+0r0U0U+0V0m0m+0n0A0A+0B1414+150k0k+0l0c0c+0d0Q0Q+0R0202+030k+++0W+++00+++10+++0y+"
     "++0S+++0c+++0a+++0M+++0o+++0O+++0y+++04+++0c+++06+++0u+++0i+++0Y+++0E+++02+++0Y+++0O+++0W+++0k++"
     "+0M+++0A+++0w+++12+++0w+++0o+++0c+++0I+++04+++0U+++0E+++0S+++06+++0K+++00+++00++++++0r++0g++0G++"
     "0l++0H++0S++0x++0A++0S++07++0c++0A++0V++0a++11++0z++0M++02++0b++0i++00++0j++07++0p++07++0P++0z++"
     "0w++0J++0o++0c++11++0E++0_++0K++05++0V++0k++02++.........0V++0x++0S++0p++0P++0u++0Z++0S++11++0w+"
     "+0M++0@++0E++00++0W++0i++00++0_++0J++0A++0c++0r++0O++0o++07++0m++04+++++0c++12++0J++0A++0Y++0j++"
     "0G++0g++04++",
     115, 1829493},
};
