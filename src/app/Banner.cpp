/*
 * Reads the version block of the program file, keeps its texts in the namespace's banner strings
 * and writes them to standard output as one piece. The printing step works from those strings
 * alone, so every text has to be in place before it. The usage text goes out the same way but
 * needs none of that state.
 */
#include "app/Banner.h"

#include <cstring>
#include <iostream>
#include <sstream>
#include <vector>

#include "platform/VersionInfo.h"

namespace App {

std::string bannerOriginalFilename;
std::string bannerLegalCopyright;
std::string bannerVersion;
bool bannerAvailable = false;

const std::string& buildDate()
{
    // A function-local static, so the returned reference stays good for later callers.
    static const std::string date = __DATE__;
    return date;
}

void printVersionBanner(const char* programPath)
{
    bannerOriginalFilename.clear();
    bannerLegalCopyright.clear();
    bannerVersion.clear();

    if (programPath != nullptr) {
        const std::uint32_t size = Platform::getFileVersionInfoSize(programPath);
        std::vector<unsigned char> block(size);
        // A size of 0 means there is no block to read, and the banner strings stay empty.
        if (size != 0 && Platform::getFileVersionInfo(programPath, size, block.data())) {
            const void* value = nullptr;
            std::uint32_t length = 0;
            if (Platform::verQueryValue(block.data(), "\\", &value, &length)) {
                bannerAvailable = true;
                Platform::FixedFileInfo fixed;
                // Copied out of the byte block, so the struct's alignment does not matter.
                std::memcpy(&fixed, value, sizeof fixed);
                std::ostringstream version;
                // The upper 16 bits are the major number, the lower 16 the minor: 0x00020005 gives
                // "2.5".
                version << (fixed.fileVersionMS >> 16) << '.' << (fixed.fileVersionMS & 0xFFFFu);
                bannerVersion = version.str();
                // A text that is not found leaves its string empty; the banner is still printed.
                if (Platform::verQueryValue(block.data(), "\\StringFileInfo\\040904b0\\LegalCopyright",
                                            &value, &length))
                    bannerLegalCopyright = static_cast<const char*>(value);
                if (Platform::verQueryValue(block.data(), "\\StringFileInfo\\040904b0\\OriginalFilename",
                                            &value, &length))
                    bannerOriginalFilename = static_cast<const char*>(value);
            }
        }
    }

    if (bannerAvailable) {
        std::ostringstream banner;
        banner << bannerOriginalFilename << " version " << bannerVersion << " from " << buildDate() << '\n'
               << bannerLegalCopyright << '\n';
        std::cout << banner.str() << std::flush;
    }
}

void printUsage()
{
    std::ostringstream usage;
    usage << "Program Usage: CmdQuarnel [variableName=variableValue]* scriptFile\n"
          << std::string(67, ' ') << '\n'
          << "\t\t\tFor detailed information see CmdQuarnelManual.txt\n";
    std::cout << usage.str() << std::flush;
}

}  // namespace App
