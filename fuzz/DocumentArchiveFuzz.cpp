// Loads arbitrary bytes as a document's object archive into a document
// that holds an object already. A refused archive leaves the document as
// it was; an accepted one replaces its objects, one per archived object,
// and the document saves to an archive that another document loads and
// saves to the same bytes.
#include "netmodel/CCorvaneCtrl.h"
#include "netmodel/CCorvaneDoc.h"
#include "netmodel/CCorvaneObj.h"
#include "netmodel/NetClassRegistry.h"
#include "netmodel/ObjectArchive.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>
#include <variant>
#include <vector>

namespace {

using namespace corvane;

NetClassRegistry MakeClasses()
{
    NetClassRegistry classes;
    classes.Register("CCorvaneObj", [] { return std::make_unique<CCorvaneObj>(); });
    classes.Register("CCorvaneCtrl", [] {
        return std::make_unique<CCorvaneCtrl>(false, false, true, true, 0, 0, Rect{0, 0, 10, 10});
    });
    return classes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::span<const std::uint8_t> input = size == 0 ? std::span<const std::uint8_t>{} : std::span(data, size);
    const NetClassRegistry classes = MakeClasses();

    CCorvaneDoc doc;
    doc.AddObject(std::make_unique<CCorvaneObj>(Rect{1, 2, 30, 40}));
    const std::vector<std::uint8_t> before = doc.SaveObjectArchive();
    if (doc.LoadObjectArchive(input, classes)) {
        if (doc.GetObjectCount() != 1 || doc.SaveObjectArchive() != before)
            std::abort();
        return 0;
    }
    const auto read = ReadObjectArchive(input);
    const auto* objects = std::get_if<std::vector<ArchivedObject>>(&read);
    if (objects == nullptr || static_cast<std::size_t>(doc.GetObjectCount()) != objects->size())
        std::abort();
    for (const auto& object : doc.GetObjects())
        if (object->Owner() != &doc)
            std::abort();

    const std::vector<std::uint8_t> saved = doc.SaveObjectArchive();
    CCorvaneDoc other;
    if (other.LoadObjectArchive(saved, classes) || other.SaveObjectArchive() != saved)
        std::abort();
    return 0;
}
