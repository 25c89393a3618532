#pragma once

#include "logger/ConfigImage.h"
#include "logger/ConfigItemFields.h"

#include <bitset>
#include <cstdint>
#include <vector>

namespace corvane {

// The values a send of the configuration writes, decided field by field.
struct ConfigSendPlan {
    // What each mapped item is written with.
    ConfigImage send;
    // What the logger held when the send began, as far as the check read
    // tells: the image as read, with each item the check read returned.
    ConfigImage loggerBefore;
    // The settings changed in this window that another program changed on
    // the logger since the read to another value: they are sent with this
    // window's value, over the other change. By page and field, in key
    // order.
    std::vector<ConfigSettingName> overwritten;
    // The fields changed in this window (ConfigItemFields' own entries),
    // in key order: the rules between two settings judge a send by them.
    std::vector<const ConfigItemField*> changedHere;
};

// Decides, at the send, which value each field of each mapped item is
// written with, so that a send does not put back what another program
// changed on the logger since this window read it, in another item or in
// another field of the same item.
//
// A field counts as changed in this window when what the pages pack from
// the user's values differs there from what they pack from the values they
// loaded (or from an item a page sent at once): a page's or a settings
// window's own rewriting of a value (the bytes after a text, a switch
// stored as 0 or 1, a port of 0 as its standard port, a number through its
// text, a byte the page writes as 0) packs the same both ways and is no
// change. Tied fields (ConfigItemField::tie) count as changed together, and
// so does every field of an item a page set whole (the two ports that a
// port of 0 typed on the Communications page puts back to their defaults).
//
// An item the check read returned goes as the check read returned it, with
// each field changed here put in from the user's pack; its bytes that no
// field covers stay as the logger holds them. An item without a field list
// goes whole: with the user's value when changed here (compared by the
// bytes a write sends: a server name, user name or password up to its NUL,
// any other item as its whole field), else as the check read returned it.
// An item the check read did not return goes with the user's image as
// before.
class ConfigSendMerge {
public:
    // asLoaded: the pages' pack of the values they loaded; user: the pages'
    // pack of the user's values (the sheet's image after its pages packed);
    // asRead: the image as read (with the items sent at once); now: the
    // check read's items, returned naming the keys it returned; setWhole:
    // the items a page set whole.
    static ConfigSendPlan Decide(const ConfigImage& asLoaded, const ConfigImage& user, const ConfigImage& asRead,
        const ConfigImage& now, const std::bitset<256>& returned, const std::bitset<256>& setWhole = {});
    // True when a write of the key sends the same bytes from both images.
    static bool SameValue(const ConfigImage& a, const ConfigImage& b, std::uint8_t key);
};

}  // namespace corvane
