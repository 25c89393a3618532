#include "netdoc/PageSources.h"

#include <algorithm>

namespace corvane {

void PageSources::Start(NetSource source)
{
    source_ = source;
    arrived_.clear();
}

std::string PageSources::Key(std::string_view fileName)
{
    std::string key(fileName);
    std::ranges::transform(
        key, key.begin(), [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    return key;
}

void PageSources::Arrived(std::string_view fileName)
{
    if (!fileName.empty())
        arrived_.insert(Key(fileName));
}

bool PageSources::IsLoggersCopy(std::string_view fileName) const
{
    return !fileName.empty() && arrived_.contains(Key(fileName));
}

}  // namespace corvane
