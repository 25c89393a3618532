/*
 * Keeps a net icon in two matching forms: the drawn body with its connectors, and the record
 * header and link tables that describe it in the net's data. InitIcon and ConfigureChannels set
 * the connector counts and the special inputs, then lay out the position and connectors.
 * SyncRecordPosition and SetPositionFromRecord keep the record's x and y in step with the drawn
 * rectangle. One int addresses each input slot: kEnableSlot and kTriggerSlot for the two logic
 * inputs, 0 up to kMaxInputs for the others, with an optional select input in slot 0. Hit testing
 * picks the nearest connector hot area and keeps it as the dragged connector for the connect tool.
 */
#include "netmodel/CCorvaneIcon.h"

#include "base/Cp1252.h"
#include "netmodel/CCorvaneDoc.h"
#include "netmodel/ConnectorTypes.h"
#include "netmodel/IconDialog.h"
#include "netmodel/NetDrawing.h"
#include "platform/BitmapCatalog.h"
#include "platform/DeviceContext.h"

#include <algorithm>
#include <limits>

namespace corvane {
namespace {

constexpr std::uint16_t kNewIconWarningFlags = 0x000F;
constexpr int kPlacingMargin = 8;
constexpr int kPlacingLeft = 10;

std::uint16_t ClampCoordinate(int value)
{
    // Record coordinates are 16-bit unsigned: for example, -5 becomes 0 and 70000 becomes 65535.
    return static_cast<std::uint16_t>(std::clamp(value, 0, static_cast<int>(std::numeric_limits<std::uint16_t>::max())));
}

Rect PlacingRect(Rect rect)
{
    // Only the left edge moves when it is negative, and then all sides grow by 8. For example,
    // {-4, 0, 40, 40} becomes {10, 0, 40, 40} and then {2, -8, 48, 48}.
    if (rect.left < 0)
        rect.left = kPlacingLeft;
    return rect.Normalized().Inflated(kPlacingMargin, kPlacingMargin);
}

}  // namespace

CCorvaneIcon::CCorvaneIcon()
{
    // The enable and trigger inputs are built here, owned by this icon. The array connectors get
    // only their owner; their kind, position and type come from CreateConnectors, InitIcon or
    // ConfigureChannels.
    SetType(object_type::kIconOrControl);
    SetHardwareLayout(false);
    SetSecondFlag(false);
    SetDrawHandles(false);
    SetDeletable(true);
    enable_ = CInput(connector_kind::kEnableInput, false, true, kEnableInputPoint, data_type::kLogic, this);
    trigger_ = CInput(connector_kind::kTriggerInput, false, true, kTriggerInputPoint, data_type::kLogic, this);
    for (CInput& input : inputs_)
        input.SetOwner(this);
    for (COutput& output : outputs_)
        output.SetOwner(this);
}

CCorvaneIcon::CCorvaneIcon(const Rect& position) : CCorvaneIcon()
{
    // The icon's position is the given rectangle turned into a placing rectangle, margin included.
    SetPosition(PlacingRect(position));
}

CCorvaneIcon::~CCorvaneIcon() = default;

InputLink* CCorvaneIcon::RecordLink(int slot)
{
    // The non-const overload reuses the const lookup; casting the result back is sound because
    // this object is non-const here.
    return const_cast<InputLink*>(std::as_const(*this).RecordLink(slot));
}

const InputLink* CCorvaneIcon::RecordLink(int slot) const
{
    // Slots map to the header's enable and trigger links or to the input link table; any other
    // slot gives null.
    if (slot == kEnableSlot)
        return &header_.enable;
    if (slot == kTriggerSlot)
        return &header_.trigger;
    if (slot >= 0 && slot < static_cast<int>(kMaxInputs))
        return &inputLinks_[static_cast<std::size_t>(slot)];
    return nullptr;
}

CInput* CCorvaneIcon::InputConnector(int slot)
{
    if (slot == kEnableSlot)
        return &enable_;
    if (slot == kTriggerSlot)
        return &trigger_;
    if (slot >= 0 && slot < static_cast<int>(kMaxInputs))
        return &inputs_[static_cast<std::size_t>(slot)];
    return nullptr;
}

// The match is by address, so only this icon's own connectors are found.
std::optional<int> CCorvaneIcon::InputSlotOf(const CConnector* connector) const
{
    if (connector == &enable_)
        return kEnableSlot;
    if (connector == &trigger_)
        return kTriggerSlot;
    for (std::size_t i = 0; i < inputs_.size(); ++i)
        if (connector == &inputs_[i])
            return static_cast<int>(i);
    return std::nullopt;
}

std::optional<int> CCorvaneIcon::OutputIndexOf(const CConnector* connector) const
{
    for (std::size_t i = 0; i < outputs_.size(); ++i)
        if (connector == &outputs_[i])
            return static_cast<int>(i);
    return std::nullopt;
}

void CCorvaneIcon::SetName(std::string_view text)
{
    // The name is cut at the first NUL. The header keeps only the first kIconNameMaxBytes bytes,
    // while name_ and the caption keep the whole text.
    name_ = std::string(text.substr(0, text.find('\0')));
    header_.name = name_.substr(0, kIconNameMaxBytes);
    // The name stays in record bytes; the caption is drawn as the user typed it.
    caption_ = Cp1252ToUtf8(name_);
}

void CCorvaneIcon::InitIcon(int x, int y, int inputCount, int outputCount, std::uint16_t typeCode, bool triggerActive,
    bool enableActive, bool selectInput)
{
    // Layout below gives the icon a new id when this reset leaves the id at 0; the owner is told
    // at once that the id changed.
    header_ = IconRecordHeader{};
    if (Owner() != nullptr)
        Owner()->OnIconIdChanged();
    header_.warningFlags = kNewIconWarningFlags;
    header_.x = ClampCoordinate(x);
    header_.y = ClampCoordinate(y);
    extraInputs_ = selectInput ? 1 : 0;
    // When a select input is requested it takes one slot, so the data inputs are clamped to
    // kMaxInputs minus one.
    inputCount_ = std::clamp(inputCount, 0, static_cast<int>(kMaxInputs) - extraInputs_);
    outputCount_ = std::clamp(outputCount, 0, static_cast<int>(kMaxOutputs));
    hasInputTable_ = TotalInputs() > 0;
    inputLinks_.fill(InputLink{});
    outputEntries_.fill(OutputEntry{});
    header_.typeWord = typeCode;

    enable_ = CInput(connector_kind::kEnableInput, enableActive, true, kEnableInputPoint, data_type::kLogic, this);
    trigger_ = CInput(connector_kind::kTriggerInput, triggerActive, true, kTriggerInputPoint, data_type::kLogic, this);
    // The select input always sits in slot 0 and is always active.
    if (selectInput)
        inputs_[0] = CInput(connector_kind::kSelectInput, true, true, kSelectInputPoint, data_type::kLogic, this);
    Layout();

    // name_ survives the header reset, so the name is copied back into the fresh header.
    header_.name = name_.substr(0, kIconNameMaxBytes);
    caption_ = Cp1252ToUtf8(name_);
    header_.trigger.flags = 0;
    header_.enable.flags = 0;
    // The flags follow the types of the connectors as they stand; InitIcon does not build the data
    // connectors itself.
    SetLinkFlagsFromTypes();
    LayoutConnectors();
}

void CCorvaneIcon::SetLinkFlagsFromTypes()
{
    // A connector without the logic bit gets kInputLinkPlainFlags, and a logic one gets 0; outputs
    // use the same flag values.
    for (int i = 0; i < TotalInputs(); ++i)
        inputLinks_[static_cast<std::size_t>(i)].flags =
            (inputs_[static_cast<std::size_t>(i)].GetDataType() & data_type::kLogic) == 0 ? kInputLinkPlainFlags : 0;
    for (int i = 0; i < outputCount_; ++i)
        outputEntries_[static_cast<std::size_t>(i)].flags =
            (outputs_[static_cast<std::size_t>(i)].GetDataType() & data_type::kLogic) == 0 ? kInputLinkPlainFlags : 0;
}

void CCorvaneIcon::ConfigureChannels(bool triggerActive, bool enableActive, bool selectInput)
{
    SetType(object_type::kIconOrControl);
    // A select input replaces one of the existing data inputs instead of adding a slot, and only
    // when none is reserved yet and there is an input to give up. For example, 3 inputs become the
    // select input plus 2.
    if (selectInput && extraInputs_ == 0 && inputCount_ > 0) {
        extraInputs_ = 1;
        --inputCount_;
    }
    LayoutHardware();
    enable_ = CInput(connector_kind::kEnableInput, enableActive, true, kEnableInputPoint, data_type::kLogic, this);
    trigger_ = CInput(connector_kind::kTriggerInput, triggerActive, true, kTriggerInputPoint, data_type::kLogic, this);
    if (selectInput)
        inputs_[0] = CInput(connector_kind::kSelectInput, true, true, kSelectInputPoint, data_type::kLogic, this);
    LayoutHardware();
    SetLinkFlagsFromTypes();
    LayoutConnectors();
}

void CCorvaneIcon::SetConnectorCounts(int inputCount, int outputCount, bool selectInput)
{
    // Unlike InitIcon, this never turns hasInputTable_ off once it is set.
    extraInputs_ = selectInput ? 1 : 0;
    inputCount_ = std::clamp(inputCount, 0, static_cast<int>(kMaxInputs) - extraInputs_);
    outputCount_ = std::clamp(outputCount, 0, static_cast<int>(kMaxOutputs));
    hasInputTable_ = hasInputTable_ || TotalInputs() > 0;
    // Every input link is cleared, even past the new count, while output links are rebound only
    // for the outputs kept.
    for (InputLink& link : inputLinks_)
        ClearInputLink(link);
    for (int i = 0; i < outputCount_; ++i)
        BindOutputLinks(i);
}

void CCorvaneIcon::CreateConnectors(bool inputs, int dataType, bool pair, bool secondOutput)
{
    // The count doubles for a pair and again for a second output. For example, pair plus second
    // output gives 4, and slots 2 and 3, the upper half, get the unsettled bit.
    int count = pair ? 2 : 1;
    if (secondOutput)
        count *= 2;
    const int kind = inputs ? connector_kind::kDataInput : connector_kind::kOutput;
    const int first = inputs ? extraInputs_ : 0;
    // Inputs keep at least the current input count active. At least 4 connectors are built, so
    // inactive spares exist, but never past the array end after the select slot. For example, one
    // output gives active 1 and made 4, where there is room for 4.
    const int active = inputs ? std::max(count, inputCount_) : count;
    const int limit = inputs ? static_cast<int>(kMaxInputs) : static_cast<int>(kMaxOutputs);
    const int made = std::min(std::max(active, 4), limit - first);
    for (int i = 0; i < made; ++i) {
        const bool on = i < active;
        const bool unsettled = secondOutput && i >= count / 2 && i < count;
        const int type = unsettled ? (dataType | data_type::kUnsettled) : dataType;
        // Positions are spread over the active count, so the inactive spares fall below the last
        // active connector.
        const Point at = GetConnectorPoint(i + 1, std::max(active, 1), kind);
        if (inputs)
            inputs_[static_cast<std::size_t>(first + i)] = CInput(kind, on, false, at, type, this);
        else
            outputs_[static_cast<std::size_t>(i)] = COutput(kind, on, false, at, type, this);
    }
}

Point CCorvaneIcon::GetConnectorPoint(int n, int count, int kind)
{
    // Kinds above 6 sit at x -9 and the others at x 33; the step is 32 times the connectors per
    // side, divided by the count. For example, 3 connectors give perSide 1 and step 10, so y is 2,
    // 12, 22; 5 connectors give perSide 2 and step 12.
    const int perSide = std::max(1, (count + 3) / 4);
    const int step = count > 0 ? perSide * 32 / count : 0;
    return {kind > 6 ? -9 : 33, step * (n - 1) + 2};
}

Size CCorvaneIcon::BodySize() const
{
    return IsHardwareLayout() ? kHardwareBodySize : kIconBodySize;
}

void CCorvaneIcon::Layout()
{
    labelFlags_ = 0;
    // Label flags are reset, and an icon whose id is still 0 takes the owner's next id.
    if (header_.uniqueId == 0 && Owner() != nullptr)
        SetUniqueId(Owner()->TakeNextIconId());
    SetPositionFromRecord();
    LayoutConnectors();
}

void CCorvaneIcon::LayoutHardware()
{
    // The body the icon draws (32 x 64 with the hardware layout), so that
    // all of it can be clicked.
    SetPositionFromRecord();
    BuildConnectors();
}

void CCorvaneIcon::SetPositionFromRecord()
{
    // The drawn rectangle is rebuilt from the record's x and y and the body size, the reverse of
    // SyncRecordPosition.
    SetPosition(Rect::FromPointAndSize({header_.x, header_.y}, BodySize()));
}

void CCorvaneIcon::SyncRecordPosition()
{
    // Positions that are negative or too large are clamped to the record's 16-bit range, so the
    // record can then differ from the drawn rectangle.
    header_.x = ClampCoordinate(Position().left);
    header_.y = ClampCoordinate(Position().top);
}

void CCorvaneIcon::SetUniqueId(std::uint16_t id)
{
    header_.uniqueId = id;
    if (Owner() != nullptr)
        Owner()->OnIconIdChanged();
}

void CCorvaneIcon::LayoutConnectors()
{
    PlaceConnectors();
    // Connectors are placed before the links are rebuilt from them, and then each output is
    // rebound.
    LinkAllConnectors();
    for (int i = 0; i < outputCount_; ++i)
        BindOutputLinks(i);
}

void CCorvaneIcon::PlaceConnectors()
{
    const Point origin = Position().TopLeft();
    enable_.SetPosition(kEnableInputPoint);
    enable_.SetHotRect(origin + kEnableInputPoint);
    trigger_.SetPosition(kTriggerInputPoint);
    trigger_.SetHotRect(origin + kTriggerInputPoint);
    for (int i = 0; i < static_cast<int>(kMaxInputs); ++i) {
        CInput& input = inputs_[static_cast<std::size_t>(i)];
        // Slots before extraInputs_ hold the select input, and data inputs are numbered from 1
        // after it. Slots past the total are switched off and lose their link end.
        if (i < extraInputs_) {
            input.SetPosition(kSelectInputPoint);
        } else if (i < TotalInputs()) {
            input.SetPosition(GetConnectorPoint(i - extraInputs_ + 1, inputCount_, connector_kind::kDataInput));
        } else {
            input.SetActive(false);
            input.SetLinkEnd({});
        }
        // Every slot, active or not, gets a hot area at its position, offset by the icon's
        // top-left corner.
        input.SetHotRect(origin + input.Position());
    }
    for (int i = 0; i < static_cast<int>(kMaxOutputs); ++i) {
        COutput& output = outputs_[static_cast<std::size_t>(i)];
        if (i < outputCount_) {
            output.SetPosition(GetConnectorPoint(i + 1, outputCount_, connector_kind::kOutput));
        } else {
            output.SetActive(false);
        }
        output.SetHotRect(origin + output.Position());
    }
}

int CCorvaneIcon::HitTestConnectors(Point point, const NetObjectView* view)
{
    struct Candidate {
        CConnector* connector;
        int code;
    };
    // The enable and trigger inputs are candidates whatever the counts are.
    std::vector<Candidate> candidates{{&enable_, connector_hit::kEnableInput},
        {&trigger_, connector_hit::kTriggerInput}};
    for (int i = 0; i < TotalInputs(); ++i)
        candidates.push_back({&inputs_[static_cast<std::size_t>(i)],
            i < extraInputs_ ? connector_hit::kSelectInput : connector_hit::kInput});
    for (int i = 0; i < outputCount_; ++i)
        candidates.push_back({&outputs_[static_cast<std::size_t>(i)], connector_hit::kOutput});

    // Of the connectors whose hot area holds the point, the one with the nearest centre wins. On
    // equal distance the earlier candidate stays, so enable beats trigger and inputs beat outputs.
    const Candidate* nearest = nullptr;
    long best = 0;
    for (const Candidate& c : candidates) {
        if (!c.connector->HitTest(point))
            continue;
        const Point d = point - c.connector->HotRect().Centre();
        const long distance = static_cast<long>(d.x) * d.x + static_cast<long>(d.y) * d.y;
        if (nearest == nullptr || distance < best) {
            nearest = &c;
            best = distance;
        }
    }
    // With no connector hit, the icon falls back to its handle hit codes and leaves dragged_ as it
    // was.
    if (nearest == nullptr)
        return HitTestHandles(point, view);
    dragged_ = nearest->connector;
    return nearest->code;
}

int CCorvaneIcon::HitTestConnect(Point point, const NetObjectView* view, CConnector* peer, CCorvaneIcon* peerIcon)
{
    // An icon never links to itself, so the hit code is 0.
    if (peerIcon == this)
        return 0;
    const int base = HitTestHandles(point, view);
    // The connector is chosen wherever the pointer is in two cases: a drag from an input over an
    // icon with one output, and a drag from a non-logic output over an icon with one input. A
    // logic output gets the input only when the handle test gives 1.
    if (peer != nullptr && peer->IsInput() && outputCount_ == 1) {
        dragged_ = &outputs_[0];
        return connector_hit::kOutput;
    }
    if (peer != nullptr && !peer->IsInput() && TotalInputs() == 1
        && ((peer->GetDataType() & data_type::kLogic) == 0 || base == 1)) {
        dragged_ = &inputs_[0];
        return connector_hit::kInput;
    }
    return HitTestConnectors(point, view);
}

int CCorvaneIcon::GetHandleCursor(int hitCode) const
{
    // Codes 10 to 13 and 18 give their cursor only when that connector is active or present. Every
    // other code from 14 to 30 always gives its own cursor, and anything else goes to the base
    // class.
    switch (hitCode) {
    case 10: if (enable_.IsActive()) return 167; break;
    case 11: if (trigger_.IsActive()) return 137; break;
    case 12: if (extraInputs_ > 0 && inputs_[0].IsActive()) return 166; break;
    case 13: if (outputCount_ > 0) return 280; break;
    case 18: if (TotalInputs() > 0) return 279; break;
    case 14: return 466;
    case 15: return 546;
    case 16: return 544;
    case 17: return 599;
    case 19: return 570;
    case 20: return 569;
    case 21: return 577;
    case 22: return 578;
    case 23: return 580;
    case 24: return 579;
    case 25: return 575;
    case 26: return 576;
    case 27: return 598;
    case 28: return 574;
    case 29: return 573;
    case 30: return 597;
    default: break;
    }
    return CCorvaneObj::GetHandleCursor(hitCode);
}

void CCorvaneIcon::Draw(DeviceContext& dc, BitmapCatalog& pictures)
{
    const Pen oldPen = dc.SelectPen(DrawingPen());
    const Brush oldBrush = dc.SelectBrush(DrawingBrush());

    // Links are drawn before the body picture, so the picture lies over their ends.
    enable_.DrawLink(dc);
    trigger_.DrawLink(dc);
    for (int i = 0; i < TotalInputs(); ++i)
        inputs_[static_cast<std::size_t>(i)].DrawLink(dc);
    for (int i = 0; i < outputCount_; ++i)
        outputs_[static_cast<std::size_t>(i)].DrawLink(dc);

    const Rect body = Rect::FromPointAndSize(Position().TopLeft(), BodySize());
    const Bitmap& picture = pictures.Get(bitmapId_, BodySize());
    // The picture is centred on the body: for example, a 24-wide picture on a 32-wide body starts
    // 4 in from the left.
    const Point at{body.left + (body.Width() - picture.Width()) / 2, body.top + (body.Height() - picture.Height()) / 2};
    dc.CopyBitmap(at, picture, Rect::FromPointAndSize({0, 0}, picture.Extent()));

    const BackgroundMode oldMode = dc.SetBackgroundMode(BackgroundMode::Transparent);
    const RgbColour oldColour = dc.SetTextColour({0, 0, 0});
    if (const std::string text = DrawnText(); !text.empty()) {
        Rect inside = body;
        dc.DrawText(inside, text, text_format::kCenter | text_format::kVCenter | text_format::kSingleLine);
    }
    // The caption is the document's to draw: where it goes depends on the
    // icons and captions around it (IconCaptions.h).
    dc.SetTextColour(oldColour);
    dc.SetBackgroundMode(oldMode);
    // The brush and pen are put back in the reverse order of their selection.
    dc.SelectBrush(oldBrush);
    dc.SelectPen(oldPen);
}

void CCorvaneIcon::MoveTo(const Rect& position, NetObjectView* view)
{
    CCorvaneObj::MoveTo(position, view);
    // The record position follows the move, and then the connectors and links are laid out at the
    // new place.
    SyncRecordPosition();
    LayoutConnectors();
}

bool CCorvaneIcon::IntersectsRect(const Rect& rect) const
{
    // Icons are hit-tested with the same 8-unit margin used for placing, so a rectangle that only
    // nears an icon still catches it.
    return Position().Normalized().Inflated(kPlacingMargin, kPlacingMargin).Intersects(rect.Normalized());
}

void CCorvaneIcon::OnOpen()
{
    // A second dialog is never opened for this icon while one is running.
    if (dialogOpen_)
        return;
    std::unique_ptr<IconDialog> dialog = CreateIconDialog();
    if (!dialog)
        return;
    dialogOpen_ = true;
    const bool ok = dialog->RunModal();
    dialogOpen_ = false;
    // A cancelled dialog changes nothing. On OK the document is marked modified and repainted
    // before OnDialogOk runs.
    if (!ok)
        return;
    if (Owner() != nullptr) {
        Owner()->SetModified(true);
        Owner()->UpdateAllViews(nullptr);
    }
    OnDialogOk();
}

}  // namespace corvane
