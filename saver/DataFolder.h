// The saver's data folder: the program's folder followed by this name. Every
// file the saver reads lies there.
#pragma once
#include <string>

constexpr char DataFolderName[] = "PelloranthScrData\\";

inline std::string DataFolderOf(const std::string& ExeDir) { return ExeDir + DataFolderName; }
