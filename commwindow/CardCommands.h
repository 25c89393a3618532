#pragma once

namespace corvane {

class CommWindowCommandHost;

// The memory card in the PC's reader: Scan Card looks for it and lists its
// sessions; Download SD Card Data converts them.
class CardCommands {
public:
    explicit CardCommands(CommWindowCommandHost& host) : host_(host) {}

    void OnScanCard();
    void OnDownloadCardData();
    // Set by Scan Card: a card is in the PC's reader, and its sessions
    // were found.
    bool IsCardPresent() const { return cardPresent_; }
    bool IsCardAnalysed() const { return cardAnalysed_; }

private:
    CommWindowCommandHost& host_;
    bool cardPresent_ = false;
    bool cardAnalysed_ = false;
};

}  // namespace corvane
