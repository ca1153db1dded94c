// One four-character idiom of the game: its four characters, its reading in
// hiragana and its meaning, all UTF-16.
#pragma once
#include <string>

struct TJukugoEntry {
  std::u16string Jukugo;  // exactly four code units, one per leaf
  std::u16string Yomi;
  std::u16string Imi;
};
