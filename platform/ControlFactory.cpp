/*
 * Builds each dialog control from its template entry in two passes over the kind: the first
 * creates the toolkit widget and connects its signals to DialogImpl::Notify, the second wraps the
 * ControlImpl in the matching Control class and sets the kind's initial state. CreateControl
 * expects entries in template order, each after the previous entry's control has been appended to
 * impl.controls, because radio grouping and spin buddies look at the preceding entry. The signal
 * handlers capture the DialogImpl and the ControlImpl by reference, so both must stay alive as
 * long as the widgets can emit. WrapButtonCaption rewraps multi-line check and radio captions to
 * the button's current width.
 */
#include "platform/ButtonControl.h"
#include "platform/ComboBoxControl.h"
#include "platform/DateTimeControl.h"
#include "platform/EditControl.h"
#include "platform/IpAddressControl.h"
#include "platform/ListBoxControl.h"
#include "platform/ListViewControl.h"
#include "platform/LogBoxControl.h"
#include "platform/PictureControl.h"
#include "platform/ProgressControl.h"
#include "platform/SliderControl.h"
#include "platform/SpinControl.h"
#include "platform/TabControl.h"
#include "platform/TreeViewControl.h"
#include "platform/internal/ControlWidgets.h"
#include "platform/internal/DialogInternals.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTextLayout>

#include <algorithm>
#include <ctime>

namespace corvane {

namespace {

QString FactoryText(std::string_view text)
{
    // The view need not be null-terminated; the explicit size bounds the conversion.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

bool Has(const ControlTemplate& t, std::uint32_t bit) { return (t.style & bit) != 0; }

// The radio group that the next radio button joins: a button with kGroup, or
// one that does not follow another radio button, starts a new one.
QButtonGroup* RadioGroupFor(DialogImpl& impl, const ControlTemplate& layout, const Dialog& dialog)
{
    const auto& controls = dialog.Layout().controls;
    const auto* self = &layout;
    // The layout entry must be an element of the dialog's controls array: its predecessor is found
    // by pointer arithmetic, and the first entry never follows a radio button.
    const bool followsRadio = self != controls.data() && (self - 1)->kind == ControlKind::RadioButton;
    // For example, entries Radio(kGroup), Radio, CheckBox, Radio give two groups: the first two
    // buttons share one, and the fourth starts another because it follows a check box.
    if (Has(layout, control_style::kGroup) || !followsRadio || impl.radioGroups.empty()) {
        auto group = std::make_unique<QButtonGroup>();
        // Exclusivity comes from the button group only; each radio button turns off its own
        // auto-exclusivity, which would otherwise group all sibling radio buttons of the parent
        // together.
        group->setExclusive(true);
        impl.radioGroups.push_back(std::move(group));
    }
    return impl.radioGroups.back().get();
}

QWidget* MakeEdit(DialogImpl& impl, const ControlTemplate& layout, QWidget* parent, int id)
{
    if (Has(layout, control_style::kMultiLine)) {
        auto* edit = new QPlainTextEdit(parent);
        edit->setPlainText(FactoryText(layout.text));
        edit->setReadOnly(Has(layout, control_style::kReadOnly));
        edit->setTabChangesFocus(true);
        // textChanged also fires when the program sets the text, so programmatic changes notify as
        // well.
        QObject::connect(edit, &QPlainTextEdit::textChanged, [&impl, id] { impl.Notify(Notification::Changed, id); });
        return edit;
    }
    auto* edit = new QLineEdit(parent);
    edit->setText(FactoryText(layout.text));
    edit->setReadOnly(Has(layout, control_style::kReadOnly));
    if (Has(layout, control_style::kPassword))
        edit->setEchoMode(QLineEdit::Password);
    if (Has(layout, control_style::kNumber))
        edit->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), edit));
    if (Has(layout, control_style::kUpperCase))
        QObject::connect(edit, &QLineEdit::textEdited, [edit](const QString& text) {
            if (text != text.toUpper()) {
                const int caret = edit->cursorPosition();
                edit->setText(text.toUpper());
                edit->setCursorPosition(caret);
            }
        });
    QObject::connect(edit, &QLineEdit::textChanged, [&impl, id] { impl.Notify(Notification::Changed, id); });
    return edit;
}

QWidget* MakeButton(
    DialogImpl& impl, const ControlTemplate& layout, QWidget* parent, int id, const Dialog& dialog, ControlImpl& ci)
{
    QAbstractButton* button = nullptr;
    switch (layout.kind) {
    case ControlKind::CheckBox: button = new QCheckBox(FactoryText(layout.text), parent); break;
    case ControlKind::RadioButton: {
        auto* radio = new QRadioButton(FactoryText(layout.text), parent);
        radio->setAutoExclusive(false);
        ci.radioGroup = RadioGroupFor(impl, layout, dialog);
        ci.radioGroup->addButton(radio);
        button = radio;
        break;
    }
    default: {
        auto* push = new QPushButton(FactoryText(layout.text), parent);
        // Auto-default is off so a button that takes the focus does not become the default; only
        // kDefault makes one the default.
        push->setAutoDefault(false);
        push->setDefault(Has(layout, control_style::kDefault));
        button = push;
        break;
    }
    }
    QObject::connect(button, &QAbstractButton::clicked, [&impl, id] { impl.Notify(Notification::Clicked, id); });
    return button;
}

QWidget* MakeCombo(DialogImpl& impl, const ControlTemplate& layout, QWidget* parent, int id, ControlImpl& ci)
{
    auto* combo = new QComboBox(parent);
    combo->setEditable(!Has(layout, control_style::kDropDownList));
    // activated reports only the user's choices, with the chosen index.
    QObject::connect(combo, &QComboBox::activated,
        [&impl, id](int index) { impl.Notify(Notification::SelectionChanged, id, index); });
    if (combo->isEditable())
        QObject::connect(combo, &QComboBox::editTextChanged, [&impl, id, &ci] {
            // Edited text notifies only when IsUserChange accepts it, which keeps program-made
            // changes from notifying.
            if (IsUserChange(impl, ci))
                impl.Notify(Notification::Changed, id);
        });
    return combo;
}

QWidget* MakeSlider(DialogImpl& impl, const ControlTemplate& layout, QWidget* parent, int id, ControlImpl& ci)
{
    const bool vertical = Has(layout, control_style::kVertical);
    auto* slider = new QSlider(vertical ? Qt::Vertical : Qt::Horizontal, parent);
    // The range 0 to 100 with a tick interval of 100 leaves ticks only at the two ends.
    slider->setRange(0, 100);
    slider->setSingleStep(1);
    slider->setPageStep(20);
    slider->setTickPosition(vertical ? QSlider::TicksRight : QSlider::TicksBelow);
    slider->setTickInterval(100);
    // Vertical sliders run from the top down, their keys alike.
    slider->setInvertedAppearance(vertical);
    slider->setInvertedControls(vertical);
    QObject::connect(slider, &QSlider::valueChanged, [&impl, &ci, id](int value) {
        if (IsUserChange(impl, ci))
            impl.Notify(Notification::Changed, id, value);
    });
    return slider;
}

QWidget* MakeLogBox(QWidget* parent)
{
    auto* log = new QPlainTextEdit(parent);
    log->setReadOnly(true);
    log->setUndoRedoEnabled(false);
    log->setTabChangesFocus(true);
    return log;
}

QWidget* MakeProgress(QWidget* parent)
{
    auto* bar = new QProgressBar(parent);
    // The bar shows no percentage text.
    bar->setTextVisible(false);
    return bar;
}

}  // namespace

void WrapButtonCaption(ControlImpl& control)
{
    auto* button = qobject_cast<QAbstractButton*>(control.widget.data());
    if (button == nullptr || !control.wrappedCaption)
        return;
    // The width left for the text beside the box, its spacing and margins,
    // as the style sizes the button.
    QStyleOptionButton option;
    option.initFrom(button);
    // A non-empty text makes the style size the button as one with a caption; with a zero contents
    // size, the width returned is everything beside the text.
    option.text = QStringLiteral("x");
    const bool radio = qobject_cast<QRadioButton*>(button) != nullptr;
    const int besideText
        = button->style()
              ->sizeFromContents(radio ? QStyle::CT_RadioButton : QStyle::CT_CheckBox, &option, QSize(0, 0), button)
              .width();
    // The text width is at least 1 so wrapping never gets a zero or negative width; e.g. a
    // 120-pixel button with 24 pixels beside the text wraps at 96.
    const int width = std::max(1, button->width() - besideText);
    QStringList lines;
    // Each line break in the caption starts a separate paragraph, laid out on its own; every
    // laid-out line is trimmed of surrounding spaces.
    for (const QString& paragraph : control.wrappedCaption->split(u'\n')) {
        QTextLayout layout(paragraph, button->font());
        QTextOption textOption;
        textOption.setWrapMode(QTextOption::WordWrap);
        layout.setTextOption(textOption);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            lines.push_back(paragraph.mid(line.textStart(), line.textLength()).trimmed());
        }
        layout.endLayout();
        // An empty paragraph still adds an empty line, so blank lines of the caption survive.
        if (paragraph.isEmpty())
            lines.push_back(QString());
    }
    // Only the button shows the wrapped text; the unwrapped caption stays in wrappedCaption for
    // later rewraps and for GetText.
    button->setText(lines.join(u'\n'));
}

std::unique_ptr<Control> CreateControl(Dialog& dialog, DialogImpl& impl, const ControlTemplate& layout, QWidget* parent)
{
    auto ci = std::make_unique<ControlImpl>();
    const int id = layout.id;
    QWidget* widget = nullptr;
    std::unique_ptr<Control> control;
    ControlImpl& c = *ci;
    // The control made from the entry before this one (a spin's buddy).
    Control* previous
        = &layout != dialog.Layout().controls.data() && !impl.controls.empty() ? impl.controls.back().get() : nullptr;

    switch (layout.kind) {
    case ControlKind::Edit: widget = MakeEdit(impl, layout, parent, id); break;
    case ControlKind::PushButton:
    case ControlKind::CheckBox:
    case ControlKind::RadioButton: widget = MakeButton(impl, layout, parent, id, dialog, c); break;
    case ControlKind::ComboBox: widget = MakeCombo(impl, layout, parent, id, c); break;
    case ControlKind::GroupBox: widget = new QGroupBox(FactoryText(layout.text), parent); break;
    case ControlKind::Static: {
        auto* label = new QLabel(FactoryText(layout.text), parent);
        label->setWordWrap(true);
        widget = label;
        break;
    }
    case ControlKind::Picture: widget = new PictureWidget(parent); break;
    case ControlKind::ListBox: widget = new ListBoxWidget(impl, c, layout, parent); break;
    case ControlKind::ListView: widget = new ListViewWidget(impl, c, layout, parent); break;
    case ControlKind::TreeView: widget = new TreeWidget(impl, c, layout, parent); break;
    case ControlKind::Spin: widget = new SpinWidget(impl, c, layout, parent); break;
    case ControlKind::ProgressBar: widget = MakeProgress(parent); break;
    case ControlKind::Slider: widget = MakeSlider(impl, layout, parent, id, c); break;
    case ControlKind::DatePicker:
    case ControlKind::TimePicker: widget = new PickerWidget(impl, c, layout, parent); break;
    case ControlKind::IpAddress: widget = new IpAddressWidget(impl, c, layout, parent); break;
    case ControlKind::Tab: widget = new TabStripWidget(impl, c, layout, parent); break;
    case ControlKind::LogBox: widget = MakeLogBox(parent); break;
    }
    // A kind not handled by the switch makes no widget, and no control is returned.
    if (widget == nullptr)
        return nullptr;
    widget->setGeometry(layout.rect.x, layout.rect.y, layout.rect.width, layout.rect.height);
    // Wrapping runs after the geometry is set because it needs the final width, and c.widget is
    // assigned first because WrapButtonCaption reads it.
    if ((layout.kind == ControlKind::CheckBox || layout.kind == ControlKind::RadioButton)
        && Has(layout, control_style::kMultiLine)) {
        c.wrappedCaption = FactoryText(layout.text);
        c.widget = widget;
        WrapButtonCaption(c);
    }
    widget->setEnabled(!Has(layout, control_style::kDisabled));
    if (Has(layout, control_style::kHidden))
        widget->hide();
    c.widget = widget;

    switch (layout.kind) {
    case ControlKind::Edit: control = std::make_unique<EditControl>(dialog, layout, std::move(ci)); break;
    case ControlKind::PushButton:
    case ControlKind::CheckBox:
    case ControlKind::RadioButton: control = std::make_unique<ButtonControl>(dialog, layout, std::move(ci)); break;
    case ControlKind::ComboBox: control = std::make_unique<ComboBoxControl>(dialog, layout, std::move(ci)); break;
    case ControlKind::Picture: control = std::make_unique<PictureControl>(dialog, layout, std::move(ci)); break;
    case ControlKind::ListBox: control = std::make_unique<ListBoxControl>(dialog, layout, std::move(ci)); break;
    case ControlKind::ListView: control = std::make_unique<ListViewControl>(dialog, layout, std::move(ci)); break;
    case ControlKind::TreeView: control = std::make_unique<TreeViewControl>(dialog, layout, std::move(ci)); break;
    case ControlKind::Spin: {
        auto spin = std::make_unique<SpinControl>(dialog, layout, std::move(ci));
        // Without kBuddyInteger the spin has no buddy, even when a control precedes it.
        if (Has(layout, control_style::kBuddyInteger))
            spin->SetBuddy(previous);
        control = std::move(spin);
        break;
    }
    case ControlKind::ProgressBar: {
        auto progress = std::make_unique<ProgressControl>(dialog, layout, std::move(ci));
        // Progress bars start at 0 to 100 and sliders get a tick frequency of 0, each through the
        // control's own setter.
        progress->SetRange(0, 100);
        control = std::move(progress);
        break;
    }
    case ControlKind::Slider: {
        auto slider = std::make_unique<SliderControl>(dialog, layout, std::move(ci));
        slider->SetTicFreq(0);
        control = std::move(slider);
        break;
    }
    case ControlKind::DatePicker:
    case ControlKind::TimePicker: {
        auto picker = std::make_unique<DateTimeControl>(dialog, layout, std::move(ci));
        // Date and time pickers start with an empty format and the current time, in seconds since
        // the epoch.
        picker->SetFormat({});
        picker->SetTimeSeconds(static_cast<std::int64_t>(std::time(nullptr)));
        control = std::move(picker);
        break;
    }
    case ControlKind::IpAddress: control = std::make_unique<IpAddressControl>(dialog, layout, std::move(ci)); break;
    case ControlKind::Tab: control = std::make_unique<TabControl>(dialog, layout, std::move(ci)); break;
    case ControlKind::LogBox: {
        auto log = std::make_unique<LogBoxControl>(dialog, layout, std::move(ci));
        // A log box's initial text is set through LogBoxControl rather than the base control's
        // SetText.
        log->SetText(layout.text);
        control = std::move(log);
        break;
    }
    case ControlKind::Static:
    // Statics and group boxes need no more than the base Control.
    case ControlKind::GroupBox: control = std::make_unique<Control>(dialog, layout, std::move(ci)); break;
    }
    return control;
}

}  // namespace corvane
