/*
 * Holds the source texts as lines and finds each by its index in files. The constructor stores the
 * given texts, and include() returns a stored index or reads and appends a new file. Both key
 * byPath through normalisePath, so different spellings of a path meet in one entry.
 */
#include "source.h"

SourceStore::SourceStore(const std::vector<SourceText> &sources, const AssemblerOptions &options)
    : options(options)
{
    for (const SourceText &source : sources) {
        files.push_back({source.name, splitSourceLines(source.text)});
        // An unnamed text gets an index but cannot be included. Of two equal paths, emplace keeps
        // the first.
        if (!source.name.empty())
            byPath.emplace(normalisePath(source.name), int(files.size() - 1));
    }
    topLevel = files.size();
}

int SourceStore::include(const std::string &path, int includingFile, std::string &error)
{
    if (path.empty()) {
        error = "INCLUDE needs a file name";
        return -1;
    }
    // A relative path starts at the including file's directory: "b.inc" from "lib/a.asm" becomes
    // "lib/b.inc".
    std::string resolved = path;
    if (path[0] != '/') {
        const std::string &from = files[size_t(includingFile)].name;
        const size_t slash = from.find_last_of('/');
        if (slash != std::string::npos)
            resolved = from.substr(0, slash + 1) + path;
    }
    resolved = normalisePath(resolved);
    // Looked up before readFile, so given texts can be included even without a reader.
    const auto known = byPath.find(resolved);
    if (known != byPath.end())
        return known->second;
    if (!options.readFile) {
        error = "cannot include '" + path + "': no files can be read here";
        return -1;
    }
    std::string text, message;
    if (!options.readFile(resolved, text, message)) {
        error = "cannot include '" + path + "'" + (message.empty() ? std::string() : ": " + message);
        return -1;
    }
    files.push_back({resolved, splitSourceLines(text)});
    const int index = int(files.size() - 1);
    byPath.emplace(resolved, index);
    return index;
}

std::string normalisePath(const std::string &path)
{
    const bool absolute = !path.empty() && path[0] == '/';
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos)
            end = path.size();
        const std::string part = path.substr(start, end - start);
        // "a/./b/../c" becomes "a/c". A leading ".." stays in a relative path but is dropped at
        // the root: "/../x" becomes "/x".
        if (part == "..") {
            if (!parts.empty() && parts.back() != "..")
                parts.pop_back();
            else if (!absolute)
                parts.push_back(part);
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        start = end + 1;
    }
    std::string result = absolute ? "/" : "";
    for (size_t i = 0; i < parts.size(); ++i)
        result += (i ? "/" : "") + parts[i];
    return result.empty() ? "." : result;
}
