// An MCI device that records every command in order and answers the status
// query from a script: the music's command sequences without a sound device.
#pragma once
#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "saver/MciDevice.h"

class TRecordingMci : public TMciDevice {
public:
  struct TAnswer {
    uint32_t Code;
    std::string Reply;
  };

  uint32_t SendString(const std::string& Command, char* Reply, uint32_t ReplySize) override {
    Commands.push_back(Command);
    if (!Reply) return 0;
    TAnswer A = Answers.empty() ? TAnswer{0, "playing"} : Answers.front();
    if (!Answers.empty()) Answers.pop_front();
    std::memset(Reply, 0, ReplySize);
    std::memcpy(Reply, A.Reply.data(), std::min<size_t>(A.Reply.size(), ReplySize));
    return A.Code;
  }
  void Execute(const std::string& Command) override { Commands.push_back("execute " + Command); }

  std::vector<std::string> Commands;
  // Answers to the queries with a reply buffer, oldest first; "playing" when none is left.
  std::deque<TAnswer> Answers;
};
