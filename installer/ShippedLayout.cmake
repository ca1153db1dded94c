# Copies the generated data files that exist into the installer's shipped layout:
# the read-me beside the installer, the rest in the data folder.
set(data_files kabe_0.jpg kabe_1.jpg kabe_2.jpg data.orx seikai.wav 追加問題.txt)
file(MAKE_DIRECTORY ${PX_DIST}/PelloranthScrData)
foreach(name ${data_files})
  if(EXISTS ${PX_DATA}/${name})
    file(COPY_FILE ${PX_DATA}/${name} ${PX_DIST}/PelloranthScrData/${name} ONLY_IF_DIFFERENT)
  endif()
endforeach()
if(EXISTS ${PX_DATA}/ReadMe.txt)
  file(COPY_FILE ${PX_DATA}/ReadMe.txt ${PX_DIST}/ReadMe.txt ONLY_IF_DIFFERENT)
endif()
