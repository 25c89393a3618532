/*
 * Holds the launch screen's drawn objects, plus a card manager built from the application and the
 * services' card settings and media probe. Hit tests turn a document point into a one-pixel probe
 * rectangle. HitTest searches from the last added object back, so the topmost object wins.
 * HitTestSelectable searches from the first and accepts only clickable controls. The view rebuilds
 * the picture by clearing it with DeleteAllObjects and adding every object again.
 */
#include "commwindow/CLaunchDoc.h"

#include "commwindow/CommWindowServices.h"
#include "netmodel/CCorvaneCtrl.h"
#include "netmodel/CCorvaneObj.h"
#include "platform/Application.h"

namespace corvane {

namespace {

// A 1x1 probe, so Intersects really asks whether the single point lies inside an object.
constexpr Size kProbeSize{1, 1};

}  // namespace

CLaunchDoc::CLaunchDoc(CommWindowServices& services)
    : cardManager_(Application::Instance(), services.CardSettingsSource(), services.MediaProbe())
{
    SetTitle(kTitle);
}

// The card manager stops its worker as it goes, before the base goes.
CLaunchDoc::~CLaunchDoc() = default;

CCorvaneObj* CLaunchDoc::HitTest(Point point) const
{
    const Rect probe = Rect::FromPointAndSize(point, kProbeSize);
    // The topmost object first: the last drawn is hit first.
    const auto& objects = GetObjects();
    for (auto object = objects.rbegin(); object != objects.rend(); ++object) {
        if ((*object)->Intersects(probe))
            return object->get();
    }
    return nullptr;
}

// Unlike HitTest, this searches from the first added object and skips anything that is not a
// clickable CCorvaneCtrl.
CCorvaneObj* CLaunchDoc::HitTestSelectable(Point point) const
{
    const Rect probe = Rect::FromPointAndSize(point, kProbeSize);
    for (const auto& object : GetObjects()) {
        const auto* item = dynamic_cast<const CCorvaneCtrl*>(object.get());
        if (item != nullptr && item->IsClickable() && object->Intersects(probe))
            return object.get();
    }
    return nullptr;
}

CCorvaneObj* CLaunchDoc::GetObjectAt(int index) const
{
    // Any out-of-range index, negative ones included, gives nullptr instead of reaching past the
    // list.
    if (index < 0 || index >= GetObjectCount())
        return nullptr;
    return GetObjects()[static_cast<std::size_t>(index)].get();
}

void CLaunchDoc::DeleteAllObjects()
{
    // Removes from the back each time, so each RemoveObject gets the current last object; the loop
    // stops when the count reaches zero.
    while (GetObjectCount() > 0)
        RemoveObject(*GetObjects().back());
}

bool CLaunchDoc::OnNewDocument()
{
    SetTitle(kTitle);
    // The title is set before the base runs; if the base fails, the paper colour is left unset.
    if (!CCorvaneDoc::OnNewDocument())
        return false;
    SetPaperColor(kPaperColour);
    return true;
}

bool CLaunchDoc::OnOpenDocument(const std::filesystem::path& path)
{
    // Unsaved changes are offered for saving before the base opens the new file.
    if (IsModified())
        SaveModified();
    return CCorvaneDoc::OnOpenDocument(path);
}

}  // namespace corvane
