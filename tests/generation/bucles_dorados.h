// Golden results of a whole "PonerTodas" with the fixed seed of the loop
// tests, as the first build of the run loops left them: the final position
// of every session in the compact form of CodificaPosiciones (posiciones_prueba.h),
// the sessions left unplaced and the slot evaluations. The medium school's
// were taken again when the example schools got enough special rooms for the
// hours taught in them; before, it had two laboratories for 120 hours of
// laboratory classes a week and left 115 sessions unplaced. The medium and
// large schools' were taken again when VAL left the group's own room, which
// REL uses at the same time, for a room of split groups.
#pragma once

#include "fixtures/escuelas.h"

// Holds the reference outcomes against which a full placement run on an example school can be
// compared: a small record type, a table with the small and medium schools, and the large school
// on its own. A record ties a school to the three results of its run, so a comparison must load
// that school, run the search and set the outcome beside the same record. The values are bound to
// the seed and search settings in force when they were taken; with another seed, other settings or
// a changed school they stop being comparable and have to be taken again together. The records are
// constant and hold no state between runs.
struct Dorado {
  // Selects the data the other three fields belong to, and is of the type that
  // fixtures::LlenaEscuela takes, so a loop can fill the model straight from the record. The
  // records are initialised by position, not by field name, so the order of these declarations is
  // part of the data. Exchanging the two numeric fields below would still compile, since both
  // accept the constants given, and the small school would then claim 314196 sessions left over
  // and 0 evaluations.
  fixtures::Escuela escuela;
  // Points to a string literal, which lives as long as the program: nothing frees it, and copies
  // of a record share the same text. Compare it by content, through std::string or strcmp, because
  // == between two char pointers compares addresses. It must be set beside text made by the same
  // encoder from the same session order, so a change to the encoding or to how a school's sessions
  // are numbered makes the stored text stale even if the timetable is the same.
  const char* posiciones;
  // Zero in the three records, meaning that the run found a place for all the sessions of the
  // school. Kept as a number of its own, it tells a run that placed fewer sessions from one that
  // placed them all but elsewhere, without decoding the text above.
  int sinColocar;
  // Measures the work done rather than the result: two runs can end in the same timetable with
  // different counts, which shows that the search took another route to it. The count grows with
  // the school, from 314196 for the small one to 1723526 for the medium one, about five and a half
  // times as many, and 4409324 for the large one.
  long long evaluaciones;
};

// The array takes its size from its initialisers, so a range-for picks up a new record with no
// count to update, and also pays for its whole run; that is why the large school stays outside.
// Adjacent literals are joined by the compiler with nothing between them, so the text can be
// wrapped elsewhere without changing its value, but a lost or repeated piece still compiles and
// shows up as a mismatch when the test runs. Being inline, the table is one object shared by the
// sources that include it.
inline const Dorado kDorados[] = {
    {fixtures::Escuela::Pequena,
     "080m0k0C0c0G0k0I0G0i0u0S0w0O040U0a0E0k000w0I0c020c0M0s0c0M0e0O080u0e0K060a0W0U0q080q0Y000S0s000A"
     "0u0Q0A0w0Y0o0W06040g0M080s0S0m0O0A0o020Q0Y0u0E020a0G0w0W0e0K000s0q0i0I0U0m0E0U0A0G0W0o0g0q0k0C0Q"
     "0S0i0I020K0K0Y0Y0a0a0C0C04060g0i0m0o0K0M04060C0E0e0g0O0Q",
     0, 314196},
    {fixtures::Escuela::Mediana,
     "14+0q+0Q+0c+0s+0e+0K+0g+0K+08+00+0g+0W+0M+0G+0C+0A+0u+10+0S+10+0s+0O+08+0m+0M+10+0C+0Y+0M+0u+0g+"
     "0G+0o+04+0s+0K+12+0Q+0u+0a+0u+0U+08+0W+0k+00+++14+0U+0w+0c+00+14+0A+0U+0_+0S+02+0m+0E+0y+04+0_+0"
     "e+08+0M+0k+0C+0o+0Q+02+0y+0a+0S+0w+04+0A+14+0W+0q+0A+0U+0C+0g+0I+0w+0E+0y+0S+0u+0W+0y+0K+0_+0G+0"
     "k+0M+0W+06+0o+08+10+0c+0q+04+12+0U+0_+0W+0I+0c+0i+0A+0y+0c+0O+0m+00+0s+00+0k+12+00+0y+0c+0Y+04+0"
     "i+0K+04+0w+02+0e+0s+0G+0q+0Q+0k+0E+0e+0C+0g+06+0M+10+0u+06+0o+02+0_+0O+0k+14+0U+12+0s+0K+0w+0e+0"
     "4+12+0i+0a+0Y+0u+0i+0O+0W+08+14+0m+0s+0S+12+0I+0a+0w+0m+04+0O+0U+10+0g+0I+0e+0q+0_+0o+06+0u+0e+0"
     "q+0M+02+0a+00+0g+12+0G+0e+0G+06+0_+06+12+0g+0Y+0W+06+0_+0i+0O+06+14+0k+0c+0M+04+0y+0s+0S+0E+0C+0"
     "8+0G+0q+0w+0g+0U+0Q+06+0Q+08+10+0m+0Y+0K+0C+0y+0Q+0A+14+0s+0U+0M+0A+0u+0e+0M+02+0_+0e+0O+04+0u+0"
     "s+0S+0K+0C+0m+0W+0E+00+0o+0a+0M+00+0m+0w+0E+04+0S+02+0Q+0i+0e+0M+00+14+0o+0c+0E+06+0m+0a+0E+0A+0"
     "a+14+0m+06+0K+0U+12+0o+0S+0E+04+10+0o+0w+0e+0G+0m+06+14+0M+0a+0g+0C+12+0i+0Y+0E+0A+0q+0e+0Q+0C+0"
     "A+0q+0I+0G+0k+06+0w+0q+0O+06+0M+0k+08+0E+0s+0y+0Y+04+0A+0G+0q+14+0a+0M+0a+12+04+0_+0e+00+10+0c+0"
     "0+0E+0u+0W+0C+0u+0c+10+0W+0C+0_+08+0Y+0u+0i+0G+12+0q+0K+0C+10+0c+14+0m+0I+0_+0S+0A+1010+110m0m+0"
     "n0e0e+0f0Q0Q+0R+0S+0T0_0_+0@0k0k+0l0c0c+0d0I0I+0J0C0C+0D0w0w+0x0g0g+0h0a0a+0b0E0E+0F0y0y+0z0W0W+"
     "0X0s0s+0t0Y0Y+0Z0O0O+0P0202+0308+++08+++0W+++10+++0g+++0o+++0q+++0E+++++++00+++0E+++0S+++0_+++0O"
     "+++06+++0m+++0i+++0Y+++0I+++0S+++0Y+++0_+++0w+++0S+++0O+++06+++10+++0o+++0w+++0g+++0W+++0G+++00+"
     "++0U+++12+++0c+++0i+++0K+++0E+++0o+++0j++05++0y++0G++0x++0H++00++0g++0A++0Y++0E++11++0m++04++0Y+"
     "+0@++0u++0M++00++0b++0V++09++0l++0P++0p++07++0u++0b++0J++0x++0i++02++10++0V++0L++0p++0b++0B++0P+"
     "+0z++03++0S++0z++0P++08++0Y++0w++0M++0B++0m++07++0c++12++0I++0u++0E++00++0S++0m++00++0g++0P++06+"
     "+0S++0_++0O++0g++02++0m++04++0x++0c++12++0J++0A++0Y++0u++0G++0i++0M++",
     0, 1723526},
};

// The large school, run only where the whole run is not too slow.
inline const Dorado kDoradoGrande = {fixtures::Escuela::Grande,
                                      "0g0Q0s0y0c0y0i040w0G0i0q060C02000W0e020G0e000E0O0m0S0A0m0I0O0k0E08100g0w14100o0m0a12080u0Q10040o"
                                      "0s0I0E0y0G0C0K0M0c060Y0w0e0m120O0u0c020u0U0E100a0Q0s080C0i0K0W020q0g040U0O0y020A0m0E080i0Y000o0Q"
                                      "060i0M060s0G100a0C0y0a040y0Y0A0w0e020E120Y0K0m080W0w040c060G0A0w0S0y020U0A0_0W0u0c06120W020o0E14"
                                      "0Q0k0A0G0i0C0e0k0u0W14060e10080C0u0S140q0E0_0U080g0A0I020q0I020s0Y0c0y0E0_0c040C140W0w0U000w0Y08"
                                      "0S10060y0a0A0u0c000W0o0C0a0g040M0k080O0k00140W0m0w0K0Y08140e0o0G0_0s0M0_0i0e0C120Y000Y0A0q0c080Q"
                                      "120a000C0k0E0G0m060w040W0y0a020a10000C100S100S060A0y0m0K080w0y0Y00100a040_0a0C0_0e0A100Y08080k0O"
                                      "10060e0u0U0814040q0A0g0G0E0w0c0w0S0C100U060U140O0m0K120g0Q120M0u0Y0y0W0K0M0q060y0S0C0k0E0w0_0S00"
                                      "0c0_0G0a140G0s0G120y0a040w0a060O0W120y0K0s080q0K040i0I0e0i0C0c0u0A0q0M0W0g0E1206100S0_0e080U060s"
                                      "020g0E100Y0C0u0e0A0C0w0W0O0k080_0c040O08100M0w0U0Q0q0C0u0Y020u0U0A140S020k080o040W0C0s02100m0q0I"
                                      "0I140k000U0A0G0s0o0u060w0K0s0O0c0Q0y0G0m120a0K0y120c0q0I060q0u0S0i0K0E0o0S0O140E0W0w0E0_0_0A0s0Q"
                                      "0_0e0m0M0s0Q120a0g0Q100C0I0g0q0G0u0M0s0G0O140o0A020W0s0Q120C0c02040W0C0s0g0I0y0C000M0e08000q0G0k"
                                      "140G0K140q000e0A0_0U0c0u0M0w020U0K140o021206100E0w0S100K0S0C0m0E0a040u0Y0e000_0a0y0I0u0S14000Y0m"
                                      "0c0A0i080c040_0Y0E100w000e040y0I0o0K0S0C0S060q02140Y120Q0U020_060M0y0w0U0y0W0w0W0Q0u0e040k0O0s0Q"
                                      "0c0A0q020y060i0M0k0C0O0g0i0M0q0A0a120C0Y0Y04080S0o040m020u0I0g0K0e060m0A0Y040y0m0_0U060m0m0K0a02"
                                      "0G0u0a000a0i0C0M0K0w0c0g0Q0U0y0g0o0W0_0I0M0m0c0A0O0Y100i0_0i0A0G0I0y0W000U0G000q0G100W080a0K1006"
                                      "04120q0c0U0o1404040a0K0m0G0o100a0M0k080_0S0A0K0u0I100W00000Q0S140E0_0S0C0Y0g0M120I0y0g0U0k0E080_"
                                      "0S0K0A0w0O020i0_0m0S0E120Y0E080y120c0K020C0E0q140s0e0I000M0g0a00020U0K0w0K0y0c040i0W0O100y0W0q06"
                                      "120S0C0i0i0W0G0C0c0G020y0I120W020I0c0k060q0M0c040E0u0Y060G0k0a020q0I0e020Q0_0U080Q0u0e060w0k0C0K"
                                      "0O100a02080U0u0I0M140S0A0g0e0O0u0K0_0U0o0K0k0a0C0E0w0U040I120a0A0Q140s0A0M0a14080Q0e100g0I140W08"
                                      "0W0i0G060O0m0e060Q0s0U0A0O0u0c020M100S080M140U0C0I0w0Y040K0_0a000Q140U060G100Y040Y0Q00100c0k0414"
                                      "0G0w0Y080s120Y040M0u0W0C040E140k0Q0w0a0i0Q0y0a020K140W040K0u0S040g0S0E0A0O0y0S080O0_0c0o0_0W0O02"
                                      "0o120a000s0G06100q0c0_0A0O100S020K0w0c060E0y0e0A0M0_0S0q0Q0y0W080I120U060W040i0G0w0s0Y0K080_0Q0m"
                                      "0M060i0Y020U100g0Q120S0C0I0u0U0g0e0M060y0S0I0k140G0y0Y0s0C0o0E0e0I0Y120m0g100C0O0m0I0u0c0I0u0W0A"
                                      "0a0k0A0G0K0w0S0A0K0o040w0E0_0e020q0c08100E120e080o0Y0Q120G100g040k0a0O02040g0I0y0C0e0Y000i0k0a02"
                                      "0G100e0q0u0Q0C0g0I0q0I120A120U0U0o020S0y060k0c0010000a0C0q0G000E0o0w0M0e0g0O0e0C0q0M100a020U100A"
                                      "140a0A0I0w0e0K040k000m0Q0C0m0Q0A0M140S0u0O060s0G0c080m0C0m0I0Y0y06060m0E0G0S0y120W000C0m0O00100Y"
                                      "060i0I140Y0I0E0m0C0Q0k0A0S0y0E0A0q0O0_0e0Q100W0G0Q0o080W0_0E040g0Q000k0K0W0_080A0q0G0y0s0G140c0E"
                                      "140C0U0q0u040_0U0M0y0a0K0E120c0_0c020K0a0k0S0u0C0o0U020w0W060W0E120K060o0w0Y000e040i140a08140e06"
                                      "0u0W0O120S08140U0E120Y080w0e06100Y040a0C0s120U0I0O0i020u0c0O140W0Q0_0U0A0e0O000u0W0M100o0Q0g0Q0u"
                                      "0w0W00120c0C0u0S04140c0K0W0K0o0a0A0k0_0c0M0_0e04120a020U0M0m0_0Y080y060O0A0k0Q0I0m08060i0K0u020S"
                                      "040k0Y0G0i0A0Y0y0I0w0A0c0I0a0o100A0g120U0E0a040E12020E0_080U140Y0M0w0W0K100a0M120U0G0_0a0K0W020G"
                                      "140e040e060m0y0S0E0_080c0M0M0O0O0m0m0I0I0M0M080804040c0c0o0o0o0o0s0s14140q0q0w0w0Q0Q0k0k0O0O1212"
                                      "000010100e0e0i0i0Q0Q0u0u0K0K0a0a0U0U0c0c0g0g02020a0a0y0y0W0W0m0m0e0e10100S0S0C0C0606020204040a0a"
                                      "0k0k08080A0A0_0_121214140y0y0w0w0Y0Y0W0W0Q0Q0G0G0U0U0e0e080806060g0g02020G0I0E0G04060a0c0K0M0K0M"
                                      "0y0_0A0C0u0w0I0K0u0w0M0O0k0m0a0c080A0S0U0g0i00020m0o0q0s0W0Y0i0k06080W0Y0O0Q0m0o0u0w0q0s0m0o0Y0a"
                                      "0E0G0q0s0y0_0q0s10120g0i0K0M0W0Y0u0w0S0U0S0U0O0Q0c0e12140K0M12140W0Y0S0U0608000204060A0C0G0I0M0O"
                                      "0_100W0Y0o0q0S0U080A04060_100S0U0O0Q0A0C0u0w0O0Q0K0M0c0e0q0s04060G0I0k0m0g0i12140E0G0m0o080A0o0q"
                                      "0_100u0w0K0M0w0y10120q0s0o0q0U0W0Y0a0c0e0U0W0i0k0c0e0Y0a060800020u0w0I0K0g0i12140W0Y00020I0K0002"
                                      "0q0s0E0G0c0e0m0o0M0O0K0M0y0_0u0w12140y0_0i0k0c0e0Y0a0g0i0O0Q0204080A0204",
                                      0, 4409324};
