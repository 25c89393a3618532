#include "platform/PromptSink.h"

#include "platform/ColourValue.h"
#include "platform/FileFilter.h"
#include "platform/HelpPage.h"
#include "platform/PromptAutomation.h"
#include "platform/internal/PrintPrompts.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QFontDialog>
#include <QFontInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMessageBox>
#include <QMimeDatabase>
#include <QMimeType>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QSpacerItem>
#include <QTimer>
#include <QTreeView>
#include <QUrl>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

namespace corvane {

namespace {

constexpr const char* kDefaultCaption = "Corvane";
// The id of an extra control of a file dialog, kept on its widget.
constexpr const char* kControlIdProperty = "corvaneControlId";

QString PromptText(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}
std::string FromQt(const QString& text) { return text.toStdString(); }

// The widget a prompt stacks over. Window handles carry no widget, so the
// prompt goes over the topmost modal dialog when one is open (which is
// where a prompt asked for from inside a dialog belongs), else over the
// active window when the caller named an owner, else over nothing.
QWidget* OwnerWidget(WindowHandle owner)
{
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    if (!owner)
        return nullptr;
    // A floating tool window (a palette, which folds away once its drag
    // ends) is no place for a prompt about the window under it.
    if (QWidget* active = QApplication::activeWindow(); active != nullptr && active->windowType() != Qt::Tool)
        return active;
    // No window of the program is active (its owner not shown yet, or the
    // focus elsewhere), or only a tool window: the prompt goes over the
    // program's main window, not at the corner of the screen.
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->isVisible() && qobject_cast<QMainWindow*>(top) != nullptr)
            return top;
    }
    return nullptr;
}

// ------------------------------------------------------------ message boxes

struct ButtonChoice {
    QMessageBox::StandardButton button;
    int endCode;
};

// The buttons of a box in their order, and the answer of Escape and the close box.
struct ButtonSet {
    std::vector<ButtonChoice> choices;
    int escapeCode;
};

ButtonSet ButtonsOf(MessageBoxButtons buttons)
{
    switch (buttons) {
    case MessageBoxButtons::Ok: return {{{QMessageBox::Ok, kIdOk}}, kIdOk};
    case MessageBoxButtons::OkCancel: return {{{QMessageBox::Ok, kIdOk}, {QMessageBox::Cancel, kIdCancel}}, kIdCancel};
    case MessageBoxButtons::YesNo: return {{{QMessageBox::Yes, kIdYes}, {QMessageBox::No, kIdNo}}, kIdNo};
    case MessageBoxButtons::YesNoCancel:
        return {{{QMessageBox::Yes, kIdYes}, {QMessageBox::No, kIdNo}, {QMessageBox::Cancel, kIdCancel}}, kIdCancel};
    case MessageBoxButtons::RetryCancel:
        return {{{QMessageBox::Retry, kIdRetry}, {QMessageBox::Cancel, kIdCancel}}, kIdCancel};
    }
    return {{{QMessageBox::Ok, kIdOk}}, kIdOk};
}

// A box whose caller named no icon still says what kind of message it is:
// a question when it offers a choice, else information.
QMessageBox::Icon IconOf(MessageBoxIcon icon, MessageBoxButtons buttons)
{
    switch (icon) {
    case MessageBoxIcon::None:
        return buttons == MessageBoxButtons::Ok ? QMessageBox::Information : QMessageBox::Question;
    case MessageBoxIcon::Information: return QMessageBox::Information;
    case MessageBoxIcon::Warning: return QMessageBox::Warning;
    case MessageBoxIcon::Error: return QMessageBox::Critical;
    case MessageBoxIcon::Question: return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

int RunMessageBox(QWidget* parent, const MessageBoxRequest& request)
{
    QMessageBox box(parent);
    box.setWindowTitle(PromptText(request.caption.empty() ? kDefaultCaption : request.caption));
    // Texts are plain, with '\n' line breaks; a '<' in a file name must not turn them into markup.
    box.setTextFormat(Qt::PlainText);
    box.setText(PromptText(request.text));
    box.setIcon(IconOf(request.icon, request.buttons));
    const ButtonSet set = ButtonsOf(request.buttons);
    QMessageBox::StandardButtons standard;
    for (const ButtonChoice& choice : set.choices)
        standard |= choice.button;
    box.setStandardButtons(standard);
    QMessageBox::StandardButton defaultButton = set.choices.front().button;
    QMessageBox::StandardButton escapeButton = set.choices.front().button;
    for (const ButtonChoice& choice : set.choices) {
        if (choice.endCode == request.defaultButton)
            defaultButton = choice.button;
        if (choice.endCode == set.escapeCode)
            escapeButton = choice.button;
    }
    box.setDefaultButton(defaultButton);
    box.setEscapeButton(escapeButton);
    // A short text makes a box too narrow for its caption, which the title
    // bar then cuts; a spacer across the box's grid keeps room for it and
    // the title bar's buttons, up to a sensible width.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
        constexpr int kTitleBarButtons = 120;
        constexpr int kWidestForCaption = 560;
        const int wanted
            = std::min(box.fontMetrics().horizontalAdvance(box.windowTitle()) + kTitleBarButtons, kWidestForCaption);
        grid->addItem(new QSpacerItem(wanted, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
            grid->columnCount());
    }
    if (request.beep)
        QApplication::beep();
    box.exec();
    const QMessageBox::StandardButton pressed = box.standardButton(box.clickedButton());
    for (const ButtonChoice& choice : set.choices)
        if (choice.button == pressed)
            return choice.endCode;
    return set.escapeCode;
}

// A question or complaint of a file dialog, over the file dialog.
int AskOver(QWidget* dialog, const std::string& text, MessageBoxButtons buttons, MessageBoxIcon icon, int defaultButton)
{
    MessageBoxRequest request;
    request.caption = FromQt(dialog->windowTitle());
    request.text = text;
    request.buttons = buttons;
    request.icon = icon;
    request.defaultButton = defaultButton;
    return RunMessageBox(dialog, request);
}

// ------------------------------------------------------------- file dialogs

// The option controls below the file list: static texts, group boxes, check
// boxes and radio buttons at their template positions. Radio buttons form
// groups as in dialogs: a button with kGroup, or one that does not follow
// another radio button, starts a new group. Other kinds are not offered
// there and are left out.
class ExtraControls {
public:
    ExtraControls(const FileDialogRequest& request, QWidget* parent) : panel_(new QWidget(parent))
    {
        QButtonGroup* group = nullptr;
        bool afterRadio = false;
        int right = 0;
        int bottom = 0;
        bool anyShown = false;
        for (const ControlTemplate& layout : request.extraControls) {
            QWidget* widget = nullptr;
            QAbstractButton* button = nullptr;
            const QString text = PromptText(layout.text);
            switch (layout.kind) {
            case ControlKind::Static: {
                auto* label = new QLabel(text, panel_);
                label->setWordWrap(true);
                widget = label;
                break;
            }
            case ControlKind::GroupBox: widget = new QGroupBox(text, panel_); break;
            case ControlKind::CheckBox: button = new QCheckBox(text, panel_); break;
            case ControlKind::RadioButton: {
                auto* radio = new QRadioButton(text, panel_);
                radio->setAutoExclusive(false);
                if (group == nullptr || !afterRadio || (layout.style & control_style::kGroup) != 0) {
                    group = new QButtonGroup(panel_);
                    group->setExclusive(true);
                }
                group->addButton(radio);
                button = radio;
                break;
            }
            default: break;
            }
            afterRadio = layout.kind == ControlKind::RadioButton;
            if (button != nullptr)
                widget = button;
            if (widget == nullptr)
                continue;
            widget->setGeometry(layout.rect.x, layout.rect.y, layout.rect.width, layout.rect.height);
            widget->setEnabled((layout.style & control_style::kDisabled) == 0);
            bool shown = (layout.style & control_style::kHidden) == 0;
            if (auto it = request.extraVisible.find(layout.id); it != request.extraVisible.end())
                shown = it->second;
            widget->setHidden(!shown);
            anyShown = anyShown || shown;
            right = std::max(right, layout.rect.x + layout.rect.width);
            bottom = std::max(bottom, layout.rect.y + layout.rect.height);
            if (layout.id == kIdStatic)
                continue;
            widget->setProperty(kControlIdProperty, layout.id);
            if (button == nullptr)
                continue;
            buttons_.emplace_back(layout.id, button);
            if (auto it = request.extraChecks.find(layout.id); it != request.extraChecks.end())
                SetState(*button, it->second);
        }
        panel_->setFixedHeight(bottom);
        panel_->setMinimumWidth(right);
        panel_->setHidden(!anyShown);
    }

    QWidget* Panel() const { return panel_; }

    // 0 unchecked, 1 checked, 2 indeterminate (three-state check boxes).
    std::map<int, int> States() const
    {
        std::map<int, int> states;
        for (const auto& [id, button] : buttons_) {
            const auto* check = qobject_cast<const QCheckBox*>(button);
            if (check != nullptr && check->checkState() == Qt::PartiallyChecked)
                states[id] = 2;
            else
                states[id] = button->isChecked() ? 1 : 0;
        }
        return states;
    }

private:
    static void SetState(QAbstractButton& button, int state)
    {
        if (auto* check = qobject_cast<QCheckBox*>(&button); check != nullptr && state == 2) {
            check->setTristate(true);
            check->setCheckState(Qt::PartiallyChecked);
            return;
        }
        // An exclusive group keeps one button checked; only checking is passed on.
        if (state != 0)
            button.setChecked(true);
    }

    QWidget* panel_;
    std::vector<std::pair<int, QAbstractButton*>> buttons_;
};

bool Exists(const std::string& path) { return QFileInfo::exists(PromptText(path)); }

// The type and icon of a listed file, told from its name alone. The
// toolkit's own provider reads the start of any plain file whose name does
// not settle its type, on the thread that runs the windows. Some files that
// list as plain ones never answer a read (/proc/kmsg waits for the next
// kernel message), so a dialog opened on /proc, a folder the program
// remembers once a name there was chosen, hung the program. With this
// provider a dialog reads nothing of the files it lists; folders and special
// files (pipes, devices) keep the toolkit's own types, told without reading.
class ListedFileIconProvider final : public QFileIconProvider {
public:
    using QFileIconProvider::icon;

    QIcon icon(const QFileInfo& info) const override
    {
        if (!info.isFile())
            return info.isDir() ? QFileIconProvider::icon(info) : icon(QAbstractFileIconProvider::File);
        const QMimeType type = TypeByName(info);
        for (const QString& name : {type.iconName(), type.genericIconName()})
            if (QIcon themed = QIcon::fromTheme(name); !themed.isNull())
                return themed;
        return icon(QAbstractFileIconProvider::File);
    }

    QString type(const QFileInfo& info) const override
    {
        if (!info.isFile())
            return QFileIconProvider::type(info);
        const QMimeType type = TypeByName(info);
        return type.comment().isEmpty() ? type.name() : type.comment();
    }

private:
    QMimeType TypeByName(const QFileInfo& info) const
    {
        return types_.mimeTypeForFile(info.fileName(), QMimeDatabase::MatchExtension);
    }

    QMimeDatabase types_;
};

// The toolkit's file dialog (its own widgets, so that option controls fit
// below the file list) with the name rules of the program's dialogs: the
// default extension is added before anything is checked, the overwrite
// question names the file that will really be written, and an open dialog
// can refuse names of missing files.
class PromptFileDialog final : public QFileDialog {
public:
    // `icons` outlives the dialog.
    PromptFileDialog(const FileDialogRequest& request, ListedFileIconProvider& icons, QWidget* parent)
        : QFileDialog(parent), request_(request), entries_(ParseFileFilter(request.filter))
    {
        // First, so that the widgets exist for everything below.
        setOption(QFileDialog::DontUseNativeDialog);
        setIconProvider(&icons);
        setOption(QFileDialog::DontConfirmOverwrite);   // asked in accept(), once the extension is added
        setOption(QFileDialog::HideNameFilterDetails);  // descriptions show as the callers wrote them
        setAcceptMode(request.open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
        setFileMode(request.open && request.multiSelect ? QFileDialog::ExistingFiles : QFileDialog::AnyFile);
        setWindowTitle(PromptText(!request.title.empty() ? request.title : request.open ? "Open" : "Save As"));
        if (!request.acceptLabel.empty())
            setLabelText(QFileDialog::Accept, PromptText(request.acceptLabel));
        for (const std::string& filter : ToToolkitNameFilters(entries_))
            nameFilters_.append(PromptText(filter));
        if (!nameFilters_.isEmpty()) {
            setNameFilters(nameFilters_);
            selectNameFilter(nameFilters_.at(ClampFilterIndex(request.filterIndex, entries_.size()) - 1));
        }
        // A dialog given no folder starts in the user's home, never in the
        // folder the program was started from.
        const FileDialogStart start = SplitFileDialogStart(request.folder, request.fileName);
        setDirectory(start.folder.empty() ? QDir::homePath() : PromptText(start.folder));
        if (!start.name.empty())
            selectFile(PromptText(start.name));
        // The size, type and date columns show their whole texts; the name
        // takes the room that is left.
        if (auto* tree = findChild<QTreeView*>(QStringLiteral("treeView"))) {
            QHeaderView* header = tree->header();
            header->setStretchLastSection(false);
            header->setSectionResizeMode(0, QHeaderView::Stretch);
            for (int column = 1; column < header->count(); ++column)
                header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
        }
        if (!request.extraControls.empty()) {
            extras_.emplace(request, this);
            if (auto* grid = qobject_cast<QGridLayout*>(layout()))
                grid->addWidget(extras_->Panel(), grid->rowCount(), 0, 1, grid->columnCount());
            else if (layout() != nullptr)
                layout()->addWidget(extras_->Panel());
        }
    }

    void accept() override
    {
        const QStringList files = ChosenNames();
        if (files.isEmpty())
            return;
        if (files.size() == 1 && QFileInfo(files.front()).isDir()) {
            QFileDialog::accept();  // a folder was chosen: the dialog goes there
            return;
        }
        const std::string extension = ChooseDefaultExtension(request_.defaultExtension, SelectedEntry());
        std::vector<std::string> chosen;
        for (const QString& file : files) {
            std::string path = FromQt(file);
            if (HasWildcard(FromQt(QFileInfo(file).fileName())))
                return;  // a pattern names no file; the filter says what is listed
            // An open dialog takes an existing name as it is: a file without
            // an extension can still be opened.
            if (!request_.open || !Exists(path))
                path = ApplyDefaultExtension(path, extension);
            chosen.push_back(std::move(path));
        }
        for (const std::string& path : chosen) {
            const QFileInfo info(PromptText(path));
            if (info.isDir()) {
                setDirectory(info.absoluteFilePath());
                return;
            }
            if (!info.dir().exists()) {
                AskOver(this, path + "\nPath does not exist.\nCheck the path and try again.", MessageBoxButtons::Ok,
                    MessageBoxIcon::Warning, 0);
                return;
            }
            if (request_.open && (request_.fileMustExist || request_.multiSelect) && !info.exists()) {
                AskOver(this, FromQt(info.fileName()) + "\nFile not found.\nCheck the file name and try again.",
                    MessageBoxButtons::Ok, MessageBoxIcon::Warning, 0);
                return;
            }
        }
        if (!request_.open && request_.overwritePrompt && Exists(chosen.front())) {
            const std::string name = FromQt(QFileInfo(PromptText(chosen.front())).fileName());
            if (AskOver(this, name + " already exists.\nDo you want to replace it?", MessageBoxButtons::YesNo,
                    MessageBoxIcon::Warning, kIdNo)
                != kIdYes)
                return;
        }
        chosen_ = std::move(chosen);
        QDialog::accept();
    }

    FileDialogResult Result() const
    {
        FileDialogResult result;
        result.paths = chosen_;
        result.filterIndex = SelectedFilterIndex();
        if (extras_)
            result.extraChecks = extras_->States();
        return result;
    }

private:
    // What the name field holds, as full paths; the toolkit's own answer
    // when it is empty. The field is read rather than the toolkit's
    // selection, which drops typed names of missing files when several may
    // be chosen, so that each typed name gets the default extension.
    QStringList ChosenNames() const
    {
        const auto* edit = findChild<const QLineEdit*>("fileNameEdit");
        if (edit == nullptr || edit->text().isEmpty())
            return selectedFiles();
        const QDir folder = directory();
        QStringList files;
        for (const std::string& name :
            SplitTypedFileNames(FromQt(edit->text()), request_.open && request_.multiSelect)) {
            QString path = PromptText(name);
            if (path == "~" || path.startsWith("~/"))
                path.replace(0, 1, QDir::homePath());
            files.append(QDir::cleanPath(folder.absoluteFilePath(path)));
        }
        return files;
    }

    // The 1-based index of the selected filter. The toolkit names it by the
    // text it shows (the description alone, see HideNameFilterDetails), so
    // the position in its list of types is asked first.
    int SelectedFilterIndex() const
    {
        if (entries_.empty())
            return 0;
        if (const auto* types = findChild<const QComboBox*>("fileTypeCombo");
            types != nullptr && types->count() == nameFilters_.size() && types->currentIndex() >= 0)
            return types->currentIndex() + 1;
        const QString shown = selectedNameFilter();
        for (std::size_t i = 0; i < entries_.size(); ++i)
            if (shown == nameFilters_.at(static_cast<qsizetype>(i)) || shown == PromptText(entries_[i].description))
                return static_cast<int>(i) + 1;
        return ClampFilterIndex(request_.filterIndex, entries_.size());
    }

    const FileFilterEntry* SelectedEntry() const
    {
        const int index = SelectedFilterIndex();
        return index >= 1 ? &entries_[static_cast<std::size_t>(index - 1)] : nullptr;
    }

    const FileDialogRequest& request_;
    std::vector<FileFilterEntry> entries_;
    QStringList nameFilters_;
    std::optional<ExtraControls> extras_;
    std::vector<std::string> chosen_;
};

// --------------------------------------------------------------------- sink

class ToolkitPromptSink final : public PromptSink {
public:
    int ShowMessageBox(const MessageBoxRequest& request) override
    {
        return RunMessageBox(OwnerWidget(request.owner), request);
    }

    std::optional<FileDialogResult> ShowFileDialog(const FileDialogRequest& request) override
    {
        ListedFileIconProvider icons;
        PromptFileDialog dialog(request, icons, OwnerWidget(request.owner));
        if (dialog.exec() != QDialog::Accepted)
            return std::nullopt;
        return dialog.Result();
    }

    std::optional<std::uint32_t> ChooseColour(WindowHandle owner, std::uint32_t initial) override
    {
        const RgbColour rgb = RgbFromStoredColour(initial);
        QColorDialog dialog(QColor(rgb.red, rgb.green, rgb.blue), OwnerWidget(owner));
        dialog.setOption(QColorDialog::DontUseNativeDialog);
        if (dialog.exec() != QDialog::Accepted)
            return std::nullopt;
        const QColor chosen = dialog.selectedColor().toRgb();
        return StoredColourFromRgb({static_cast<std::uint8_t>(chosen.red()), static_cast<std::uint8_t>(chosen.green()),
            static_cast<std::uint8_t>(chosen.blue())});
    }

    std::optional<FontChoice> ChooseFont(WindowHandle owner, const FontChoice& initial) override
    {
        QFont font = initial.family.empty() ? QApplication::font() : QFont(PromptText(initial.family));
        font.setPointSize(initial.pointSize > 0 ? initial.pointSize : FontChoice{}.pointSize);
        font.setBold(initial.bold);
        font.setItalic(initial.italic);
        // The dialog lists real families only; given an alias ("Sans Serif")
        // or a family this machine lacks it would fall back to a plain style.
        font.setFamily(QFontInfo(font).family());
        QFontDialog dialog(font, OwnerWidget(owner));
        dialog.setOption(QFontDialog::DontUseNativeDialog);
        if (dialog.exec() != QDialog::Accepted)
            return std::nullopt;
        const QFont chosen = dialog.selectedFont();
        FontChoice choice;
        choice.family = FromQt(chosen.family());
        // A font sized in pixels has no point size; keep the one asked for then.
        const double points = chosen.pointSizeF();
        choice.pointSize = points > 0 ? static_cast<int>(std::lround(points)) : font.pointSize();
        choice.bold = chosen.bold();
        choice.italic = chosen.italic();
        return choice;
    }

    std::optional<std::string> ChooseFolder(
        WindowHandle owner, const std::string& title, const std::string& initial) override
    {
        ListedFileIconProvider icons;
        QFileDialog dialog(OwnerWidget(owner));
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setIconProvider(&icons);
        dialog.setOption(QFileDialog::ShowDirsOnly);
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setWindowTitle(PromptText(title.empty() ? "Choose Folder" : title));
        dialog.setDirectory(initial.empty() ? QDir::homePath() : PromptText(initial));
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return std::nullopt;
        return FromQt(dialog.selectedFiles().front());
    }

    std::optional<PrintSetup> ShowPageSetupDialog(const PrintPromptRequest& request) override
    {
        return internal::RunPageSetupPrompt(OwnerWidget(request.owner), request);
    }

    std::optional<PrintSetup> ShowPrintDialog(const PrintPromptRequest& request) override
    {
        return internal::RunPrintPrompt(OwnerWidget(request.owner), request);
    }

    void ShowHelp(WindowHandle owner, std::uint32_t helpId) override
    {
        // Help never fails: whatever goes wrong, the user is told the topic.
        MessageBoxRequest request;
        request.owner = owner;
        request.icon = MessageBoxIcon::Information;
        request.text = MissingHelpText();
        try {
            const char* variable = std::getenv("CORVANE_HELP_DIR");
            const std::filesystem::path programFolder
                = QCoreApplication::instance() != nullptr ? FromQt(QCoreApplication::applicationDirPath()) : "";
            const std::optional<std::filesystem::path> page
                = FindHelpPage(HelpFolder(variable != nullptr ? variable : "", programFolder), helpId);
            if (page) {
                if (QDesktopServices::openUrl(QUrl::fromLocalFile(PromptText(page->string()))))
                    return;
                request.text = UnopenedHelpText(*page);
            }
        } catch (const std::exception&) {
            // fall through to the message
        }
        ShowMessageBox(request);
    }
};

}  // namespace

std::unique_ptr<PromptSink> MakeToolkitPromptSink() { return std::make_unique<ToolkitPromptSink>(); }

// -------------------------------------------------------- prompt automation

namespace prompt_automation {

namespace {

QWidget* OpenPrompt() { return QApplication::activeModalWidget(); }

QMessageBox::StandardButton MessageBoxButtonOf(int endCode)
{
    switch (endCode) {
    case kIdOk: return QMessageBox::Ok;
    case kIdCancel: return QMessageBox::Cancel;
    case kIdYes: return QMessageBox::Yes;
    case kIdNo: return QMessageBox::No;
    case kIdRetry: return QMessageBox::Retry;
    default: return QMessageBox::NoButton;
    }
}

QFileDialog* OpenFileDialog()
{
    auto* dialog = qobject_cast<QFileDialog*>(OpenPrompt());
    return dialog != nullptr && dialog->fileMode() != QFileDialog::Directory ? dialog : nullptr;
}

// The confirming (or cancelling) button of a common dialog, as the user sees it.
QAbstractButton* DialogButton(QDialog& dialog, bool confirm)
{
    auto* box = dialog.findChild<QDialogButtonBox*>();
    if (box == nullptr)
        return nullptr;
    if (!confirm)
        return box->button(QDialogButtonBox::Cancel);
    for (const QDialogButtonBox::StandardButton which :
        {QDialogButtonBox::Ok, QDialogButtonBox::Open, QDialogButtonBox::Save})
        if (QAbstractButton* button = box->button(which))
            return button;
    return nullptr;
}

}  // namespace

PromptKind OpenPromptKind()
{
    QWidget* prompt = OpenPrompt();
    if (prompt == nullptr)
        return PromptKind::None;
    if (qobject_cast<QMessageBox*>(prompt) != nullptr)
        return PromptKind::MessageBox;
    if (auto* files = qobject_cast<QFileDialog*>(prompt))
        return files->fileMode() == QFileDialog::Directory ? PromptKind::FolderDialog : PromptKind::FileDialog;
    if (qobject_cast<QColorDialog*>(prompt) != nullptr)
        return PromptKind::ColourDialog;
    if (qobject_cast<QFontDialog*>(prompt) != nullptr)
        return PromptKind::FontDialog;
    return PromptKind::Other;
}

std::string OpenPromptTitle()
{
    QWidget* prompt = OpenPrompt();
    return prompt != nullptr ? FromQt(prompt->windowTitle()) : std::string();
}

std::string OpenPromptText()
{
    auto* box = qobject_cast<QMessageBox*>(OpenPrompt());
    return box != nullptr ? FromQt(box->text()) : std::string();
}

MessageBoxIcon OpenPromptIcon()
{
    auto* box = qobject_cast<QMessageBox*>(OpenPrompt());
    switch (box != nullptr ? box->icon() : QMessageBox::NoIcon) {
    case QMessageBox::Information: return MessageBoxIcon::Information;
    case QMessageBox::Warning: return MessageBoxIcon::Warning;
    case QMessageBox::Critical: return MessageBoxIcon::Error;
    case QMessageBox::Question: return MessageBoxIcon::Question;
    case QMessageBox::NoIcon: break;
    }
    return MessageBoxIcon::None;
}

bool PressPromptButton(int endCode)
{
    QWidget* prompt = OpenPrompt();
    if (auto* box = qobject_cast<QMessageBox*>(prompt)) {
        QAbstractButton* button = box->button(MessageBoxButtonOf(endCode));
        if (button == nullptr)
            return false;
        button->click();
        return true;
    }
    auto* dialog = qobject_cast<QDialog*>(prompt);
    if (dialog == nullptr || (endCode != kIdOk && endCode != kIdCancel))
        return false;
    QAbstractButton* button = DialogButton(*dialog, endCode == kIdOk);
    if (button == nullptr) {
        if (endCode == kIdOk)
            dialog->accept();
        else
            dialog->reject();
        return true;
    }
    if (!button->isEnabled())
        return false;
    button->click();
    return true;
}

bool TypePromptFileName(std::string_view name)
{
    QFileDialog* dialog = OpenFileDialog();
    if (dialog == nullptr)
        return false;
    auto* edit = dialog->findChild<QLineEdit*>("fileNameEdit");
    if (edit == nullptr)
        return false;
    edit->setText(PromptText(name));
    return true;
}

bool SelectPromptFilter(int index)
{
    QFileDialog* dialog = OpenFileDialog();
    if (dialog == nullptr)
        return false;
    const QStringList filters = dialog->nameFilters();
    if (index < 1 || index > filters.size())
        return false;
    dialog->selectNameFilter(filters.at(index - 1));
    return true;
}

bool ClickPromptControl(int id)
{
    QFileDialog* dialog = OpenFileDialog();
    if (dialog == nullptr)
        return false;
    for (QAbstractButton* button : dialog->findChildren<QAbstractButton*>()) {
        const QVariant value = button->property(kControlIdProperty);
        if (!value.isValid() || value.toInt() != id)
            continue;
        if (!button->isVisible() || !button->isEnabled())
            return false;
        button->click();
        return true;
    }
    return false;
}

bool WaitForPromptListing(std::string_view name)
{
    auto* dialog = qobject_cast<QFileDialog*>(OpenPrompt());
    auto* list = dialog != nullptr ? dialog->findChild<QAbstractItemView*>("listView") : nullptr;
    if (list == nullptr || list->model() == nullptr)
        return false;
    const QString wanted = PromptText(name);
    const auto listed = [&] {
        const QAbstractItemModel& model = *list->model();
        for (int row = 0; row < model.rowCount(list->rootIndex()); ++row)
            if (model.index(row, 0, list->rootIndex()).data().toString() == wanted)
                return true;
        return false;
    };
    QElapsedTimer waited;
    waited.start();
    while (!listed()) {
        if (waited.elapsed() >= 5000)
            return false;
        QEventLoop pause;
        QTimer::singleShot(20, &pause, &QEventLoop::quit);
        pause.exec();
    }
    return true;
}

bool SavePromptImage(const std::string& pngPath)
{
    QWidget* prompt = OpenPrompt();
    if (prompt == nullptr)
        return false;
    if (QFileDialog* dialog = OpenFileDialog()) {
        auto* list = dialog->findChild<QAbstractItemView*>("listView");
        QElapsedTimer waited;
        waited.start();
        while (list != nullptr && list->model() != nullptr && list->model()->rowCount(list->rootIndex()) == 0
            && waited.elapsed() < 1000) {
            QEventLoop pause;
            QTimer::singleShot(20, &pause, &QEventLoop::quit);
            pause.exec();
        }
    }
    return prompt->grab().save(PromptText(pngPath), "PNG");
}

}  // namespace prompt_automation

}  // namespace corvane
