/*
 * Passes the kernel table through untouched, but copies the kind table once into Variant entries,
 * and finds an entry of either by its name.
 */
#include "CrcCatalog.h"

#include "commands/CrcKinds.h"

namespace CrcCatalog {

const std::vector<Kernel>& kernels()
{
    return Util::Crc::GenericCrc::crcKernels();
}

const std::vector<Variant>& variants()
{
    // Built on the first call and not changed afterwards, which keeps the pointers handed out by
    // findVariant valid.
    static const std::vector<Variant> all = [] {
        std::vector<Variant> kinds;
        for (const Parser::WrapperLib::CrcKind& kind : Parser::WrapperLib::crcKinds()) {
            kinds.push_back(Variant{kind.name, kind.width, kind.calculate});
        }
        return kinds;
    }();
    return all;
}

const Kernel* findKernel(const std::string& name)
{
    return Util::Crc::GenericCrc::findCrcKernel(name);
}

const Variant* findVariant(const std::string& name)
{
    for (const Variant& variant : variants()) {
        // This compares the text, not the pointers, and the first match wins.
        if (name == variant.name) return &variant;
    }
    return nullptr;
}

Bytes asciiBytes(const std::string& text)
{
    return Bytes(text.begin(), text.end());
}

}  // namespace CrcCatalog
