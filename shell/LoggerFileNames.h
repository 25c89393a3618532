#pragma once

#include <string>
#include <string_view>

namespace corvane {

class NoticeSink;

// Names of files in the logger's memory and the path splitting of saves.
// Paths split on both '/' and '\'; lengths count characters (one byte each
// once the name is stored as record text).

// The part of path after its last separator ('/' or '\'); the whole path
// when it has none. A drive goes with its separator ("C:\x.png",
// "C:/x.png"); "A:B.png" is a name of its own, a colon being an ordinary
// character of a file name here.
std::string_view FileNameOf(std::string_view path);

enum LoggerFileNameResult : int {
    kLoggerFileNameUnchanged = 0,
    kLoggerFileNameShortened = -2,
    kLoggerFileNameUnusable = -1,
};

// The notice announcing a cut name: the name before the cut and its new
// maximum length.
std::string FormatFileNameCutNotice(std::string_view baseName, int maximum);

// Puts the base name and extension of sourcePath (the last dot starts the
// extension) into destination, cut so that the whole name has at most limit
// characters: a longer base name keeps its first limit - extension length
// characters. Returns 0 (unchanged), -2 (shortened) or -1 (no base name, or
// an extension that leaves no room for one; destination untouched). With
// notices, a cut is announced to the user (caption "Warning").
int MakeLoggerFileName(std::string& destination, std::string_view sourcePath, int limit, NoticeSink* notices);

// The longest name, in bytes, that the logger's web store keeps for a file
// (after its "/").
inline constexpr int kWebStoreNameBytes = 44;

// The name the logger's web store keeps a file under (after its "/"), by
// which the program stores, lists and fetches it: the name itself when it
// has at most kWebStoreNameBytes bytes; a longer one is cut to that many
// bytes, ending at a whole UTF-8 character, the cut falling in the base
// name so that the extension stays (the whole name is cut when the
// extension leaves no room for a character of the base).
std::string WebStoreFileName(std::string_view name);

// The name a page's picture (an image control's or the background) is
// copied beside the page under and kept under in the logger's web store:
// the base name and extension of sourcePath with at most kWebStoreNameBytes
// bytes, a longer base name cut to whole characters so that the extension
// stays. Results and notice as MakeLoggerFileName's (the notice says 44).
int MakePictureFileName(std::string& destination, std::string_view sourcePath, NoticeSink* notices);

// The file a web icon's page is kept under in the logger's web store and
// fetched into the net cache as: the icon's name, which its record keeps
// in Windows-1252, in UTF-8, then ".xml", as WebStoreFileName keeps it.
std::string WebIconPageFileName(std::string_view iconRecordName);

// The base name (at most 59 characters) followed by the extension (at most 4
// characters with the dot).
std::string GetFileNamePart(std::string_view path);
// Everything up to and with the last separator; empty when there is none.
std::string GetDirectoryPart(std::string_view path);

// The folder where files fetched from the logger for the page views are
// kept: the program's temporary folder (ending in a separator) followed by
// "NetCache/".
std::string GetNetCacheFolder(std::string_view tempFolder);

}  // namespace corvane
