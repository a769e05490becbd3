// Golden results of a whole "PonerTodas" with the fixed seed of the loop
// tests, as the first build of the run loops left them: the final position
// of every session in the compact form of CodificaPosiciones (posiciones_prueba.h),
// the sessions left unplaced and the slot evaluations. The medium school's
// were taken again when the example schools got enough special rooms for the
// hours taught in them; before, it had two laboratories for 120 hours of
// laboratory classes a week and left 115 sessions unplaced.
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
     "0g+0I+0a+08+0s+0q+0_+0S+0w+0w+0Y+10+0k+0c+0g+00+0A+0I+0E+0W+0y+0q+0O+06+0m+0O+0u+0C+0Y+0M+0C+0g+"
     "0G+0o+00+10+0s+0M+04+0u+0e+0_+0S+08+++0U+0w+08+14+0U+0_+0c+00+08+14+0a+02+0W+0y+0m+0Q+10+06+0w+0"
     "e+06+0M+0i+0C+0m+0Q+02+10+0Y+0w+0W+08+++0u+0U+0U+0A+0g+0C+0K+12+12+0O+0I+0i+0S+10+0u+0G+0m+0O+12"
     "+0Q+0c+06+0u+0e+14+0c+0s+04+14+0W+0_+0W+0q+0S+0k+02+06+0S+02+0U+0_+0U+0K+0g+0C+0u+00+0a+0u+0I+0y"
     "+0K+00+0o+04+0Y+0s+0G+0q+0I+10+0E+0W+08+0k+06+0q+0C+0_+0c+0o+04+12+0G+0k+0e+0U+14+0s+0K+08+0Y+04"
     "+10+0i+0c+0W+0u+0i+0O+0S+02+14+0m+06+0U+0y+0E+0a+0w+0i+04+0M+0U+0y+0k+02+0Y+0k+12+0s+00+0u+0e+0q"
     "+0M+02+0a+00+0g+12+0G+0e+0G+0A+0_+06+12+0g+0Y+0W+06+0_+0i+0Q+06+14+0k+0c+0E+0o+0y+0s+0S+0E+0C+08"
     "+0G+0q+0w+0g+0U+0Q+00+0Q+08+10+0m+0S+0K+0C+0y+0Q+0A+14+0s+0U+0M+0A+12+0e+0M+02+0_+0e+0O+04+0u+0s"
     "+0S+0K+0C+0m+0W+0E+00+0s+0e+0M+00+0m+0w+0Q+04+0S+02+0Q+0i+0e+0M+00+14+0o+0c+0E+06+0m+0a+0E+0C+0a"
     "+14+0m+06+0K+0U+12+0o+0S+0E+04+10+0o+0w+0e+0G+0m+06+14+0M+0a+0g+0C+12+0i+0Y+0E+0A+0q+0e+0Q+0C+0A"
     "+0q+0I+0G+0k+06+0w+0q+0O+06+0M+0k+08+0E+0s+0y+0Y+04+0A+0G+0q+14+0a+0M+0a+12+04+0_+0e+00+10+0c+00"
     "+0E+0u+0W+0C+0u+0c+10+0W+0C+0_+08+0Y+0u+0i+0G+12+0q+0K+0C+10+0c+14+0W+0I+0_+0S+02+1212+130u0u+0v"
     "0e0e+0f0O0O+0P0a0a+0b0202+030k0k+0l0c0c+0d0I0I+0J0A0A+0B0w0w+0x0g0g+0h0a0a+0b0E0E+0F0y0y+0z0u0u+"
     "0v0s0s+0t0Y0Y+0Z0O0O+0P0202+0308+++08+++0M+++10+++0g+++0o+++0q+++0W+++0I+++0c+++0E+++0S+++0y+++0"
     "O+++0_+++0w+++0i+++0Y+++0I+++02+++0I+++0_+++0m+++04+++0O+++06+++10+++0o+++0w+++0g+++0W+++0G+++0A"
     "+++0U+++12+++0c+++00+++0K+++0E+++0O+++0j++0O++0y++0G++0x++0H++00++0g++0A++0Y++0E++11++0m++04++0Y"
     "++0@++0u++0M++00++0b++0V++09++0l++0P++0p++07++0u++0S++0J++0x++0i++0I++10++0V++03++0p++0b++0B++0P"
     "++0z++03++0S++0z++0P++08++0Y++0w++0M++0B++0V++07++0c++12++0I++0u++0E++00++0S++0m++00++0g++0P++06"
     "++0S++0l++0O++0g++02++0m++04++0x++0c++12++0J++0A++0Y++0l++0G++0i++0M++",
     0, 1731181},
};

// The large school, run only where the whole run is not too slow.
inline const Dorado kDoradoGrande = {fixtures::Escuela::Grande,
                                      "0w120M0M0M0Q0m0C0g0E0U0O020s0E0e0Y0O0Y0C0a0Q1402080I0e140A0y0y0G08000S12000_0G0E0u1006120Q080I14"
                                      "0q0M040a020A060W0K0_0Q0E020s0G0q080w06100c060w0U0c000y0I0i0A0M100m0Y140G10060g0q0G0_0W0A0I0k0S04"
                                      "0_0c020Q100Y0_0K0o0w0g0G000u0Q0o0E120q0S020A0w0Y0E0i0C0M1004100s0M08120c0E0i000I060q0_0S0A04140c"
                                      "0C0s0K0A0y0W0_0U08140U040U1204100G0e0A0k0O0_0a0o0u0S0414080S0y0Y0Q0O0m080K0u0U140a02120W0800100c"
                                      "0i0e060w0a000k0M0u0_0a08120c0C0m060c0K0g040a0A0s120c02100S060W0_0A0S0w020M0_0S0O0k0A0u0W040A120W"
                                      "0w0c02040q0S0S100A0u0Y040Q0q080W0C0k0o0K0u0w0a060y0U0G060I0u0_0a000e0C0I14020U140e0C120U0C0I120c"
                                      "0w080a120W0004140U0m0I0y140e060y0c0C0M0i02100e0C140e020o0M0y020Y0m0C0y0Y0C0s0G0c0y00100Y0C100a0A"
                                      "0E0W0o000w0W0m0Q0_000y0Y0S0k040q0G0_020G100a0g0210060E0i0I0u0s0E0y120m06080k0I0e1402100S040U120C"
                                      "040o0M0A0i0K0_0G0S0O0y0Y100a0G120W040g0Q0w0C0w0Y020W0K0u0S0Q0y0U0O0w0e0I0C0Y000i0u040Y020K0g0Q0g"
                                      "0A0k0w0W0u0G0i0C0y0O0I0_0c140i0I0w0o0_0c0C0S0E0o140a0s0K0K0q0y0Y0I0g080_0M0q0k060Q0g0q000y0e120c"
                                      "120U0w0S0i0A0E0o0u0E120O0K140e000_0Q0w0c0I100o080Q0i100G0u020w0S040S100g0a00120O0Q0s0c080i0e020S"
                                      "0s0C0U0C0m060W060e100u0c0M0m0Y0m0O100s0M0Q060O120y0E02140W060Y080e040M0_120c0a0A0o040a1414020I0s"
                                      "0a080o040W000u0I0E140Y080W0A0_020k000U020u0C0_0K0U0614080S040e00100E140K100S0o0G0W120y060I0m0s0E"
                                      "060S0g0G0_0S0o0C0q04120m0m0Q0k0M0Y080C0U0I0y0A0U0s060q0O0k0M0q0O0s020A0e0G04100k100S0A0m0a0K080k"
                                      "0O120W040U0_0G0s0I0k0Y000s020O0U0E0U080_0I0_0Y0C0Y0m0Q0u0g060O0Y0O140e0m0i0I0A140m0E0w0a000W0g0K"
                                      "0I10060m0c0E0o140k0U0y020I0W0o0y0o0K0S0_0q0a000w0G0w0e020W0Q120g0O0u0W0q0O020u0s0m080K0Y0I0a020q"
                                      "0M0W0s0w0K0e040s0y0O0C0e0e0Q04100G080w0m0c140A0k0q120E0S0g0K0e0A0Y0i00100Q0y0c000q0a0w0M0K100W06"
                                      "140U000k0o0y0E060M060y0s0m100e0A000W0M0i0G0y0S0C0M0u0c0q0M0i0c060E0y0S020O0w0U060I0u0S080k020O0c"
                                      "0M0_0Y0i120K0a0i0M0w0a000g0c0G0_0Q0o0Y000Q100Y0C0K0_0k0A0s0G14080G120W020A0o120e0a060I140K0_0Y00"
                                      "000Y0Q0m0E140e020Q120c000O0u0e020i140a060M140U0k0I120a0C0G0o0W040K0y0e0g0O0s0e040i0K08140c0Q0C12"
                                      "0I100W060Q100U0C0G0_0Y040Q040u0o0O0w0c040K0y0W040Q120Y0k0Q0y0U040g0e100M0E100U000G100c0A040k0c0_"
                                      "0M0W0A100Y0g0w060i0c0O020O0y0Y0A0K0_0U0k0K0u0a0k0E0y0S080K0u0q080I100S0m080q0M14040I0m0Y0M0c140i"
                                      "100m0I0W0C0K0m0U0O0y0a0i0G0g0S080a0K0o120o060O120I0y0a0A0M0A0o0e0C0c0y0I0O0e0k060g0U0G040G0_0Y08"
                                      "0K0m0w060O0o0Y0C0o0E0C120E0k0W0A080a0O0k0E0w0W020s0W0Q0A0M140U040S0K0k080A0k0G0Q0o0C080K0i140s0K"
                                      "060g0E140q040M0m060G0q04020o0K120c0m0a0s0A060i0Q06120S0q000e0o0Q0u120c060G0k060g0e04120W0C14020G"
                                      "000w0O040m0e040i0K080I0k040s0M100I0A0E0w0U0A0o0I0k080y0g0y0Q0M0W140M0q0w0A0q0Q140U0M0s0S0Q0_0e02"
                                      "0O0g020K0g0A0y0Y020u0W000G0s0a000g0M0w0c0G0U1006080c0u0u000a0Q0k0C0C0q0I100a0O120W0E0w0U0o0E0q00"
                                      "0_020m0y0q0E100W02140e0A0u0c0E0a120K120I0k0u0W0A0y0Y0O0a0C0g0K140U0s0M0u0_0Y0C0S0A0i0K0c0_120a0Q"
                                      "060U100_0U04100U000_0a080I0c140_0e0M0y0Y0O120W0O020m0E100a0C0_0Y04100a0O0y0O080m0S060w0K0i0S120o"
                                      "0w0Y04100G000u0e000_0S0C140U0C0y0W0K0o0Y020y0a0A0y0W0E0w0c0M0u0U060u0S0G040g0I020m0M080k0K0w0c0C"
                                      "0G0_0Y020o0E0I0u0Y0u0e0E0c0A0s0a040M0u0S0K0_060g0W0w040U0C0i0w0U0Q100Y02140a080_0S0C120c08100S0A"
                                      "0y0W0M0e0C0q140a0O100S080q0q0M0M0U0U0a0a0k0k0C0C12120c0c0w0w0_0_14140U0U0w0w0G0G0o0o0y0y0u0u0i0i"
                                      "0K0K0i0i0I0I0m0m0C0C0u0u0I0I0A0A0G0G0W0W0W0W0M0M0g0g0S0S0E0E06060I0I0U0U0E0E0a0a06060k0k04040A0A"
                                      "040408080a0a0_0_12120M0M0Q0Q0y0y0W0W0I0I0e0e0c0c0U0U0A0A0808040402020C0C0E0G0E0G06080a0c0g0i1012"
                                      "0y0_0A0C0I0K0g0i0q0s0O0Q0k0m0a0c0u0w0S0U0y0_04060m0o00020W0Y0I0K06080W0Y0O0Q0k0m0u0w0q0s0g0i0Y0a"
                                      "0E0G0q0s0y0_0y0_0u0w0G0I0K0M0W0Y0u0w0S0U0G0I0O0Q0U0W0A0C0o0q0k0m0W0Y0S0U040600020406080A0G0I0M0O"
                                      "0_1012140o0q0S0U080A0i0k0U0W0K0M0O0Q0A0C0u0w0G0I0G0I0c0e0q0s04060_100k0m0g0i12140E0G0m0o080A0o0q"
                                      "0m0o0u0w0Y0a0u0w10120q0s0g0i0S0U0O0Q0c0e0U0W0i0k0c0e0K0M060800020u0w0I0K0Y0a1214080A00020M0O0002"
                                      "0q0s0E0G06080m0o0M0O0K0M0_100u0w12140y0_0i0k0S0U0Y0a0a0c0O0Q0204080A0204",
                                      0, 4846935};
