#pragma once

#include <string>

namespace App {

// Texts of the banner, filled by printVersionBanner from the program file's
// version block; they live for the whole process.
extern std::string bannerOriginalFilename;
extern std::string bannerLegalCopyright;
extern std::string bannerVersion;
extern bool bannerAvailable;

// The build date as the compiler gives it, such as "Feb  7 2023".
const std::string& buildDate();

// Prints "NAME version MAJOR.MINOR from DATE" and the copyright line when the
// program file carries a version block; prints nothing otherwise.
void printVersionBanner(const char* programPath);

void printUsage();

}  // namespace App
