/*
 * Implements the edit control over either a QLineEdit or a QPlainTextEdit: each method casts the
 * control's widget to both kinds and acts on whichever one it is, with a neutral result when it is
 * neither. A single-line edit keeps its character filter in a validator and its length limit in
 * the widget's maximum length. A multi-line edit has neither, so both are stored in the control's
 * Impl() and enforced by the dialog's key filter. Return handling puts a named event filter on the
 * line edit, so that a later call can find it and replace it.
 */
#include "platform/EditControl.h"

#include "platform/internal/DialogInternals.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QValidator>

namespace corvane {

namespace {

// Null when the widget is not of this kind, which is how each method below picks its branch.
QLineEdit* Line(const Control& c) { return qobject_cast<QLineEdit*>(c.Impl().widget.data()); }
QPlainTextEdit* Multi(const Control& c) { return qobject_cast<QPlainTextEdit*>(c.Impl().widget.data()); }

// Accepts a text when every character passes the filter, so typing and
// pasting are judged alike. The text the edit holds already (the program's
// own, or input taken before) is not judged again when the edit checks it on
// losing the focus or on Return.
class CharFilterValidator final : public QValidator {
public:
    // The validator is parented to the line edit, so it is deleted along with it.
    CharFilterValidator(std::function<bool(char32_t)> accept, QLineEdit* line)
        : QValidator(line), accept_(std::move(accept)), held_(line->text())
    {
        // The edit tells a new text after judging it, so held_ is the text
        // before the change while a change is judged.
        QObject::connect(line, &QLineEdit::textChanged, this, [this](const QString& text) { held_ = text; });
    }
    // Example: with a digits-only filter, the program sets "abc"; when the edit checks "abc" on
    // Return, it matches held_ and is accepted rather than refused.
    State validate(QString& input, int&) const override
    {
        if (input == held_)
            return Acceptable;
        // Each code point is judged, including pasted ones; a single refused character makes the
        // whole input Invalid, so the edit keeps its previous text.
        for (char32_t c : input.toStdU32String())
            if (!accept_(c))
                return Invalid;
        return Acceptable;
    }

private:
    std::function<bool(char32_t)> accept_;
    QString held_;
};

// Takes Return and Enter from the edit it watches before the dialog around
// it sees them.
class ReturnKeyFilter final : public QObject {
public:
    // The object name by which SetReturnHandler finds and deletes an earlier filter.
    static constexpr const char* kName = "corvaneReturnKeyFilter";

    ReturnKeyFilter(std::function<void()> onReturn, QObject* parent) : QObject(parent), onReturn_(std::move(onReturn))
    {
        setObjectName(QString::fromLatin1(kName));
    }
    // Only key presses are taken; releases and all other events pass through to the edit.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter)
            return false;
        onReturn_();
        // Consumed, so neither the edit nor the dialog's default button sees the key.
        return true;
    }

private:
    std::function<void()> onReturn_;
};

}  // namespace

void EditControl::SetText(std::string_view text)
{
    const QString value = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    if (QLineEdit* line = Line(*this)) {
        // The program's text is not input: the filter judges only what the
        // user types or pastes.
        const QValidator* validator = line->validator();
        // The validator is detached for the call and restored afterwards, so setText does not
        // judge the program's text.
        line->setValidator(nullptr);
        line->setText(value);
        line->setValidator(validator);
    } else if (QPlainTextEdit* multi = Multi(*this))
        multi->setPlainText(value);
}

std::string EditControl::GetText() const
{
    if (QLineEdit* line = Line(*this))
        return line->text().toStdString();
    if (QPlainTextEdit* multi = Multi(*this))
        return multi->toPlainText().toStdString();
    return {};
}

void EditControl::SetLimitText(std::size_t characters)
{
    // 32767 is the toolkit's own default maximum and stands for no limit. Example:
    // SetLimitText(40000) stores 32767, and LimitText then reports 0.
    if (QLineEdit* line = Line(*this))
        line->setMaxLength(characters == 0 || characters > 32767 ? 32767 : static_cast<int>(characters));
    else
        Impl().limit = characters;
}

std::size_t EditControl::LimitText() const
{
    if (QLineEdit* line = Line(*this))
        return line->maxLength() == 32767 ? 0 : static_cast<std::size_t>(line->maxLength());
    return Impl().limit;
}

void EditControl::SetReadOnly(bool readOnly)
{
    if (QLineEdit* line = Line(*this))
        line->setReadOnly(readOnly);
    else if (QPlainTextEdit* multi = Multi(*this))
        multi->setReadOnly(readOnly);
}

bool EditControl::IsReadOnly() const
{
    if (QLineEdit* line = Line(*this))
        return line->isReadOnly();
    if (QPlainTextEdit* multi = Multi(*this))
        return multi->isReadOnly();
    return false;
}

void EditControl::SetSel(int start, int end)
{
    if (QLineEdit* line = Line(*this)) {
        const int length = static_cast<int>(line->text().size());
        // Both ends are clamped to 0..length. Example: with text length 5, SetSel(2, -1) selects
        // characters 2 to 5.
        const int from = std::clamp(start, 0, length);
        const int to = end < 0 ? length : std::clamp(end, 0, length);
        line->setSelection(from, to - from);
    } else if (QPlainTextEdit* multi = Multi(*this)) {
        QTextCursor cursor = multi->textCursor();
        const int length = static_cast<int>(multi->toPlainText().size());
        // The anchor is set at start and the cursor moves to end, keeping the anchor.
        cursor.setPosition(std::clamp(start, 0, length));
        cursor.setPosition(end < 0 ? length : std::clamp(end, 0, length), QTextCursor::KeepAnchor);
        multi->setTextCursor(cursor);
    }
}

std::pair<int, int> EditControl::GetSel() const
{
    if (QLineEdit* line = Line(*this)) {
        // With no selection, both ends are the caret position.
        if (!line->hasSelectedText())
            return {line->cursorPosition(), line->cursorPosition()};
        const int start = line->selectionStart();
        // The end is the start plus the selected text's length.
        return {start, start + static_cast<int>(line->selectedText().size())};
    }
    if (QPlainTextEdit* multi = Multi(*this)) {
        const QTextCursor cursor = multi->textCursor();
        return {cursor.selectionStart(), cursor.selectionEnd()};
    }
    return {0, 0};
}

void EditControl::ReplaceSel(std::string_view text)
{
    const QString value = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    if (QLineEdit* line = Line(*this))
        line->insert(value);
    else if (QPlainTextEdit* multi = Multi(*this))
        multi->insertPlainText(value);
}

int EditControl::CaretPosition() const
{
    if (QLineEdit* line = Line(*this))
        return line->cursorPosition();
    if (QPlainTextEdit* multi = Multi(*this))
        return multi->textCursor().position();
    return 0;
}

void EditControl::SetCharFilter(std::function<bool(char32_t)> accept)
{
    if (QLineEdit* line = Line(*this)) {
        // A null filter removes the validator; a new filter replaces the current one.
        line->setValidator(accept ? new CharFilterValidator(std::move(accept), line) : nullptr);
        return;
    }
    // Multi-line edits have no validator; the dialog's key filter applies it.
    Impl().charFilter = std::move(accept);
}

void EditControl::SetReturnHandler(std::function<void()> onReturn)
{
    QLineEdit* line = Line(*this);
    if (line == nullptr)
        return;
    // Only a direct child with the filter's name is deleted; a deleted object no longer filters
    // events, so at most one handler stays active.
    delete line->findChild<QObject*>(QString::fromLatin1(ReturnKeyFilter::kName), Qt::FindDirectChildrenOnly);
    if (onReturn)
        line->installEventFilter(new ReturnKeyFilter(std::move(onReturn), line));
}

}  // namespace corvane
