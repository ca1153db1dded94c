// Pictures and archives for the texture tests, built in memory: a 32-bit BMP from
// its colours, an unencoded ORX archive from named entries, and a file of bytes
// beside the test program.
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

using TBytes = std::string;

void Put16(TBytes& B, size_t At, uint16_t V);
void Put32(TBytes& B, size_t At, uint32_t V);
// A 32-bit BMP of W x H colours (D3DCOLOR values) given top row first.
TBytes BMP32(uint32_t W, uint32_t H, const std::vector<uint32_t>& TopDown);
TBytes ORXArchive(const std::vector<std::pair<std::string, TBytes>>& Entries);
// Writes Content to Name in the test program's folder and returns the path.
std::string WriteTestFile(const std::string& Name, const TBytes& Content);
