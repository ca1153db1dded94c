# The saver program around the game: music, wallpapers, the frame drawing, the
# saver form, the preview form and the start-up, and the program file itself
# with its data folder beside it in the ready-to-run layout.

# Portable pieces, built natively too: the music's logic over an MCI device, the
# folder scan for tunes (the settings dialog's too), the label's shortening.

if(PX_WINDOWS)
  set(lister FolderLister_win32.cpp)
else()
  set(lister FolderLister_posix.cpp)
endif()
add_library(saver_media STATIC BackgroundMusic.cpp MidiFolderScan.cpp ShortenName.cpp ${lister})
target_link_libraries(saver_media PUBLIC saver_game rtl)

if(PX_WINDOWS)
  # The frame drawing: scene, writers and textures of the saver.
  add_library(saver_screen STATIC SaverScreen.cpp)
  target_link_libraries(saver_screen PUBLIC saver_media saver_game gxd3d kxscene kxtext)

  # The forms of the program and the system's MCI device.
  add_library(saver_forms STATIC PelloranthSaverForm.cpp BitmapStream.cpp QuoxaComponent.cpp PrvForm.cpp WinMciDevice.cpp)
  target_link_libraries(saver_forms PUBLIC saver_screen vcl winmm)

  # The preview picture is data of the preview form, built into the program.
  set(PX_PREVIEW_PICTURE ${PX_DATA}/forms/preview.jpg)
  configure_file(Saver.rc.in ${CMAKE_CURRENT_BINARY_DIR}/Saver.rc @ONLY)
  enable_language(RC)
  add_executable(saver WIN32 SaverMain.cpp ${CMAKE_CURRENT_BINARY_DIR}/Saver.rc)
  set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/Saver.rc PROPERTIES OBJECT_DEPENDS ${PX_PREVIEW_PICTURE})
  target_link_libraries(saver PRIVATE saver_forms settings_forms)
  set_target_properties(saver PROPERTIES OUTPUT_NAME "ミネリアペロラント" SUFFIX ".scr"
                        RUNTIME_OUTPUT_DIRECTORY ${PX_DIST})
  # The data folder lies beside the program.
  include(${CMAKE_SOURCE_DIR}/cmake/PxData.cmake)
  px_copy_data(TARGET saver DEST ${PX_DIST})
endif()
