#include "engine/net/HttpClient.hpp"

namespace engine {

namespace {

// Folds text but not prefix, so prefix must be given in lower case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix)
{
    if (text.size() < prefix.size())
        return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i])
            return false;
    }
    return true;
}

} // namespace

std::string_view HttpClient::AllowedScheme(std::string_view url)
{
    if (StartsWithNoCase(url, "https://"))
        return "https";
    if (StartsWithNoCase(url, "http://"))
        return "http";
    // An empty result makes both clients fail the request.
    return {};
}

} // namespace engine
