#pragma once
// The school's logo that the page headers of every report show.
//
// Guarantees: looks only in the folder given, for "logovm.jpg" first and
// "logovm.bmp" after it, the name's case ignored; a file that is missing or
// cannot be read gives no picture, never an error.
// Expects: the GUI thread (a QImage is decoded).
#include <QImage>
#include <filesystem>

// The logo, or a null image when neither file is there or readable.
QImage LogoInforme(const std::filesystem::path& carpeta);
