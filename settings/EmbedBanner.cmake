# Writes the bytes of the file IN as a C++ array, the banner of the settings dialog.
file(READ ${IN} hex HEX)
string(LENGTH "${hex}" length)
math(EXPR size "${length} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)" "\\1\n" bytes "${bytes}")
file(WRITE ${OUT} "// Generated from the banner picture; not edited by hand.\n#include \"settings/BannerPicture.h\"\n\n"
  "extern const uint8_t BannerPicture[] = {\n${bytes}\n};\nextern const size_t BannerPictureSize = ${size};\n")
