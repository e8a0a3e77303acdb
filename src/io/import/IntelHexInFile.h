#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "io/IntelHexRecordType.h"
#include "io/TextInFile.h"
#include "io/import/RecordImportBase.h"

namespace Io {
namespace Import {

// Reads an Intel HEX file whole when constructed. Lines that are not records
// are passed over in silence; a record that fails its checks discards all
// data. Parse errors are reported on standard output, never thrown. With a
// watch, the file is read as far as the watch wants, and the data and
// messages count only where it accepts the file: else nothing is kept or
// printed.
class IntelHexInFile : public Io::TextInFile, public RecordImportBase {
public:
    explicit IntelHexInFile(const char* fileName, KeptAddresses kept = KeptAddresses(), TextWatch* watch = nullptr);
    ~IntelHexInFile() override = default;

    // The text is parsed in blocks of about this many bytes, each cut into
    // slices at line ends that are parsed side by side.
    static constexpr std::size_t BlockSize = std::size_t{8} << 20;

    // One slice of lines parsed apart from the others: its data records in
    // file order, their addresses relative to the base address in force
    // where the slice begins until the slice sets one of its own.
    struct Slice {
        struct Piece {
            std::uint64_t address;
            std::size_t offset;
            std::size_t length;
            bool inheritsBase;
        };
        std::string_view text;
        std::vector<Piece> pieces;
        std::vector<unsigned char> bytes;
        bool setsBase = false;
        std::uint64_t base = 0;
        bool setsStart = false;
        std::uint64_t start = 0;
        bool failed = false;
        std::string_view failedLine;  // the record that failed its checks

        void parse();
    };

private:
    // Adds the results of the slices, in order, to the stored data; false
    // once a record failed its checks (the data is then discarded).
    bool takeSlices(std::vector<Slice>& slices, std::size_t count);

    std::uint64_t baseAddress = 0;
    std::string failedLine;
};

}  // namespace Import
}  // namespace Io
