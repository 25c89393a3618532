/*
 * Lists the remote constants and switches of the logger's running net and sends edited values
 * back. Opening sends a list request from position 0. Each list reply appends records to switches_
 * and constants_, and requests the next part while a continuation is given; the tree is built only
 * after the last part. Send copies the tree's values into each info's New fields and queues one
 * icon message per switch, then per constant. The held values and ValueText take the New values
 * only when the acknowledgements counted in acksReceived_ reach requestsSent_ and sendFailed_
 * stayed false.
 */
#include "logger/CRemoteCtrlDialog.h"

#include "base/Cp1252.h"
#include "comms/CConnectionDetails.h"
#include "controls/COptionsEdit.h"
#include "controls/CTreeOptionsCtrl.h"
#include "halvix/CReplyMessage.h"
#include "halvix/HalvixLib.h"
#include "halvix/protocol/RemoteIconLayout.h"
#include "halvix/protocol/RequestTypes.h"
#include "logger/RemoteValueText.h"
#include "platform/Application.h"
#include "platform/BitmapCatalog.h"
#include "platform/ButtonControl.h"
#include "platform/ImageList.h"
#include "platform/TreeViewControl.h"
#include "res/RemoteProbeDialogs.h"
#include "res/RemoteProbeIds.h"
#include "res/ResourceIds.h"
#include "shell/StatusHelpers.h"

#include <optional>

namespace corvane {

namespace {

// Images are 20 by 20 pixels and pixels of this colour are masked; the three indexes below pick
// the group, constant and switch images from the one tree bitmap.
constexpr int kImageSize = 20;
constexpr RgbColour kImageMask{0xFF, 0x00, 0xFF};
constexpr int kGroupImage = 0;
constexpr int kConstantImage = 1;
constexpr int kSwitchImage = 2;

}  // namespace

// verifyChoice_ is a reference, so the check box's state written in OnSendValues reaches the
// caller's session value.
CRemoteCtrlDialog::CRemoteCtrlDialog(
    CConnectionDetails& connection, StatusSink& status, bool& verifyChoice, Window* parent)
    : CCommDialog(res::kRemoteControlsDialog, connection, parent), status_(status), verifyChoice_(verifyChoice)
{
    On(Notification::Clicked, res::kIdcRemoteSend, [this](NotifyEvent&) { OnSendValues(); });
}

CRemoteCtrlDialog::~CRemoteCtrlDialog()
{
    // The editors of the tree go before the tree view they lie over.
    tree_.reset();
}

bool CRemoteCtrlDialog::OnInitDialog()
{
    // The base result is kept and returned only after the check box, the tree and the first list
    // request are set up.
    const bool result = CCommDialog::OnInitDialog();
    verifyBeforeSend_ = verifyChoice_;
    if (auto* verify = GetControlAs<ButtonControl>(res::kIdcRemoteVerify))
        verify->SetCheck(verifyBeforeSend_ ? 1 : 0);
    // tree_ exists only when the tree view is found; every later use tests it, and ReadConstants
    // then parses the held ValueText instead.
    if (auto* view = GetControlAs<TreeViewControl>(res::kIdcRemoteTree)) {
        ImageList images(kImageSize, kImageSize);
        images.Add(Application::Instance().Bitmaps().Get(res::kBitmapRemoteControlTree), kImageMask);
        view->SetImageList(images);
        tree_ = std::make_unique<CTreeOptionsCtrl>(*view);
    }
    // Block 0 asks for the list from its start; the answer comes through OnCommReply to
    // OnListReply. A failed request leaves both lists empty.
    if (CxIcpMsg(Handle(), kRemoteIconMessageKind, RemoteListBlock(0)) != kCxOk)
        ShowBox("Unable to send icon request to logger", "Communication Error", MessageBoxIcon::Warning);
    return result;
}

void CRemoteCtrlDialog::ShowBox(std::string_view text, std::string_view caption, MessageBoxIcon icon)
{
    MessageBoxRequest request;
    request.owner = Handle();
    request.text = std::string(text);
    request.caption = std::string(caption);
    request.icon = icon;
    (void)Application::Instance().Prompts().ShowMessageBox(request);
}

void CRemoteCtrlDialog::FillTree()
{
    // Rebuilds the whole tree each call; each info records its new items so later reads find its
    // edit box or radio buttons.
    if (!tree_)
        return;
    tree_->DeleteAllItems();
    TreeViewControl& view = tree_->View();
    constantsGroup_ = tree_->InsertGroup("Remote Constants", kGroupImage);
    for (const auto& constant : constants_) {
        constant->Item = view.InsertItem(constant->Name, constantsGroup_, kTreeLast, kConstantImage, kConstantImage);
        tree_->AddEditBox(constant->Item, COptionsEdit::Class());
        tree_->SetEditText(constant->Item, constant->ValueText);
    }
    switchesGroup_ = tree_->InsertGroup("Remote Switches", kGroupImage);
    for (const auto& remoteSwitch : switches_) {
        remoteSwitch->Item = tree_->InsertGroup(remoteSwitch->Name, kSwitchImage, switchesGroup_);
        // High is checked only when SwitchState is exactly 1, so any other held state, such as 2,
        // shows as Low.
        remoteSwitch->HighItem = tree_->InsertRadioButton("High", remoteSwitch->Item, remoteSwitch->SwitchState == 1);
        remoteSwitch->LowItem = tree_->InsertRadioButton("Low", remoteSwitch->Item, remoteSwitch->SwitchState != 1);
        view.Expand(remoteSwitch->Item);
    }
    view.Expand(constantsGroup_);
    view.Expand(switchesGroup_);
    tree_->SelectItem(constantsGroup_);
}

void CRemoteCtrlDialog::OnSendValues()
{
    if (!MayRequest(kRequestIconMsg, "Modify Remote Control Settings"))
        return;
    // An edit box still open is closed here, so the text read below is the one last typed.
    if (tree_)
        tree_->EndEdit();
    // Every switch and constant goes out, changed or not: sending the values
    // shown again is how a user undoes a change made elsewhere. Only a net
    // without remote controls has nothing to send, and nobody is asked.
    if (const auto nothing = NothingToSendText(switches_.size() + constants_.size())) {
        ShowBox(*nothing, kCaption, MessageBoxIcon::Information);
        return;
    }
    const auto* verify = GetControlAs<ButtonControl>(res::kIdcRemoteVerify);
    // A missing check box counts as unchecked, so no question is asked.
    verifyBeforeSend_ = verify != nullptr && verify->GetCheck() != 0;
    verifyChoice_ = verifyBeforeSend_;
    if (verifyBeforeSend_) {
        MessageBoxRequest question;
        question.owner = Handle();
        question.text = "Are you sure you want to change Remote Icon values";
        question.caption = std::string(kCaption);
        question.buttons = MessageBoxButtons::YesNo;
        question.icon = MessageBoxIcon::Question;
        if (Application::Instance().Prompts().ShowMessageBox(question) != kIdYes)
            return;
    }
    // Every constant's text must be a number before anything is sent: a
    // value the user did not mean must never reach a running net.
    const std::optional<std::vector<float>> newConstants = ReadConstants();
    if (!newConstants)
        return;
    std::vector<int> newSwitches;
    for (const auto& remoteSwitch : switches_) {
        // A switch whose High button cannot be read goes out as Low (0).
        bool high = false;
        if (tree_)
            (void)tree_->GetRadioButton(remoteSwitch->HighItem, high);
        newSwitches.push_back(high ? 1 : 0);
    }
    // The counters start from zero for each batch, so only this send's acknowledgements are
    // compared with its requests.
    acksReceived_ = 0;
    requestsSent_ = 0;
    sendFailed_ = false;
    const auto send
        = [this](const CRemoteControlInfo& info, const std::array<std::uint8_t, kRemoteIconBlockSize>& block) {
              if (CxIconMsg(Handle(), kRemoteIconMessageKind, static_cast<std::uint16_t>(info.IconId), block) == kCxOk)
                  ++requestsSent_;
              else
                  sendFailed_ = true;
          };
    // newSwitches and newConstants follow the order of switches_ and constants_; for 2 switches
    // and 3 constants, all queued, requestsSent_ ends at 5.
    for (std::size_t i = 0; i < switches_.size(); ++i) {
        CRemoteControlInfo& remoteSwitch = *switches_[i];
        remoteSwitch.NewSwitchState = newSwitches[i];
        send(remoteSwitch, RemoteSwitchBlock(newSwitches[i] == 1));
    }
    for (std::size_t i = 0; i < constants_.size(); ++i) {
        CRemoteControlInfo& constant = *constants_[i];
        constant.NewConstantValue = (*newConstants)[i];
        send(constant, RemoteConstantBlock(constant.NewConstantValue));
    }
    // A failed queue does not stop the others; the flag keeps OnAcknowledgement from taking any
    // New value as held.
    if (sendFailed_) {
        SetStatusMessage(status_, kNotSentText);
        ShowBox("Unable to send icon request to logger", "Communication Error", MessageBoxIcon::Warning);
    }
}

std::optional<std::vector<float>> CRemoteCtrlDialog::ReadConstants()
{
    std::vector<float> values;
    std::string refusals;
    TreeItem first = 0;
    for (const auto& constant : constants_) {
        // Without a tree the held text is parsed, which already formats as a number.
        const std::string text = tree_ ? tree_->GetEditText(constant->Item) : constant->ValueText;
        if (const std::optional<float> value = ParseRemoteValue(text)) {
            values.push_back(*value);
            continue;
        }
        // Every bad text is collected first so one box names them all, one per line.
        if (!refusals.empty())
            refusals += '\n';
        refusals += RemoteValueRefusal(constant->Name, text);
        if (tree_)
            tree_->SetEditText(constant->Item, constant->ValueText);
        if (first == 0)
            first = constant->Item;
    }
    // Values follow the order of constants_, matching the index used in OnSendValues.
    if (refusals.empty())
        return values;
    ShowBox(refusals, kCaption, MessageBoxIcon::Warning);
    if (tree_ && first != 0)
        tree_->SelectItem(first);
    return std::nullopt;
}

void CRemoteCtrlDialog::OnCommReply(std::unique_ptr<CReplyMessage> reply)
{
    const std::uint16_t type = reply->RequestType();
    // Replies to any other request type belong to no step of this dialog and are dropped.
    if (type != kRequestIcpMsg && type != kRequestIconMsg)
        return;
    // An error reply is not counted as an acknowledgement, so the batch's New values are never
    // adopted.
    if (reply->ErrorFlag()) {
        if (type == kRequestIconMsg)
            SetStatusMessage(status_, kNotSentText);
        ShowLoggerError(*reply);
        return;
    }
    if (reply->DataLength() == 0)
        return;
    if (type == kRequestIcpMsg)
        OnListReply(*reply);
    else
        OnAcknowledgement(*reply);
}

void CRemoteCtrlDialog::OnListReply(const CReplyMessage& reply)
{
    auto parsed = ParseRemoteControlList(reply.Data());
    // A result that is not a list leaves the lists as read so far and builds no tree.
    const auto* list = std::get_if<RemoteControlList>(&parsed);
    if (list == nullptr)
        return;
    // Records are appended, not replaced, so the parts of a continued list add up.
    for (const RemoteControlRecord& record : list->records) {
        auto info = std::make_unique<CRemoteControlInfo>();
        info->IconId = record.iconId;
        info->Name = Cp1252ToUtf8(record.name);
        if (record.isSwitch) {
            info->SwitchState = record.switchHigh ? 1 : 0;
            switches_.push_back(std::move(info));
        } else {
            info->ConstantValue = record.constant;
            info->ValueText = FormatRemoteConstant(record.constant);
            constants_.push_back(std::move(info));
        }
    }
    // A nonzero continuation asks for the next part starting there; the tree waits until a reply
    // carries continuation 0.
    if (list->continuation != 0) {
        if (CxIcpMsg(Handle(), kRemoteIconMessageKind, RemoteListBlock(list->continuation)) != kCxOk)
            ShowBox("Unable to send icon request to logger", "Communication Error", MessageBoxIcon::Warning);
        return;
    }
    FillTree();
}

void CRemoteCtrlDialog::OnAcknowledgement(const CReplyMessage& reply)
{
    // A reply of any other length is ignored and not counted.
    if (reply.DataLength() != kRemoteAckSize)
        return;
    // With 5 requests sent, the first four acknowledgements return here; the fifth adopts the
    // values.
    if (++acksReceived_ != requestsSent_ || sendFailed_)
        return;
    for (const auto& constant : constants_) {
        constant->ConstantValue = constant->NewConstantValue;
        constant->ValueText = FormatRemoteConstant(constant->ConstantValue);
    }
    for (const auto& remoteSwitch : switches_)
        remoteSwitch->SwitchState = remoteSwitch->NewSwitchState;
    SetStatusMessage(status_, kSentText);
}

void CRemoteCtrlDialog::OnCommTimeout(std::uint16_t /*requestType*/)
{
    // Any request's timeout is reported alike, whichever type it was.
    SetStatusProgress(status_, "Timeout", false);
    ShowTimeoutBox();
}

}  // namespace corvane
