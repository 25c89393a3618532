/*
 * Drives a link drag between icon connectors. A press picks the source connector under the
 * pointer. Each move stretches its rubber line and shows a cursor for what lies below. The release
 * links the connector found there when CanConnect allows it, and shows any refusal in the status
 * bar. The source icon and connector are held across the drag, so every handler after the press
 * first forgets them if the icon left the document. EndDrag resets all drag state and makes the
 * select tool current, and the release then restarts a select press.
 */
#include "netmodel/CConnectionTool.h"

#include "base/Cp1252.h"
#include "netmodel/CConnector.h"
#include "netmodel/CCorvaneDoc.h"
#include "netmodel/CCorvaneIcon.h"
#include "netmodel/CCorvaneView.h"
#include "netmodel/CToolSet.h"
#include "netmodel/ConnectorTypes.h"
#include "netmodel/EditorEnvironment.h"
#include "netmodel/LinkRefusal.h"
#include "netmodel/NetDrawing.h"
#include "platform/DeviceContext.h"

namespace corvane {

namespace {

constexpr int kCrossCursor = 32515;
// Target hit codes of outputs: the link then ends at the source.
constexpr int kFirstOutputHit = 13;
constexpr int kLastOutputHit = 17;

}  // namespace

void CConnectionTool::OnLButtonDown(CCorvaneView& view, unsigned flags, Point point)
{
    const Point logical = ToDoc(view, point);
    CCorvaneDoc* document = view.GetDocument();
    // A press on anything but an icon, or in a view without a document, leaves no source.
    sourceIcon_ = document != nullptr ? dynamic_cast<CCorvaneIcon*>(document->ObjectAt(logical)) : nullptr;
    sourceConnector_ = nullptr;
    if (sourceIcon_ != nullptr) {
        // Only the connector under this press counts, not one a hover left.
        sourceIcon_->SetDraggedConnector(nullptr);
        sourceIcon_->HitTestConnect(logical, &view, nullptr, nullptr);
        sourceConnector_ = sourceIcon_->DraggedConnector();
        if (sourceConnector_ == nullptr)
            sourceIcon_ = nullptr;
    }
    // With no connector under the press the select tool takes over, but the press still goes on to
    // the base tool below.
    if (sourceIcon_ == nullptr)
        Tools().SetCurrentKind(tool_kind::kSelect);
    handle_ = 1;
    lastLogical_ = logical;
    CCorvaneTool::OnLButtonDown(view, flags, point);
}

void CConnectionTool::OnMouseMove(CCorvaneView& view, unsigned flags, Point point)
{
    DropVanishedSource(view);
    if (sourceIcon_ == nullptr) {
        CCorvaneTool::OnMouseMove(view, flags, point);
        return;
    }
    const Point logical = ToDoc(view, point);
    // The link end follows the pointer, and DrawFeedback draws the rubber line up to it for an
    // output.
    sourceConnector_->SetLinkEnd(logical);
    TrackAutoScroll(view, point, autoScroll_);

    CCorvaneObj* object = view.GetDocument()->ObjectAt(logical);
    if (auto* icon = dynamic_cast<CCorvaneIcon*>(object)) {
        // Another icon's dragged connector is cleared first, so the hit test below reflects only
        // the connector under the pointer now; the source keeps its own.
        if (icon != sourceIcon_)
            icon->SetDraggedConnector(nullptr);
        // The hit test is given the source, so a target with a single input or output can snap to
        // it (CCorvaneIcon::HitTestConnect), and the cursor shows the result.
        ShowCursor(view, icon->GetHandleCursor(icon->HitTestConnect(logical, &view, sourceConnector_, sourceIcon_)));
    } else if (object != nullptr) {
        ShowCursor(view, object->GetHandleCursor(object->HitTestHandles(logical, &view)));
    } else {
        ShowCursor(view, kCrossCursor);
    }
    view.Invalidate();
    Tools().SetLastPoint(point);
    lastLogical_ = logical;
}

void CConnectionTool::OnLButtonUp(CCorvaneView& view, unsigned flags, Point point)
{
    StopAutoScroll(view, autoScroll_);
    DropVanishedSource(view);
    if (sourceIcon_ != nullptr) {
        const Point logical = ToDoc(view, point);
        CCorvaneDoc* document = view.GetDocument();
        auto* target = dynamic_cast<CCorvaneIcon*>(document->ObjectAt(logical));
        if (target != nullptr) {
            // Only the connector under the release counts, not one that
            // the pointer passed on its way.
            if (target != sourceIcon_)
                target->SetDraggedConnector(nullptr);
            const int hitCode = target->HitTestConnect(logical, &view, sourceConnector_, sourceIcon_);
            // The message is shown before any linking; Refusal gives an empty text for a release
            // that makes a link.
            const std::string refusal = Refusal(target);
            if (!refusal.empty())
                view.Environment().ShowStatusMessage(refusal);
            // A link is made, and the document marked modified, only when a target connector was
            // found and CanConnect passes. CanConnect itself ends the drag when the target
            // connector is missing.
            if (target->DraggedConnector() != nullptr && CanConnect(target)) {
                Connect(target, hitCode);
                document->SetModified(true);
            }
        }
        // The target's dragged connector is cleared too, so neither icon keeps one after the
        // release.
        EndDrag(target);
        // The view restarts a select press at this point, with the select tool now current, before
        // the base release handler runs.
        view.StartSelectPress(flags, point);
    }
    CCorvaneTool::OnLButtonUp(view, flags, point);
    // The replayed press may have started another drag from a connector
    // under the point, which this release has just ended.
    if (sourceIcon_ != nullptr && Tools().CurrentKind() != Kind())
        EndDrag(nullptr);
    view.Invalidate();
}

void CConnectionTool::OnCancel(CCorvaneView& view)
{
    StopAutoScroll(view, autoScroll_);
    DropVanishedSource(view);
    EndDrag(nullptr);
    // Capture is released only when the view holds it.
    if (view.HasCapture())
        view.ReleaseCapture();
    view.Invalidate();
    CCorvaneTool::OnCancel(view);
}

void CConnectionTool::DrawFeedback(CCorvaneView& /*view*/, DeviceContext& dc) const
{
    // Nothing is drawn for a dragged input, which draws its own line, nor before a move has set a
    // link end.
    if (sourceConnector_ == nullptr || sourceConnector_->IsInput() || !sourceConnector_->HasLinkEnd())
        return;
    // The pen colour follows the source's data type. The old pen is put back, so the caller's
    // context is left as it was.
    const Pen oldPen = dc.SelectPen(SolidPen(ConnectorColour(sourceConnector_->GetDataType(), false)));
    dc.MoveTo(sourceConnector_->GetLinkAnchorPoint());
    dc.LineTo(sourceConnector_->LinkEnd());
    dc.SelectPen(oldPen);
}

std::string CConnectionTool::Refusal(const CCorvaneIcon* target) const
{
    if (target == nullptr || sourceIcon_ == nullptr || sourceConnector_ == nullptr)
        return {};
    // A release on the source icon itself is refused with the text LinkRefusal builds for these
    // fixed ends.
    if (target == sourceIcon_)
        return LinkRefusal({true, false, 0, 0});
    const CConnector* targetConnector = target->DraggedConnector();
    const bool fromOutput = !sourceConnector_->IsOnInputSide();
    // An icon with a link hint explains itself when it is reached from an output and its own
    // connector is missing or refused. For example, name X and hint Y give "No link: X: Y.", with
    // the name converted from CP-1252.
    if (fromOutput && !target->LinkHint().empty()
        && (targetConnector == nullptr || !LinkRefusal(Ends(*targetConnector)).empty())) {
        std::string text = "No link: ";
        text += Cp1252ToUtf8(target->Name());
        text += ": ";
        text += target->LinkHint();
        text += '.';
        return text;
    }
    // When no connector is under the release, the text depends only on whether the target has any
    // inputs at all.
    if (targetConnector == nullptr)
        return NoConnectorRefusal(Cp1252ToUtf8(target->Name()), target->TotalInputs() > 0);
    return LinkRefusal(Ends(*targetConnector));
}

LinkEnds CConnectionTool::Ends(const CConnector& targetConnector) const
{
    LinkEnds ends;
    ends.sameSide = sourceConnector_->IsOnInputSide() == targetConnector.IsOnInputSide();
    // The unsettled bit is masked off, as in CanConnect, so a connector whose type is not yet
    // settled is judged by its base type.
    ends.sourceType = sourceConnector_->GetDataType() & ~data_type::kUnsettled;
    ends.targetType = targetConnector.GetDataType() & ~data_type::kUnsettled;
    return ends;
}

bool CConnectionTool::CanConnect(CCorvaneIcon* target)
{
    CConnector* targetConnector = target != nullptr ? target->DraggedConnector() : nullptr;
    if (targetConnector == nullptr || sourceIcon_ == nullptr || sourceConnector_ == nullptr) {
        EndDrag(target);
        return false;
    }
    // Unlike the missing-connector case, these refusals leave the drag running; OnLButtonUp ends
    // it right afterwards anyway.
    if (target == sourceIcon_)
        return false;
    if (!sourceConnector_->HasLinkEnd())
        return false;
    // An output joins only an input, and an input only an output: two connectors on the same side
    // never join.
    if (sourceConnector_->IsOnInputSide() == targetConnector->IsOnInputSide())
        return false;

    const int source = sourceConnector_->GetDataType() & ~data_type::kUnsettled;
    const int other = targetConnector->GetDataType() & ~data_type::kUnsettled;
    constexpr int kDataOrLogic = data_type::kData | data_type::kLogic;
    // Equal types always join. Otherwise an adapting side joins only when the facing side has the
    // data or logic bit. For example, data facing logic is refused, while an adapting type facing
    // logic passes.
    if (source == other)
        return true;
    if ((source & data_type::kAdapts) != 0)
        return (other & kDataOrLogic) != 0;
    if ((other & data_type::kAdapts) != 0)
        return (source & kDataOrLogic) != 0;
    return false;
}

void CConnectionTool::Connect(CCorvaneIcon* target, int hitCode)
{
    if (target == nullptr || sourceIcon_ == nullptr)
        return;
    // A hit on one of the target's outputs means the target sends, so the source icon records the
    // link; any other hit has the target record it from the source.
    if (hitCode >= kFirstOutputHit && hitCode <= kLastOutputHit)
        sourceIcon_->LinkFrom(*target, hitCode);
    else
        target->LinkFrom(*sourceIcon_, hitCode);
    // Both dragged connectors are cleared once the link exists.
    sourceIcon_->SetDraggedConnector(nullptr);
    target->SetDraggedConnector(nullptr);
}

void CConnectionTool::EndDrag(CCorvaneIcon* target)
{
    if (sourceIcon_ != nullptr) {
        if (sourceConnector_ != nullptr)
            sourceConnector_->SetLinkEnd({});
        CCorvaneIcon* icon = sourceIcon_;
        sourceConnector_ = nullptr;
        sourceIcon_ = nullptr;
        icon->SetDraggedConnector(nullptr);
        // An input dragged from keeps its link: its end is renewed from
        // the record after the rubber line borrowed it.
        icon->LayoutConnectors();
    }
    if (target != nullptr)
        target->SetDraggedConnector(nullptr);
    // The select tool becomes current in every case, even when there was no drag to end.
    Tools().SetCurrentKind(tool_kind::kSelect);
}

void CConnectionTool::DropVanishedSource(CCorvaneView& view)
{
    // A source deleted from the document during the drag is forgotten here rather than used.
    if (sourceIcon_ != nullptr && !Holds(view.GetDocument(), sourceIcon_)) {
        sourceIcon_ = nullptr;
        sourceConnector_ = nullptr;
    }
}

}  // namespace corvane
