# The saver program around the game: music, tune scan, label (portable);
# the frame drawing on the recording device and the forms (Windows); the whole
# program under Wine (end to end).
px_add_test(NAME saver_media_tests SOURCES BackgroundMusicTest.cpp MidiFolderScanTest.cpp ShortenNameTest.cpp
            LIBS saver_media)

if(NOT PX_WINDOWS)
  # Damaged picture archives for the Windows tree's end-to-end tests, written
  # beside the generated data, which they are made from.
  add_executable(DamagedArchives e2e/DamagedArchives.cpp)
  target_link_libraries(DamagedArchives PRIVATE orxwriter)
  set(damaged)
  foreach(name empty cut-header cut-directory cut-entry text jpeg huge max depth0 depth64)
    list(APPEND damaged ${PX_DATA}/damaged/${name}.orx)
  endforeach()
  add_custom_command(OUTPUT ${damaged}
    COMMAND DamagedArchives ${PX_DATA} ${PX_DATA}/damaged
    DEPENDS DamagedArchives ${PX_DATA}/pictures/road.bmp
    COMMENT "Writing damaged picture archives"
    VERBATIM)
  add_custom_target(damaged_archives ALL DEPENDS ${damaged})
  add_dependencies(damaged_archives data)

  # Wallpapers of the user's own, of the kinds the saver once failed on.
  find_package(JPEG REQUIRED)
  add_executable(UserWallpapers e2e/UserWallpapers.cpp)
  target_link_libraries(UserWallpapers PRIVATE JPEG::JPEG)
  set(walls)
  foreach(name zero-alpha.bmp v5-565.bmp rle8.bmp wide.jpg)
    list(APPEND walls ${PX_DATA}/userwalls/${name})
  endforeach()
  add_custom_command(OUTPUT ${walls}
    COMMAND UserWallpapers ${PX_DATA}/userwalls
    DEPENDS UserWallpapers
    COMMENT "Writing user wallpapers"
    VERBATIM)
  add_custom_target(user_wallpapers ALL DEPENDS ${walls})

  # A data folder of solid pictures whose places on the screen can be checked
  # pixel by pixel.
  add_executable(PictureCheckData e2e/PictureCheckData.cpp)
  target_link_libraries(PictureCheckData PRIVATE pxdatagen)
  set(check_files)
  foreach(name data.orx kabe_0.jpg kabe_1.jpg kabe_2.jpg expected.txt)
    list(APPEND check_files ${PX_DATA}/picture-check/${name})
  endforeach()
  add_custom_command(OUTPUT ${check_files}
    COMMAND PictureCheckData ${PX_DATA}/picture-check
    DEPENDS PictureCheckData
    COMMENT "Writing the picture-check data folder"
    VERBATIM)
  add_custom_target(picture_check_data ALL DEPENDS ${check_files})
  return()
endif()
px_add_test(NAME saver_screen_tests SOURCES SaverScreenTest.cpp LIBS saver_screen fake_d3d9)

# End to end: the built program under Wine on the test X screen. They take the
# screen and the pointer, so they run alone.
px_add_test(NAME saver_startup_e2e SOURCES StartupModesE2ETest.cpp LABELS e2e TIMEOUT 300)
target_compile_definitions(saver_startup_e2e PRIVATE PX_SAVER_DIST="${PX_DIST}")
add_dependencies(saver_startup_e2e saver)
set_tests_properties(saver_startup_e2e PROPERTIES RUN_SERIAL TRUE)
foreach(e2e shows mouse nodata)
  add_test(NAME saver_run_e2e_${e2e}
           COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/e2e/SaverRunE2E.sh ${e2e} ${PX_DIST} ${CMAKE_BINARY_DIR}/shots)
  set_tests_properties(saver_run_e2e_${e2e} PROPERTIES LABELS "wine;e2e" TIMEOUT 120 RUN_SERIAL TRUE)
endforeach()
# Damaged, huge and garbage user files in the data folder, under "/s" and "/c";
# the user's own wallpapers are written by the native tree.
foreach(e2e wall-text wall-random wall-bmp wall-empty wall-truncated wall-own-zero-alpha wall-own-v5-565 wall-own-rle8
        wall-own-wide words-huge words-binary words-long ini-garbage ini-count
        dialog-words-huge dialog-words-binary dialog-ini-garbage dialog-ini-count)
  add_test(NAME saver_hostile_e2e_${e2e}
           COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/e2e/HostileUserFilesE2E.sh ${e2e} ${PX_DIST} ${CMAKE_BINARY_DIR}/shots
                   ${PX_DATA}/userwalls)
  set_tests_properties(saver_hostile_e2e_${e2e} PROPERTIES LABELS "wine;e2e" TIMEOUT 150 RUN_SERIAL TRUE)
endforeach()

# A damaged data folder end to end: the archives above (made by the native tree),
# a wallpaper of the wrong kind, a debug log that cannot be written.
foreach(e2e archive notbmp absurd mixedjpg nolog)
  add_test(NAME damaged_pictures_e2e_${e2e}
           COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/e2e/DamagedPicturesE2E.sh ${e2e} ${PX_DIST} ${CMAKE_BINARY_DIR}/shots
                   ${PX_DATA}/damaged)
  set_tests_properties(damaged_pictures_e2e_${e2e} PROPERTIES LABELS "wine;e2e" TIMEOUT 300 RUN_SERIAL TRUE)
endforeach()

# The full-screen picture pixel by pixel: the data folder above (made by the
# native tree) on a screenshot.
add_test(NAME saver_picture_e2e
         COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/e2e/FullScreenPictureE2E.sh ${PX_DIST} ${CMAKE_BINARY_DIR}/shots
                 ${PX_DATA}/picture-check)
set_tests_properties(saver_picture_e2e PROPERTIES LABELS "wine;e2e" TIMEOUT 120 RUN_SERIAL TRUE)

# The saver form in-process on the recording device, with the data folder beside
# the test program.
px_add_test(NAME saver_form_tests SOURCES PelloranthSaverFormTest.cpp LIBS saver_forms fake_d3d9)
px_copy_data(TARGET saver_form_tests DEST ${CMAKE_CURRENT_BINARY_DIR})
# Its windows cover the shared test screen, which end-to-end tests look at.
set_tests_properties(saver_form_tests PROPERTIES RUN_SERIAL TRUE)

# The preview form in a window of the test program, with the picture built in.
px_add_test(NAME saver_preview_tests SOURCES PrvFormTest.cpp ${CMAKE_BINARY_DIR}/saver/Saver.rc LIBS saver_forms)
