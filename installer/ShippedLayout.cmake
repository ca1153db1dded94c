# Copies the generator's shipped layout (made by the native tree, see
# tools/README.md) beside the installer: the read-me, and the data folder.
set(files ReadMe.txt PelloranthScrData/kabe_0.jpg PelloranthScrData/kabe_1.jpg PelloranthScrData/kabe_2.jpg
          PelloranthScrData/data.orx PelloranthScrData/seikai.wav PelloranthScrData/追加問題.txt)
file(MAKE_DIRECTORY ${PX_DIST}/PelloranthScrData)
foreach(name ${files})
  if(NOT EXISTS ${PX_DATA}/shipped/${name})
    message(FATAL_ERROR "shipped layout: ${PX_DATA}/shipped/${name} is missing (build the native tree first)")
  endif()
  file(COPY_FILE ${PX_DATA}/shipped/${name} ${PX_DIST}/${name} ONLY_IF_DIFFERENT)
endforeach()
