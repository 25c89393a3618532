/*
 * Turns the code-drawn picture tables into bitmaps and cursors, and registers a maker for each id
 * with the catalogs. MakePicture is the one path from an entry to a bitmap. AllPictures joins the
 * families, and the two Register functions hand the catalogs lambdas that call MakePicture.
 */
#include "res/Pictures.h"

#include "platform/DeviceContext.h"
#include "res/IconStyle.h"
#include "res/PicturePainter.h"
#include "res/PictureTables.h"

namespace corvane::res {

// Draws only when the entry has a draw function; for keyed entries, every kMatte pixel is then
// replaced with kKey. The overflow flag is written only when a pointer is given, and it stays
// false when nothing was drawn.
Bitmap MakePicture(const PictureEntry& entry, bool* labelOverflowed)
{
    Bitmap picture(entry.size.width, entry.size.height);
    bool overflowed = false;
    if (entry.draw != nullptr) {
        MemoryContext dc(picture);
        PicturePainter painter(dc);
        entry.draw(painter);
        overflowed = painter.LabelOverflowed();
    }
    if (entry.keyed) {
        for (int y = 0; y < picture.Height(); ++y)
            for (int x = 0; x < picture.Width(); ++x)
                if (picture.PixelAt(x, y) == colour::kMatte)
                    picture.SetPixel(x, y, colour::kKey);
    }
    if (labelOverflowed != nullptr)
        *labelOverflowed = overflowed;
    return picture;
}

std::vector<PictureEntry> AllPictures()
{
    std::vector<PictureEntry> all;
    for (const auto family :
        {FunctionPictures, HardwarePictures, ReportingPictures, CommWindowPictures, ToolbarPictures, FramePictures,
             WebBarPictures}) {
        const std::span<const PictureEntry> entries = family();
        all.insert(all.end(), entries.begin(), entries.end());
    }
    return all;
}

void RegisterPictures(BitmapCatalog& catalog)
{
    // Each lambda captures its entry by value, because the vector returned by AllPictures is
    // destroyed when the loop ends.
    for (const PictureEntry& entry : AllPictures())
        catalog.Register(entry.id, [entry] { return MakePicture(entry); });
}

void RegisterCursors(CursorCatalog& catalog)
{
    for (const CursorEntry& entry : CursorPictures()) {
        catalog.Register(entry.id, [entry] {
            // Cursors are always made keyed at kCursorSize, so kKey marks the pixels that
            // FromColourKey treats as the colour key.
            const Bitmap picture = MakePicture({entry.id, kCursorSize, entry.draw, true});
            return Cursor::FromColourKey(picture, colour::kKey, entry.hotSpot);
        });
    }
}

}  // namespace corvane::res
