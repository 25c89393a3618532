/*
 * Implements the text note icon. Both constructors name it, set its bitmap, allow zero inputs and
 * register its type code. Its record holds two reserved zero bytes and then the note text, which
 * TransferTail writes and reads as the record's tail. Editing goes through CTnoteDialog.
 */
#include "icons/function/CTnoteIcon.h"

#include "base/Cp1252.h"
#include "icons/function/CTnoteDialog.h"
#include "netmodel/NetDrawing.h"
#include "netmodel/RecordTransfer.h"
#include "res/ResourceIds.h"

namespace corvane {
namespace {

// The u16 reserved field at offset 72, always written as zeros.
constexpr std::size_t kReservedBytes = 2;

}  // namespace

CTnoteIcon::CTnoteIcon()
{
    Init();
}

CTnoteIcon::CTnoteIcon(const Rect& position) : CFunctionIcon(position)
{
    Init();
}

void CTnoteIcon::Init()
{
    SetName("Notes");
    SetBitmapId(res::kBitmapNoteBody);
    SetMinimumInputs(0);
    InitIcon(Position().left, Position().top, 0, 0, kTypeCode, false, false, false);
}

void CTnoteIcon::SetText(std::string_view text)
{
    // The text is cut at its first 0 byte and then at kTextLimit, so "ab\0cd" keeps "ab".
    text = text.substr(0, text.find('\0'));
    text_ = std::string(text.substr(0, kTextLimit));
}

std::string CTnoteIcon::DrawnText() const { return Cp1252ToUtf8(text_); }

std::unique_ptr<IconDialog> CTnoteIcon::CreateIconDialog()
{
    return std::make_unique<CTnoteDialog>(*this);
}

void CTnoteIcon::Layout()
{
    // The fixed length stops where the text begins; the text follows as the tail.
    Header().length = kRecordLength;
    CFunctionIcon::Layout();
}

void CTnoteIcon::LayoutHardware()
{
    SetPositionFromRecord();
}

int CTnoteIcon::CheckIconConnections(bool& isolated) const
{
    return CheckConnections(isolated, false, false, false, 0, false, true);
}

void CTnoteIcon::CopyFixedPart(RecordTransfer& t)
{
    t.Zeros(kReservedBytes, "reserved");
}

std::size_t CTnoteIcon::TransferTail(RecordTransfer& t)
{
    return t.NetString(text_, kTextLimit, true, "note text");
}

Size CTnoteIcon::BodySize() const
{
    return kNoteBodySize;
}

}  // namespace corvane
