#pragma once

#include "logger/ConfigImage.h"

#include <bitset>
#include <cstdint>
#include <vector>

namespace corvane {

// The values a send of the configuration writes, decided item by item.
struct ConfigSendPlan {
    // What each mapped item is written with.
    ConfigImage send;
    // What the logger held when the send began, as far as the check read
    // tells: the image as read, with each item the check read returned.
    ConfigImage loggerBefore;
    // The items changed in this window whose value on the logger also
    // changed since the read, in ascending key order: they are sent with
    // this window's value, over the other change.
    std::vector<std::uint8_t> overwritten;
};

// Decides, at the send, which value each mapped item is written with, so
// that a send does not put back what another program changed on the logger
// since this window read it.
//
// An item counts as changed in this window when what the pages pack from
// the user's values differs from what they pack from the values they
// loaded (or from an item a page sent at once): a page's or a settings
// window's own rewriting of an item (the bytes after a text, a switch
// stored as 0 or 1, a port of 0 as its standard port, a number through its
// text) packs the same both ways and is no change. Items are
// compared by the bytes a write sends (a server name, user name or
// password up to its NUL, any other item as its whole field).
//
// A changed item goes with the user's value; an unchanged item that the
// check read returned goes with the logger's value of that read; an item
// the check read did not return goes with the user's image as before.
class ConfigSendMerge {
public:
    // asLoaded: the pages' pack of the values they loaded; user: the pages'
    // pack of the user's values (the sheet's image after its pages packed);
    // asRead: the image as read (with the items sent at once); now: the
    // check read's items, returned naming the keys it returned.
    static ConfigSendPlan Decide(const ConfigImage& asLoaded, const ConfigImage& user, const ConfigImage& asRead,
        const ConfigImage& now, const std::bitset<256>& returned);
    // True when a write of the key sends the same bytes from both images.
    static bool SameValue(const ConfigImage& a, const ConfigImage& b, std::uint8_t key);
};

}  // namespace corvane
