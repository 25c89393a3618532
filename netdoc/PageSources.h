#pragma once

#include "netdoc/WebPageCache.h"

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace corvane {

// Where the open net's web pages and their pictures come from: the user's
// own files on this computer, for a net opened from a file, or the logger's
// answers since the net was opened or read back. A file of the net cache
// folder is the logger's copy only when its download ended without error
// after that: a copy an earlier read-back, another net or an earlier run of
// the program left under the same name is not. A file counts only under
// the name it arrived with: a file of the net cache whose name differs from
// it in the case of letters is another file (one an earlier read-back left).
class PageSources {
public:
    // A net opened from a file or read from the logger: no file of the net
    // cache is the logger's copy yet.
    void Start(NetSource source);
    NetSource Source() const { return source_; }
    // A net opened from a file takes the page file its web icon names when
    // this computer holds it outside the net cache; a net read from the
    // logger takes only the logger's answer.
    bool TakesUsersFile() const { return source_ == NetSource::File; }

    // The file of this name arrived from the logger into the net cache.
    void Arrived(std::string_view fileName);
    // Whether the file of exactly this name arrived.
    bool IsLoggersCopy(std::string_view fileName) const;
    // The name a file arrived under that is this name, or differs from it
    // only in the case of ASCII letters (the first in byte order when
    // several do); nothing when none arrived.
    std::optional<std::string> ArrivedName(std::string_view fileName) const;
    // The net cache's file of the logger's copy of this name (found as
    // ArrivedName finds it) when it is a regular file there; nothing for a
    // file that did not arrive, whatever the folder holds under its name.
    std::optional<std::filesystem::path> LoggersCopy(
        const std::filesystem::path& netCache, std::string_view fileName) const;
    bool AnyArrived() const { return !arrived_.empty(); }

private:
    NetSource source_ = NetSource::File;
    std::set<std::string> arrived_;
};

}  // namespace corvane
