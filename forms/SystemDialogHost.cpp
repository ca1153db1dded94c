/*
 * Runs the system's common dialogs and shell calls on behalf of the dialog objects. Each call goes
 * through a function bound on first use, and if that function cannot be bound the call reports no
 * choice or does nothing. Every dialog is owned by the active window, or by the application's
 * window when none is active. Results are copied back into the dialog object only when the user
 * confirms.
 */
#include "forms/SystemDialogHost.h"

#include <commdlg.h>
#include <objbase.h>
#include <shellapi.h>
#include <shlobj.h>

#include <vector>

#include "forms/Application.h"
#include "forms/FontDialog.h"
#include "forms/OpenDialog.h"
#include "forms/SystemLibrary.h"
#include "rtl/LeadByte.h"

#ifndef BIF_NEWDIALOGSTYLE
#define BIF_NEWDIALOGSTYLE 0x0040
#endif
#ifndef BIF_NONEWFOLDERBUTTON
#define BIF_NONEWFOLDERBUTTON 0x0200
#endif

namespace {
// A path of many chosen files: the folder, then every name, NUL-separated.
constexpr size_t MultiSelectBuffer = 64 * 1024;

HWND OwnerWindow() {
  HWND active = GetActiveWindow();
  return active ? active : Application->GetHandle();
}

// "a|b|c|d" becomes "a\0b\0c\0d\0\0"; a '|' that is the second byte of a
// double-byte character stays.
std::string FilterList(const std::string& Filter) {
  std::string out;
  for (size_t i = 0; i < Filter.size(); ++i) {
    // A code page 932 lead byte carries its trail byte across unchanged, so a trail byte equal to
    // '|' is never split. A lead byte at the very end is copied as a plain byte.
    if (IsLeadByte932(static_cast<unsigned char>(Filter[i])) && i + 1 < Filter.size()) {
      out += Filter[i];
      out += Filter[++i];
    } else {
      out += Filter[i] == '|' ? '\0' : Filter[i];
    }
  }
  // One NUL ends the last string and the other ends the list, so "Text|*.txt" becomes
  // "Text\0*.txt\0\0".
  out.append(2, '\0');
  return out;
}

// Steps by character, so a trail byte equal to a backslash does not count. The result is true only
// when the final character is '\\'.
bool EndsWithDelimiter(const std::string& Path) {
  bool last = false;
  for (size_t i = 0; i < Path.size(); ++i) {
    last = Path[i] == '\\';
    if (IsLeadByte932(static_cast<unsigned char>(Path[i]))) ++i;
  }
  return last;
}
}  // namespace

bool TSystemDialogHost::ExecuteOpen(TOpenDialog& Dialog) {
  // The byte beyond nMaxFile stays zero, so the list is terminated even when the dialog fills the
  // buffer.
  std::vector<char> buffer(Dialog.AllowMultiSelect ? MultiSelectBuffer : MAX_PATH + 1, '\0');
  const std::string filter = FilterList(Dialog.Filter);
  OPENFILENAMEA ofn = {};
  ofn.lStructSize = sizeof ofn;
  ofn.hwndOwner = OwnerWindow();
  ofn.lpstrFilter = Dialog.Filter.empty() ? nullptr : filter.c_str();
  ofn.nFilterIndex = 1;
  ofn.lpstrFile = buffer.data();
  ofn.nMaxFile = DWORD(buffer.size() - 1);
  ofn.lpstrTitle = Dialog.Title.empty() ? nullptr : Dialog.Title.c_str();
  ofn.Flags = OFN_EXPLORER | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST | (Dialog.HideReadOnly ? OFN_HIDEREADONLY : 0) |
              (Dialog.AllowMultiSelect ? OFN_ALLOWMULTISELECT : 0) | (Dialog.EnableSizing ? OFN_ENABLESIZING : 0);
  static const auto OpenFileName = PX_SYSTEM_FUNCTION("comdlg32.dll", GetOpenFileNameA);
  // Cancel, an error or an unbound function all return false and leave Files and FileName
  // untouched.
  if (!OpenFileName || !OpenFileName(&ofn)) return false;
  Dialog.Files.clear();
  const std::string first(buffer.data());
  const char* next = buffer.data() + first.size() + 1;
  // With multi-select, a single choice comes back as one full path. Several choices come back as
  // the folder and then each name, ended by an empty string: "C:\dir\0a.txt\0b.txt\0\0" yields
  // C:\dir\a.txt and C:\dir\b.txt.
  if (!Dialog.AllowMultiSelect || *next == '\0') {
    Dialog.Files.push_back(first);
  } else {
    const std::string folder = EndsWithDelimiter(first) ? first : first + '\\';
    for (; *next; next += std::string(next).size() + 1) Dialog.Files.push_back(folder + next);
  }
  Dialog.FileName = Dialog.Files.front();
  return true;
}

bool TSystemDialogHost::ExecuteFont(TFontDialog& Dialog) {
  TFont& font = Dialog.Font;
  LOGFONTA lf = {};
  lf.lfHeight = font.GetHeight();
  lf.lfWeight = (font.GetStyle() & fsBold) ? FW_BOLD : FW_NORMAL;
  lf.lfItalic = (font.GetStyle() & fsItalic) ? TRUE : FALSE;
  lf.lfUnderline = (font.GetStyle() & fsUnderline) ? TRUE : FALSE;
  lf.lfStrikeOut = (font.GetStyle() & fsStrikeOut) ? TRUE : FALSE;
  lf.lfCharSet = font.GetCharset();
  // Truncates a long face name to fit and always terminates it.
  lstrcpynA(lf.lfFaceName, font.GetName().c_str(), LF_FACESIZE);
  CHOOSEFONTA cf = {};
  cf.lStructSize = sizeof cf;
  cf.hwndOwner = OwnerWindow();
  cf.lpLogFont = &lf;
  // CF_INITTOLOGFONTSTRUCT starts the dialog from lf. CF_EFFECTS offers underline, strike-out and
  // colour, which is why rgbColors is seeded.
  cf.Flags = CF_SCREENFONTS | CF_EFFECTS | CF_INITTOLOGFONTSTRUCT;
  cf.rgbColors = ColorToRGB(font.GetColor());
  static const auto PickFont = PX_SYSTEM_FUNCTION("comdlg32.dll", ChooseFontA);
  if (!PickFont || !PickFont(&cf)) return false;
  font.SetName(lf.lfFaceName);
  font.SetHeight(lf.lfHeight);
  TFontStyles style = 0;
  // Only weights from bold (700) up count as bold, so a semi-bold choice of 600 becomes normal.
  if (lf.lfWeight >= FW_BOLD) style |= fsBold;
  if (lf.lfItalic) style |= fsItalic;
  if (lf.lfUnderline) style |= fsUnderline;
  if (lf.lfStrikeOut) style |= fsStrikeOut;
  font.SetStyle(style);
  font.SetCharset(lf.lfCharSet);
  font.SetColor(TColor(cf.rgbColors));
  return true;
}

bool TSystemDialogHost::SelectDirectory(const std::string& Caption, std::string& Folder) {
  static const auto Initialize = PX_SYSTEM_FUNCTION("ole32.dll", OleInitialize);
  static const auto Uninitialize = PX_SYSTEM_FUNCTION("ole32.dll", OleUninitialize);
  static const auto FreeList = PX_SYSTEM_FUNCTION("ole32.dll", CoTaskMemFree);
  static const auto Browse = PX_SYSTEM_FUNCTION("shell32.dll", SHBrowseForFolderA);
  static const auto PathOf = PX_SYSTEM_FUNCTION("shell32.dll", SHGetPathFromIDListA);
  if (!Initialize || !Uninitialize || !FreeList || !Browse || !PathOf) return false;
  // The newer dialog style needs the apartment's OLE.
  const HRESULT ole = Initialize(nullptr);
  BROWSEINFOA info = {};
  info.hwndOwner = OwnerWindow();
  info.lpszTitle = Caption.c_str();
  info.ulFlags = BIF_RETURNONLYFSDIRS | BIF_NEWDIALOGSTYLE | BIF_NONEWFOLDERBUTTON;
  bool chosen = false;
  // A null list means the user cancelled. The list is freed whether or not it maps to a
  // file-system path.
  if (PIDLIST_ABSOLUTE list = Browse(&info)) {
    char path[MAX_PATH] = {0};
    if (PathOf(list, path)) {
      Folder = path;
      chosen = true;
    }
    FreeList(list);
  }
  if (SUCCEEDED(ole)) Uninitialize();
  return chosen;
}

int TSystemDialogHost::MessageBox(const std::string& Text, const std::string& Caption, UINT Flags) {
  return Application->MessageBox(Text, Caption, Flags);
}

void TSystemDialogHost::ShellOpen(const std::string& Target) {
  static const auto Execute = PX_SYSTEM_FUNCTION("shell32.dll", ShellExecuteA);
  // Opens Target with its default verb, and any failure goes unreported.
  if (Execute) Execute(OwnerWindow(), nullptr, Target.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

std::string TSystemDialogHost::AssociatedProgram(const std::string& Document) {
  static const auto FindProgram = PX_SYSTEM_FUNCTION("shell32.dll", FindExecutableA);
  if (!FindProgram) return std::string();
  char program[MAX_PATH + 1] = {0};
  // Values of 32 or less are error codes and give an empty string.
  const auto result = reinterpret_cast<INT_PTR>(FindProgram(Document.c_str(), nullptr, program));
  return result > 32 ? std::string(program) : std::string();
}
