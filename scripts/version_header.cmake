# Writes the build's version header: the project's version and the commit it was built from
# (with "+changes" when the tree differs from it). Run at every build; the file is rewritten
# only when its text changes, so nothing rebuilds for nothing.
# Usage: cmake -DVERSION=1.0.0 -DSOURCE=dir -DOUT=file.h -P version_header.cmake
set(COMMIT "")
find_package(Git QUIET)
if(GIT_FOUND AND EXISTS ${SOURCE}/.git)
  execute_process(COMMAND ${GIT_EXECUTABLE} -C ${SOURCE} rev-parse --short=10 HEAD
                  OUTPUT_VARIABLE COMMIT OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE failed)
  if(failed)
    set(COMMIT "")
  else()
    execute_process(COMMAND ${GIT_EXECUTABLE} -C ${SOURCE} diff --quiet HEAD -- RESULT_VARIABLE changed ERROR_QUIET)
    if(changed EQUAL 1)
      string(APPEND COMMIT "+changes")
    endif()
  endif()
endif()
if(COMMIT STREQUAL "")
  set(LINE "${VERSION}")
else()
  set(LINE "${VERSION} (commit ${COMMIT})")
endif()
set(TEXT "// Written by scripts/version_header.cmake at build time.\n#pragma once\n"
         "inline constexpr const char* kVoltmergeVersion = \"${VERSION}\";\n"
         "inline constexpr const char* kVoltmergeCommit = \"${COMMIT}\";\n"
         "// \"1.0.0 (commit 0123456789)\", for --version\n"
         "inline constexpr const char* kVoltmergeVersionLine = \"${LINE}\";\n")
include(${CMAKE_CURRENT_LIST_DIR}/write_if_changed.cmake)
write_if_changed(${OUT} "${TEXT}")
