/*
 * Loads the GPIB library at run time and calls into it through pointers found by name. Load picks
 * the set of names by which find entry exists and resolves each entry of kEntries in order into a
 * local Entries. Only when every entry is found does it copy them into entries_ and set usable_.
 * Each call checks usable_ first, so before a good load or after Release nothing reaches the
 * library and Status reports the error bit. Status and count come from the library's own
 * variables, so they reflect its latest call.
 */
#include "production/GpibLibrary.h"

#include "production/MeterResponse.h"

namespace corvane {

namespace {

// The entries after the find entry, in the order they are looked for, with
// the text shown when one is missing. The two variables are named with the
// "user_" prefix in a library that names its find entry ibfindA.
enum class Slot { Ln, Onl, Clr, Dev, Tmo, Rd, Wrt, Sta, Cnt };
struct EntryName {
    Slot slot;
    std::string_view name;
    std::string_view userName;
    std::string_view missingText;
};
constexpr EntryName kEntries[] = {
    {Slot::Ln, "ibln", "ibln", "ibln address error\n"},
    {Slot::Onl, "ibonl", "ibonl", "ibonl address error\n"},
    {Slot::Clr, "ibclr", "ibclr", "ibclr address error\n"},
    {Slot::Dev, "ibdev", "ibdev", "ibdev address error\n"},
    {Slot::Tmo, "ibtmo", "ibtmo", "ibtmo address error\n"},
    {Slot::Rd, "ibrd", "ibrd", "ibrd address error\n"},
    {Slot::Wrt, "ibwrt", "ibwrt", "ibwrt address error\n"},
    {Slot::Sta, "ibsta", "user_ibsta", "ibsta address error\n"},
    {Slot::Cnt, "ibcnt", "user_ibcnt", "ibcnt address error\n"},
};

// Casts a resolved address to the pointer type of the field it is stored into, whether that is a
// function or a variable.
template <typename Entry> void Take(Entry& entry, void* address) { entry = reinterpret_cast<Entry>(address); }

}  // namespace

GpibLibrary::LoadResult GpibLibrary::Load(const std::string& location, std::string_view shownName)
{
    // Release comes first, so a failed load leaves the object unusable rather than holding the
    // earlier library's entries.
    Release();
    if (!module_.Load(location)) {
        std::string text = "Failed to load ";
        text += shownName;
        text += '\n';
        return {1, std::move(text)};
    }
    bool userNames = false;
    // The find entry is looked up only to choose the names; its address is not kept.
    if (module_.Resolve("ibfind") == nullptr) {
        if (module_.Resolve("ibfindA") == nullptr)
            return {2, "ibfindA address error\n"};
        userNames = true;
    }
    // Entries are gathered in a local copy, so a load that stops at a missing entry leaves
    // entries_ empty.
    Entries found;
    for (const EntryName& entry : kEntries) {
        void* address = module_.Resolve(userNames ? entry.userName : entry.name);
        if (address == nullptr)
            return {2, std::string(entry.missingText)};
        switch (entry.slot) {
        case Slot::Ln: Take(found.ibln, address); break;
        case Slot::Onl: Take(found.ibonl, address); break;
        case Slot::Clr: Take(found.ibclr, address); break;
        case Slot::Dev: Take(found.ibdev, address); break;
        case Slot::Tmo: Take(found.ibtmo, address); break;
        case Slot::Rd: Take(found.ibrd, address); break;
        case Slot::Wrt: Take(found.ibwrt, address); break;
        case Slot::Sta: Take(found.ibsta, address); break;
        case Slot::Cnt: Take(found.ibcnt, address); break;
        }
    }
    entries_ = found;
    usable_ = true;
    // An empty LoadResult means code 0 with no text.
    return {};
}

void GpibLibrary::Release()
{
    usable_ = false;
    entries_ = {};
    module_.Release();
}

int GpibLibrary::OpenDevice(int board, int primaryAddress, int secondaryAddress, int timeoutCode, int sendEoi, int eos)
{
    if (!usable_)
        return -1;
    return entries_.ibdev(board, primaryAddress, secondaryAddress, timeoutCode, sendEoi, eos);
}

bool GpibLibrary::ListenerAt(int device, int primaryAddress, int secondaryAddress)
{
    if (!usable_)
        return false;
    // listener starts at 0, so unless ibln sets it the answer is no listener.
    short listener = 0;
    entries_.ibln(device, primaryAddress, secondaryAddress, &listener);
    return listener != 0;
}

void GpibLibrary::Clear(int device)
{
    if (usable_)
        entries_.ibclr(device);
}

void GpibLibrary::SetTimeout(int device, int timeoutCode)
{
    if (usable_)
        entries_.ibtmo(device, timeoutCode);
}

void GpibLibrary::Write(int device, std::span<const char> bytes)
{
    if (usable_)
        entries_.ibwrt(device, bytes.data(), static_cast<long>(bytes.size()));
}

void GpibLibrary::Read(int device, std::span<char> buffer)
{
    if (usable_)
        entries_.ibrd(device, buffer.data(), static_cast<long>(buffer.size()));
}

// Without a usable library the status is kGpibErrorBit alone, which WriteCommand's error check
// treats as a failure.
int GpibLibrary::Status() const { return usable_ ? *entries_.ibsta : kGpibErrorBit; }

std::optional<long> GpibLibrary::Count() const
{
    if (!usable_)
        return std::nullopt;
    // The count is read through the volatile pointer each time, so it is the value the library
    // last stored.
    return *entries_.ibcnt;
}

}  // namespace corvane
