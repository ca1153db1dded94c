// The texts of the errors that the run time raises, in the language of the
// interface. Why a file would not open (a sharing violation, a missing folder)
// is the system's own text, in the user's language too.
#pragma once
#include <string>

extern const char* const StreamReadErrorText;
extern const char* const StreamWriteErrorText;
// A file that could not be opened, or created, and the system's reason.
std::string FileOpenErrorText(const std::string& FileName, bool Creating, const std::string& Reason);
// A file that could not be deleted, and the system's reason.
std::string FileRemoveErrorText(const std::string& FileName, const std::string& Reason);
