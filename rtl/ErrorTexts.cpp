/*
 * Builds the run time's error messages: fixed texts for streams, and file texts that quote the
 * file name and append the system's reason.
 */
#include "rtl/ErrorTexts.h"

const char* const StreamReadErrorText = "ストリームから読み込めません。";
const char* const StreamWriteErrorText = "ストリームに書き込めません。";

std::string FileOpenErrorText(const std::string& FileName, bool Creating, const std::string& Reason) {
  return "ファイル \"" + FileName + (Creating ? "\" を作成できません。" : "\" を開けません。") + Reason;
}

std::string FileRemoveErrorText(const std::string& FileName, const std::string& Reason) {
  return "ファイル \"" + FileName + "\" を削除できません。" + Reason;
}
