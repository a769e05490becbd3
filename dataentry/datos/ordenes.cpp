/*
 * Defines the starting sort key of each grid and the catalogue pointer, which stays null until
 * other code opens that table.
 */
#include "dataentry/datos/ordenes.h"

namespace {
constexpr char kPorAsignatura[] = "ASIG";
}  // namespace

std::string gOrdenNomAsg = "ABREV";
std::string gOrdenAsigProf = kPorAsignatura;
std::string gOrdenAsig = kPorAsignatura;
std::string gOrdenProfes = kPorAsignatura;
std::string gOrdenGrupos = kPorAsignatura;
std::string gOrdenAulas = kPorAsignatura;
std::string gOrdenConex = kPorAsignatura;
std::string gOrdenDepart = kPorAsignatura;
std::unique_ptr<platform::dbase::Table> gTablaMatIB;
