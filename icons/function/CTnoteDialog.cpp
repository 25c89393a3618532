/*
 * Edits a text note. The constructor converts the icon's Windows-1252 text to UTF-8 and keeps a
 * copy as the opening text. DoDataExchange binds the text to the edit under kTextLimit.
 * ValidateFields runs the code page check against the opening text. ApplyToIcon converts the text
 * back and stores it in the icon.
 */
#include "icons/function/CTnoteDialog.h"

#include "base/Cp1252.h"
#include "icons/function/CTnoteIcon.h"
#include "platform/DataExchange.h"
#include "platform/EditControl.h"
#include "res/ResourceIds.h"
#include "res/TnoteDialog.h"
#include "shell/CodePageCheck.h"

#include <vector>

namespace corvane {

CTnoteDialog::CTnoteDialog(CTnoteIcon& icon, Window* parent)
    : CIconDialog(res::kTnoteDialog, icon, 0, parent), note_(icon), text_(Cp1252ToUtf8(icon.Text())),
      openingText_(text_)
{
    SetSections(false, false, false);
}

bool CTnoteDialog::OnInitDialog()
{
    // The edit's limit matches the icon's byte limit.
    if (auto* edit = GetControlAs<EditControl>(res::kIdcNoteText))
        edit->SetLimitText(CTnoteIcon::kTextLimit);
    return CIconDialog::OnInitDialog();
}

void CTnoteDialog::DoDataExchange(DataExchange& exchange)
{
    DdxText(exchange, res::kIdcNoteText, text_, CTnoteIcon::kTextLimit);
    CIconDialog::DoDataExchange(exchange);
}

bool CTnoteDialog::ValidateFields()
{
    // The note's lines and tabs are its own; a character without a
    // Windows-1252 form is refused.
    const std::vector<PageText> typed{{{res::kIdcNoteText, "Text Note"}, text_, openingText_, true}};
    return AcceptsTypedTexts(*this, {}, typed);
}

void CTnoteDialog::ApplyToIcon()
{
    // Converted back to Windows-1252 and cut to kTextLimit; SetText also stops at the first 0
    // byte.
    note_.SetText(Utf8ToCp1252(text_, CTnoteIcon::kTextLimit));
}

}  // namespace corvane
