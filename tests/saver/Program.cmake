# The saver program around the game: music, label, wallpaper kind (portable);
# the frame drawing on the recording device and the forms (Windows); the whole
# program under Wine (end to end).
if(NOT PX_SAVER_MEDIA_READY)
  return()
endif()
px_add_test(NAME saver_media_tests SOURCES BackgroundMusicTest.cpp ShortenNameTest.cpp JpegFileNameTest.cpp
            LIBS saver_media)
