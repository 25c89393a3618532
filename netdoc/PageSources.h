#pragma once

#include "netdoc/WebPageCache.h"

#include <set>
#include <string>
#include <string_view>

namespace corvane {

// Where the open net's web pages and their pictures come from: the user's
// own files on this computer, for a net opened from a file, or the logger's
// answers since the net was opened or read back. A file of the net cache
// folder is the logger's copy only when its download ended without error
// after that: a copy an earlier read-back, another net or an earlier run of
// the program left under the same name is not. Names are compared ignoring
// the case of ASCII letters, as the net cache's files are found.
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
    bool IsLoggersCopy(std::string_view fileName) const;
    bool AnyArrived() const { return !arrived_.empty(); }

private:
    static std::string Key(std::string_view fileName);

    NetSource source_ = NetSource::File;
    std::set<std::string> arrived_;
};

}  // namespace corvane
