/*
 * Implements an IPv4 address editor on Qt. IpAddressWidget lays out four QLineEdits with dot
 * labels between them and filters their keys so that dots, spaces, arrows and Backspace move
 * between fields. IpAddressControl reads and writes those fields as a 32-bit address, with the
 * first field as the top byte, or as dotted text. Setters change the fields inside a
 * ProgrammaticChange. A user edit notifies the dialog with Notification::Changed only when
 * IsUserChange allows it. When an end-key handler is set, Tab, Return and Escape go to it before
 * any field handling.
 */
#include "platform/IpAddressControl.h"

#include "platform/KeyCodes.h"
#include "platform/internal/ControlWidgets.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QStyleOptionFrame>
#include <QValidator>

#include <utility>
#include <vector>

namespace corvane {

namespace {

// Null when the control has no IpAddressWidget; the methods below then do nothing, or report an
// empty address or text.
IpAddressWidget* Ip(const Control& c) { return dynamic_cast<IpAddressWidget*>(c.Impl().widget.data()); }

// A field: up to three digits making no more than 255, or nothing.
class OctetValidator final : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override
    {
        // Refusing more than 255 means a keystroke that would turn "26" into "260" is rejected
        // outright; an empty field stays Acceptable so it can be cleared.
        if (input.size() > 3)
            return Invalid;
        for (QChar c : input)
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return Invalid;
        return input.isEmpty() || input.toInt() <= 255 ? Acceptable : Invalid;
    }
};

// A number 0 to 255 of one to three digits.
std::optional<int> ParseOctet(std::string_view part)
{
    // Empty parts fail, so "1..3.4" yields no value for its second part.
    if (part.empty() || part.size() > 3)
        return std::nullopt;
    int value = 0;
    for (char c : part) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    if (value > 255)
        return std::nullopt;
    return value;
}

// Empty parts are kept: "1.2." gives "1", "2", "" and an empty text gives one empty part, so the
// part count is always the dot count plus one.
std::vector<std::string_view> SplitDots(std::string_view text)
{
    std::vector<std::string_view> parts;
    for (;;) {
        const std::size_t dot = text.find('.');
        parts.push_back(text.substr(0, dot));
        if (dot == std::string_view::npos)
            return parts;
        text.remove_prefix(dot + 1);
    }
}

}  // namespace

// ---------------------------------------------------------- IpAddressWidget

IpAddressWidget::IpAddressWidget(
    DialogImpl& dialog, ControlImpl& control, const ControlTemplate& layout, QWidget* parent)
    : QWidget(parent)
{
    const int id = layout.id;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        auto* field = new QLineEdit(this);
        field->setFrame(false);
        field->setAlignment(Qt::AlignCenter);
        field->setMaxLength(3);
        field->setValidator(new OctetValidator(field));
        field->installEventFilter(this);
        fields[i] = field;
        const int index = static_cast<int>(i);
        // dialog and control are captured by reference, so both must outlive the widget and its
        // fields.
        connect(field, &QLineEdit::textEdited, [this, &dialog, &control, id, index](const QString& text) {
            if (!IsUserChange(dialog, control))
                return;
            dialog.Notify(Notification::Changed, id);
            // A whole number moves on to the next field.
            if (text.size() == 3 && index < 3 && fields[static_cast<std::size_t>(index)]->cursorPosition() == 3) {
                MoveTo(index + 1, false);
                // Remembered so that a dot typed next, as in "192.168", is swallowed rather than
                // skipping the field just reached.
                movedOnByNumber_ = true;
            }
        });
    }
    for (QWidget*& dot : dots_) {
        auto* label = new QLabel(QStringLiteral("."), this);
        label->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
        dot = label;
    }
    // Focus given to the widget as a whole lands in the first field.
    setFocusProxy(fields[0]);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
    resize(layout.rect.width, layout.rect.height);
    Relayout();
}

void IpAddressWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QStyleOptionFrame option;
    option.initFrom(this);
    option.rect = rect();
    option.lineWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, this);
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    for (QLineEdit* field : fields)
        if (field->hasFocus())
            option.state |= QStyle::State_HasFocus;
    painter.fillRect(rect(), palette().brush(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Base));
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &option, &painter, this);
}

void IpAddressWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Relayout();
}

void IpAddressWidget::Relayout()
{
    const int frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this) + 1;
    const int dotWidth = fontMetrics().horizontalAdvance(QLatin1Char('.')) + 4;
    // For width 200, frame 3 and dotWidth 7: inner = 200 - 6 - 21 = 173, and 173 / 4 = 43
    // remainder 1, so the fields are 44, 43, 43 and 43 wide.
    const int inner = std::max(0, width() - 2 * frame - 3 * dotWidth);
    const int height = std::max(0, this->height() - 2 * frame);
    int x = frame;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        // The spare pixels go to the first fields.
        const int w = inner / 4 + (static_cast<int>(i) < inner % 4 ? 1 : 0);
        fields[i]->setGeometry(x, frame, w, height);
        x += w;
        if (i < dots_.size()) {
            // The dot labels are shortened by the font's descent and bottom-aligned, so they sit
            // level with the digits' baseline.
            dots_[i]->setGeometry(x, frame, dotWidth, height - fontMetrics().descent());
            x += dotWidth;
        }
    }
}

void IpAddressWidget::MoveTo(int field, bool toEnd)
{
    // toEnd puts the caret after the text, as when crossing leftward; otherwise the whole field is
    // selected, so typing replaces it.
    QLineEdit* next = fields[static_cast<std::size_t>(field)];
    next->setFocus(Qt::TabFocusReason);
    if (toEnd)
        next->setCursorPosition(static_cast<int>(next->text().size()));
    else
        next->selectAll();
}

// A dot or space moves on to the next field; the arrows and Backspace cross
// from one field to the next at their ends.
bool IpAddressWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress)
        movedOnByNumber_ = false;  // the caret is put where the user points
    if (event->type() != QEvent::KeyPress)
        return false;
    int index = -1;
    for (std::size_t i = 0; i < fields.size(); ++i)
        if (watched == fields[i])
            index = static_cast<int>(i);
    if (index < 0)
        return false;
    QLineEdit* field = fields[static_cast<std::size_t>(index)];
    const auto* key = static_cast<QKeyEvent*>(event);
    // End keys are checked first and consumed (true), so while a handler is set the fields never
    // see Tab, Return or Escape.
    if (onEndKey) {
        int ending = 0;
        switch (key->key()) {
        case Qt::Key_Tab:
        case Qt::Key_Backtab: ending = key_code::kTab; break;
        case Qt::Key_Return:
        case Qt::Key_Enter: ending = key_code::kReturn; break;
        case Qt::Key_Escape: ending = key_code::kEscape; break;
        default: break;
        }
        if (ending != 0) {
            // A copy: the handler may hand the control a new one.
            const std::function<void(int)> handler = onEndKey;
            handler(ending);
            return true;
        }
    }
    const int caret = field->cursorPosition();
    // With a selection the caret counts as neither at the start nor at the end, so the arrows act
    // inside the field rather than crossing.
    const bool atStart = caret == 0 && !field->hasSelectedText();
    const bool atEnd = caret == field->text().size() && !field->hasSelectedText();
    const QString text = key->text();
    // Reading the flag also clears it, so it affects only the one key right after an automatic
    // move.
    const bool movedOnByNumber = std::exchange(movedOnByNumber_, false);
    // A dot or space is always consumed and never typed; it advances only from a non-empty field
    // among the first three.
    if (text == QLatin1String(".") || text == QLatin1String(" ")) {
        // "192.168": the dot after 192 ends the number that already moved on.
        if (index < 3 && !field->text().isEmpty() && !movedOnByNumber)
            MoveTo(index + 1, false);
        return true;
    }
    switch (key->key()) {
    case Qt::Key_Left:
        if (atStart && index > 0) {
            MoveTo(index - 1, true);
            return true;
        }
        break;
    case Qt::Key_Backspace:
        // Backspace at a field's start only moves to the end of the previous field; the next
        // Backspace deletes there.
        if (atStart && index > 0) {
            MoveTo(index - 1, true);
            return true;
        }
        break;
    case Qt::Key_Right:
        if (atEnd && index < 3) {
            MoveTo(index + 1, false);
            // MoveTo selected the next field's text; setting the cursor drops that selection and
            // puts the caret at the start.
            fields[static_cast<std::size_t>(index + 1)]->setCursorPosition(0);
            return true;
        }
        break;
    default: break;
    }
    return false;
}

// --------------------------------------------------------- IpAddressControl

void IpAddressControl::SetAddress(std::uint32_t address)
{
    IpAddressWidget* ip = Ip(*this);
    if (ip == nullptr)
        return;
    // One guard covers all four setText calls, so none of them counts as a user change.
    ProgrammaticChange change(Impl());
    for (std::size_t i = 0; i < ip->fields.size(); ++i)
        ip->fields[i]->setText(QString::number((address >> (24 - 8 * i)) & 0xFFu));
}

// Returns how many fields are non-empty (0 to 4); an empty field adds zero bits, so 1, empty, 3, 4
// returns 3 with address 0x01000304.
int IpAddressControl::GetAddress(std::uint32_t& address) const
{
    address = 0;
    IpAddressWidget* ip = Ip(*this);
    if (ip == nullptr)
        return 0;
    int filled = 0;
    for (std::size_t i = 0; i < ip->fields.size(); ++i) {
        const QString text = ip->fields[i]->text();
        if (text.isEmpty())
            continue;
        ++filled;
        address |= (static_cast<std::uint32_t>(text.toUInt()) & 0xFFu) << (24 - 8 * i);
    }
    return filled;
}

void IpAddressControl::ClearAddress()
{
    if (IpAddressWidget* ip = Ip(*this)) {
        ProgrammaticChange change(Impl());
        for (QLineEdit* field : ip->fields)
            field->clear();
    }
}

bool IpAddressControl::IsBlank() const
{
    std::uint32_t ignored = 0;
    return GetAddress(ignored) == 0;
}

void IpAddressControl::SetFieldFocus(int field)
{
    IpAddressWidget* ip = Ip(*this);
    if (ip == nullptr)
        return;
    // An out-of-range field picks the first empty field, or field 0 when all are filled.
    if (field < 0 || field > 3) {
        field = 0;
        for (int i = 0; i < 4; ++i) {
            if (ip->fields[static_cast<std::size_t>(i)]->text().isEmpty()) {
                field = i;
                break;
            }
        }
    }
    QLineEdit* target = ip->fields[static_cast<std::size_t>(field)];
    target->setFocus(Qt::OtherFocusReason);
    target->selectAll();
}

void IpAddressControl::SetEndKeyHandler(std::function<void(int key)> onKey)
{
    if (IpAddressWidget* ip = Ip(*this))
        ip->onEndKey = std::move(onKey);
}

void IpAddressControl::SetText(std::string_view text)
{
    IpAddressWidget* ip = Ip(*this);
    if (ip == nullptr)
        return;
    // Parts beyond the fourth are ignored and a part that fails ParseOctet leaves its field empty:
    // "10.x.3" gives 10, empty, 3, empty.
    const std::vector<std::string_view> parts = SplitDots(text);
    ProgrammaticChange change(Impl());
    for (std::size_t i = 0; i < ip->fields.size(); ++i) {
        const std::optional<int> octet = i < parts.size() ? ParseOctet(parts[i]) : std::nullopt;
        ip->fields[i]->setText(octet ? QString::number(*octet) : QString());
    }
}

std::string IpAddressControl::GetText() const
{
    IpAddressWidget* ip = Ip(*this);
    if (ip == nullptr)
        return {};
    std::string text;
    // Empty fields leave nothing between their dots: 1, empty, empty, 4 gives "1...4", which
    // SetText reads back to the same fields.
    for (std::size_t i = 0; i < ip->fields.size(); ++i) {
        if (i > 0)
            text += '.';
        text += ip->fields[i]->text().toStdString();
    }
    return text;
}

std::optional<std::uint32_t> IpAddressControl::ParseAddress(std::string_view text)
{
    const std::vector<std::string_view> parts = SplitDots(text);
    // Exactly four parts, each of one to three digits making 0 to 255; "010" is read as 10.
    if (parts.size() != 4)
        return std::nullopt;
    std::uint32_t address = 0;
    for (std::string_view part : parts) {
        const std::optional<int> octet = ParseOctet(part);
        if (!octet)
            return std::nullopt;
        // Shifting left before each part makes the first part the top byte, the reverse of
        // FormatAddress.
        address = (address << 8) | static_cast<std::uint32_t>(*octet);
    }
    return address;
}

std::string IpAddressControl::FormatAddress(std::uint32_t address)
{
    return std::to_string((address >> 24) & 0xFFu) + '.' + std::to_string((address >> 16) & 0xFFu) + '.'
        + std::to_string((address >> 8) & 0xFFu) + '.' + std::to_string(address & 0xFFu);
}

}  // namespace corvane
