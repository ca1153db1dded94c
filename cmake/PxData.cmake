# px_copy_data(TARGET t DEST folder [SHIPPED])
# After t is built, copies the generated data (made by the native tree into
# ${PX_DATA}, see tools/README.md) into DEST:
#   without SHIPPED: DEST/PelloranthScrData/, the data folder the saver reads
#                    beside its program (the installed layout, read-me included);
#   with SHIPPED:    the installer's shipped layout, DEST/ReadMe.txt and
#                    DEST/PelloranthScrData/ without the read-me.
# The native tree must have been built first (scripts/build.sh builds it first).
function(px_copy_data)
  cmake_parse_arguments(D "SHIPPED" "TARGET;DEST" "" ${ARGN})
  if(D_SHIPPED)
    set(from ${PX_DATA}/shipped)
    set(to ${D_DEST})
  else()
    set(from ${PX_DATA}/PelloranthScrData)
    set(to ${D_DEST}/PelloranthScrData)
  endif()
  add_custom_command(TARGET ${D_TARGET} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${from} ${to}
    VERBATIM)
endfunction()
