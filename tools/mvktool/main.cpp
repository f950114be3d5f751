// mvktool: look inside, check, extract and make Corvane packages.

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "tools/mvktool/commands.h"

namespace {

void PrintUsage() {
  std::fputs(
      "usage: mvktool list PACKAGE\n"
      "       mvktool check PACKAGE\n"
      "       mvktool extract [--overwrite] PACKAGE DIRECTORY\n"
      "       mvktool pack [--version N] [--encoding N] DIRECTORY PACKAGE\n",
      stderr);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    PrintUsage();
    return mvktool::kExitUsage;
  }
  const std::vector<std::string> args(argv + 2, argv + argc);
  const std::string command = argv[1];
  if (command == "list") return mvktool::RunList(args);
  if (command == "extract") return mvktool::RunExtract(args);
  if (command == "check") return mvktool::RunCheck(args);
  if (command == "pack") return mvktool::RunPack(args);
  PrintUsage();
  return mvktool::kExitUsage;
}
