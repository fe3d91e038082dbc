// The files of one assembly: the sources given to the assembler and the
// files they INCLUDE, each read once and split into lines, kept for every
// pass.
#pragma once

#include "assembler.h"

#include <deque>
#include <map>
#include <string>
#include <vector>

struct SourceFile
{
    std::string name;
    std::vector<std::string> lines;
};

class SourceStore
{
public:
    SourceStore(const std::vector<SourceText> &sources, const AssemblerOptions &options);

    size_t topLevelCount() const { return topLevel; }
    const SourceFile &file(int index) const { return files[size_t(index)]; }
    bool exists(int index) const { return index >= 0 && size_t(index) < files.size(); }

    // The file an INCLUDE names, relative to the folder of the including
    // file unless it is absolute; read on first use. Returns its index, or
    // -1 with a message.
    int include(const std::string &path, int includingFile, std::string &error);

private:
    std::deque<SourceFile> files;  // a deque: references stay valid as includes are added
    std::map<std::string, int> byPath;
    size_t topLevel = 0;
    const AssemblerOptions &options;
};

// "a/./b/../c.asm" → "a/c.asm": one spelling per file, so an include loop
// is recognised however its paths are written.
std::string normalisePath(const std::string &path);
