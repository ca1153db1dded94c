// The shipped texts, in code page 932 with CR LF line ends: the read-me and the
// first copy of the added-idioms file with its explanatory header.
#pragma once
#include <string>
#include <vector>

struct TAddedWordExample {
  const char* Jukugo;  // code page 932, as every text literal of this tree
  const char* Imi;
  const char* Yomi;
};

constexpr int AddedWordsHeaderLines = 15;
const std::vector<TAddedWordExample>& AddedWordExamples();
std::string AddedWordsText();
std::string ReadMeText();
// The maker's web page; a placeholder address.
extern const char* const MakerAddress;
